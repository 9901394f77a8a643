#include "flow/gamedirector.h"

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/bonusshipmanage.h"
#include "enemies/convoymanage.h"
#include "platform/luna.h"
#include "player/myshipmanage.h"
#include "player/myshotmanage.h"
#include "presentation/backgroundmanage.h"
#include "presentation/panelmanage.h"
#include "presentation/titlemanage.h"
#include "shell/basicsystem.h"

// Three rising-and-falling marches, then a closing phrase before it repeats.
const int enemy_walk_sound[WALK_SOUND_COUNT] = {
    SE_WALK_1, SE_WALK_2, SE_WALK_3, SE_WALK_4, SE_WALK_3, SE_WALK_2, SE_WALK_1, SE_WALK_2,
    SE_WALK_3, SE_WALK_4, SE_WALK_3, SE_WALK_2, SE_WALK_1, SE_WALK_2, SE_WALK_3, SE_WALK_4,
    SE_WALK_3, SE_WALK_2, SE_WALK_5, SE_WALK_6, SE_WALK_5, SE_WALK_7,
};

namespace {

constexpr int FORMATION_SIZE = 40;
constexpr int POINTS_PER_GRAZE = 100;
// DisableAllBullet counts 100 per bullet; a bullet is worth 1000 at a clear.
constexpr int CLEAR_BONUS_FACTOR = 10;
constexpr int BONUS_SHIP_POINTS_UNIT = 5000;
constexpr long BONUS_SHIP_MIN_UNITS = 1;
constexpr long BONUS_SHIP_MAX_UNITS = 6;
constexpr int32_t STAGE_BONUS_SHIP_DELAY = 1200;
constexpr long STAGE_BONUS_SHIP_SPREAD = 1200;
constexpr int32_t NEXT_BONUS_SHIP_DELAY = 600;
constexpr long NEXT_BONUS_SHIP_SPREAD = 600;
constexpr int BONUS_SHIP_CHARACTER = 1;
constexpr int BONUS_SHIP_EXPLOSION = 2;

int32_t random_delay(int32_t minimum, long spread) {
  return minimum + static_cast<int32_t>(LunaMath::Rand(0, spread));
}

}  // namespace

GameDirector::GameDirector()
    : score(0),
      high_score(0),
      stage(0),
      scene(SCENE_TITLE_INIT),
      graze(0),
      game_over_count(0),
      basic_system(nullptr),
      panel(nullptr),
      my_ship(nullptr),
      my_shot(nullptr),
      convoy(nullptr),
      bullet_manage(nullptr),
      bonus_ship(nullptr),
      background(nullptr),
      title(nullptr),
      walk_sound_index(0),
      bonus_ship_timer(0) {}

GameDirector::~GameDirector() {
  // The convoy deletes the bullet maker it was handed.
  delete panel;
  delete my_ship;
  delete my_shot;
  delete convoy;
  delete bullet_manage;
  delete bonus_ship;
  delete background;
  delete title;
}

void GameDirector::SetBasicSystem(BasicSystem* system) {
  basic_system = system;
}

void GameDirector::SetPlayRules(const PlayRules& run_rules) {
  rules = run_rules;
}

void GameDirector::Init() {
  score = 0;
  high_score = rules.high_score_start;
  graze = 0;
  scene = SCENE_TITLE_INIT;
  game_over_count = 0;
  create_objects();
  wire_objects();
  game_init();
  stage_init();
}

bool GameDirector::Tick() {
  // A scene change takes effect in the next frame.
  switch (scene) {
    case SCENE_TITLE_INIT:
      title->Init();
      scene = SCENE_TITLE;
      break;
    case SCENE_TITLE:
      title_frame();
      break;
    case SCENE_GAME_START:
      game_init();
      stage_init();
      scene = SCENE_PLAY;
      break;
    case SCENE_PLAY:
      if (!game_execute()) {
        game_over_count = GAME_OVER_FRAMES;
        scene = SCENE_GAME_OVER;
      }
      break;
    case SCENE_GAME_OVER:
      if (!game_over()) scene = SCENE_TITLE_INIT;
      break;
    default:
      break;
  }
  // Only play may be paused: the player's pause (and the mark on a window
  // that loses focus) waits for a frame of play to come next.
  Luna::SetPauseAllowed(scene == SCENE_PLAY);
  return true;
}

FrameDigest GameDirector::Digest() const {
  FrameDigest digest;
  digest.field[DIGEST_SCENE] = scene;
  digest.field[DIGEST_SCORE] = score;
  digest.field[DIGEST_HIGH_SCORE] = high_score;
  digest.field[DIGEST_STAGE] = stage;
  digest.field[DIGEST_GRAZE] = graze;
  digest.field[DIGEST_BULLETS] = bullet_manage->count;
  digest.field[DIGEST_SOUNDS] = basic_system->sounds_started;
  return digest;
}

void GameDirector::create_objects() {
  panel = new PanelManage();
  my_ship = new MyShipManage();
  my_shot = new MyShotManage();
  convoy = new ConvoyManage();
  bullet_manage = new BulletManage();
  bonus_ship = new BonusShipManage();
  background = new BackGroundManage();
  title = new TitleManage();
}

void GameDirector::wire_objects() {
  panel->SetLunaSprite(basic_system->GetPanelSprite());
  my_ship->SetLunaSprite(basic_system->GetMyShipSprite());
  my_shot->SetLunaSprite(basic_system->GetMyShotSprite());
  convoy->SetLunaSprite(basic_system->GetEnemySprite());
  bonus_ship->SetLunaSprite(basic_system->GetBonusShipSprite());
  background->SetLunaSprite(basic_system->GetBackGroundSprite());
  title->SetLunaSprite(basic_system->GetTitleSprite());

  // The convoy's bullet source: owned by the convoy from here on.
  auto* maker = new BulletMaker();
  maker->SetMyShip(my_ship);
  maker->SetLunaSprite(basic_system->GetBulletSprite());
  maker->SetManager(bullet_manage);
  convoy->SetBulletMaker(maker);
}

void GameDirector::title_frame() {
  if (!title->Tick(basic_system->GetKeyInputTriger())) scene = SCENE_GAME_START;
  if (title->Start()) basic_system->PlaySoundEffect(SE_START);
  // Also drawn in the closing frame, so the title stays up until play begins.
  title->Display();
}

void GameDirector::game_init() {
  // The shot and the walk-sound position carry over from the last game.
  my_ship->Init();
  bonus_ship->SetCharactor(BONUS_SHIP_CHARACTER);
  stage = 1;
  score = 0;
  graze = 0;
  panel->SetHighScore(high_score);
  panel->SetGameOver(false);
  background->Init();
  background->SetBlend(0.0f);
}

void GameDirector::stage_init() {
  // A bonus ship already crossing, and its music, go on undisturbed.
  convoy->Init(stage);
  bonus_ship_timer = random_delay(STAGE_BONUS_SHIP_DELAY, STAGE_BONUS_SHIP_SPREAD);
  panel->SetStage(stage);
  bullet_manage->Init();
}

bool GameDirector::game_execute() {
  bool ship_survived = true;
  blend_background();
  show_panel_values();
  move_ship();
  fire_shot();
  my_shot->Tick();
  march_convoy();
  shoot_enemies();
  bullet_manage->Tick();
  // A lost ship does not cut the frame short: everything below still runs.
  if (ship_lost()) ship_survived = false;
  score_grazes();
  run_bonus_ship();
  clear_stage_if_empty();
  draw_scene();
  return ship_survived;
}

bool GameDirector::game_over() {
  // Only the panel is ticked; everything else stands frozen, and the
  // enemies vanish because the convoy draws them only while it ticks.
  panel->SetGameOver(true);
  panel->Tick();
  draw_scene();
  game_over_count -= 1;
  if (game_over_count > 0) return true;
  // Strictly greater: a tie leaves the high score as it was.
  if (score > high_score) high_score = score;
  return false;
}

void GameDirector::blend_background() {
  const int remaining = convoy->GetRestEnemy();
  background->SetBlend(
      static_cast<float>((FORMATION_SIZE - remaining) / static_cast<double>(FORMATION_SIZE)));
  background->Tick();
}

void GameDirector::show_panel_values() {
  // The values as they stood at the end of the last frame: the panel runs
  // one frame behind the score.
  panel->SetScore(score);
  panel->SetGraze(graze);
  panel->Tick();
}

void GameDirector::move_ship() {
  my_ship->Tick(basic_system->GetKeyInput(), basic_system->GetKeyInputTriger());
}

void GameDirector::fire_shot() {
  // By the game's rule only a fresh press fires, and a press while the
  // shot is busy is lost; held fire (the player's assist) fires whenever
  // the shot is free.
  const uint32_t fire =
      rules.hold_to_fire ? basic_system->GetKeyInput() : basic_system->GetKeyInputTriger();
  if ((fire & PAD_A) == 0) return;
  if (my_shot->Shoot(my_ship)) basic_system->PlaySoundEffect(SE_MYSHOT);
}

void GameDirector::march_convoy() {
  if (!convoy->Tick()) return;
  basic_system->PlaySoundEffect(enemy_walk_sound[walk_sound_index]);
  walk_sound_index = (walk_sound_index + 1) % WALK_SOUND_COUNT;
}

void GameDirector::shoot_enemies() {
  const int points = convoy->CheckHit(my_shot);
  if (points <= 0) return;
  basic_system->PlaySoundEffect(SE_ENEMYHIT);
  score += points;
}

bool GameDirector::ship_lost() {
  // The bullet test also counts this frame's grazes, so it always runs.
  const bool bullet_hit = bullet_manage->CheckHit(my_ship);
  // Left to march on, the convoy would walk past the ship and off the
  // playfield, where nothing can shoot it and no bullet reaches the ship.
  if (!bullet_hit && !convoy->HasReached(SHIP_LINE_Y)) return false;
  basic_system->StopMusic();
  basic_system->PlaySoundEffect(SE_MYSHIPHIT);
  return true;
}

void GameDirector::score_grazes() {
  const int grazes = bullet_manage->GetGraze();
  if (grazes <= 0) return;
  // One sound for the frame, however many bullets grazed.
  basic_system->PlaySoundEffect(SE_GRAZE);
  graze += grazes;
  score += POINTS_PER_GRAZE * grazes;
}

void GameDirector::run_bonus_ship() {
  if (bonus_ship->GetState()) {
    if (!bonus_ship->Tick()) {
      bonus_ship_timer = random_delay(NEXT_BONUS_SHIP_DELAY, NEXT_BONUS_SHIP_SPREAD);
      basic_system->StopMusic();
    }
    // Asked even when the crossing has just ended; the ended ship is out
    // of hit tests by then and cannot be hit.
    shoot_bonus_ship();
  } else if (bonus_ship_timer == 0) {
    // The timer stays at 0 for the whole crossing.
    const long units = LunaMath::Rand(BONUS_SHIP_MIN_UNITS, BONUS_SHIP_MAX_UNITS);
    bonus_ship->SetScore(BONUS_SHIP_POINTS_UNIT * static_cast<int>(units));
    bonus_ship->Start();
    basic_system->PlayMusic(BGM_BONUS_SHIP);
  } else {
    bonus_ship_timer -= 1;
  }
}

void GameDirector::shoot_bonus_ship() {
  if (!bonus_ship->CheckHit(my_shot)) return;
  score += bonus_ship->GetScore();
  explode_bonus_ship();
  basic_system->StopMusic();
  basic_system->PlaySoundEffect(SE_BONUS_HIT);
  bonus_ship_timer = random_delay(NEXT_BONUS_SHIP_DELAY, NEXT_BONUS_SHIP_SPREAD);
}

void GameDirector::explode_bonus_ship() {
  // A maker just for this burst; the particles live on in the bullet list
  // after it is gone.
  BulletMaker explosion_source;
  explosion_source.SetLunaSprite(basic_system->GetBulletSprite());
  explosion_source.SetManager(bullet_manage);
  explosion_source.RequestEffect(BONUS_SHIP_EXPLOSION, bonus_ship->x, bonus_ship->y);
}

void GameDirector::clear_stage_if_empty() {
  // The stage ends when the convoy removes its last enemy, not when the
  // shot hits it; a bonus ship crossing now goes on with its music.
  if (convoy->GetRestEnemy() != 0) return;
  const int live_bullets = bullet_manage->DisableAllBullet();
  score += CLEAR_BONUS_FACTOR * live_bullets;
  stage += 1;
  stage_init();
}

void GameDirector::draw_scene() {
  // What lies over what is decided by the batches' layer order, not here.
  bullet_manage->Display();
  my_ship->Display();
  my_shot->Display();
  bonus_ship->Display();
  panel->Display();
  background->Display();
}
