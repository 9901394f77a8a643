/*
 * Spreads the formation's march over many frames. Tick advances explosions first, then either
 * counts down a freeze or moves a single enemy; when none is left to move, the sweep closes and a
 * four-state cycle picks the next direction. CheckHit starts the freeze that later Ticks count
 * down, and the enemy it hit stays active until the freeze ends. The sprite and bullet maker must
 * be set before Init, which passes the sprite to the enemies and the level to the maker.
 */
#include "enemies/convoymanage.h"

#include <algorithm>

#include "bullets/bulletmaker.h"
#include "player/myshotmanage.h"

namespace {

// Layout.
constexpr int32_t COLUMN_SPACING = 40;
constexpr int32_t FIRST_COLUMN_X = 40;
constexpr int32_t ROW_SPACING = 50;
// Stage 1 puts the front row at 250 and the rear row at 100; from stage 10 on the front row stays
// at 340.
constexpr int32_t FRONT_ROW_BASE_Y = 240;
constexpr int32_t FRONT_ROW_STEP_PER_STAGE = 10;
constexpr int32_t FRONT_ROW_LOWEST_Y = 340;
constexpr int32_t ENEMY_WIDTH = 32;
constexpr int32_t ENEMY_HEIGHT = 48;
constexpr int32_t ENEMY_Z = 15;
constexpr int ENEMY_CHARACTER = 1;
constexpr float ENEMY_CIRCLE = 8.0f;
constexpr int SCORE_PER_ROW = 1000;

// March.
constexpr float SIDE_STEP = 6.0f;
constexpr float DOWN_STEP = 8.0f;
constexpr float RIGHT_EDGE = 428.0f;
constexpr float LEFT_EDGE = 20.0f;
// Both edge searches start from the middle of the playfield.
constexpr float EDGE_SEARCH_START = 224.0f;

// Freeze after a hit, and the shot's wait.
constexpr int32_t HIT_FREEZE = 15;
constexpr int HIT_EFFECT_KIND = 1;

// Request indices open up as the formation thins out: the fewest active
// enemies at which each count of indices still applies.
struct RequestChoice {
  int min_active;
  long choices;
};
// Ordered from most to fewest, since the first row that fits wins: 36 active enemies allow index 0
// alone, 30 allow 0 and 1, 15 allow 0 to 3.
constexpr RequestChoice request_choices[] = {{36, 1}, {26, 2}, {16, 3}, {1, 4}};

long request_choice_count(int active) {
  for (const RequestChoice& c : request_choices) {
    if (active >= c.min_active) return c.choices;
  }
  return 0;
}

}  // namespace

ConvoyManage::ConvoyManage()
    : bullet_maker(nullptr),
      sprite(INVALID_HANDLE),
      level(1),
      march_state(MARCH_RIGHT),
      march_index(0),
      walk_pattern(0),
      hit_wait(0),
      step_count(0) {}

ConvoyManage::~ConvoyManage() {
  delete bullet_maker;
}

void ConvoyManage::SetBulletMaker(BulletMaker* maker) {
  bullet_maker = maker;
}

void ConvoyManage::SetLunaSprite(LSPRITE sprite_handle) {
  sprite = sprite_handle;
}

void ConvoyManage::Init(int stage) {
  level = stage;
  march_state = MARCH_RIGHT;
  march_index = 0;
  walk_pattern = 0;
  hit_wait = 0;
  step_count = 0;
  set_enemy();
  if (bullet_maker != nullptr) bullet_maker->SetLevel(level);
}

void ConvoyManage::set_enemy() {
  const int32_t front_y =
      std::min(FRONT_ROW_BASE_Y + FRONT_ROW_STEP_PER_STAGE * level, FRONT_ROW_LOWEST_Y);
  for (int r = 0; r < ROW_COUNT; ++r) {
    for (int c = 0; c < COLUMN_COUNT; ++c) {
      EnemyObject& e = enemies[COLUMN_COUNT * r + c];
      e.width = ENEMY_WIDTH;
      e.height = ENEMY_HEIGHT;
      e.src_w = ENEMY_WIDTH;
      e.src_h = ENEMY_HEIGHT;
      e.z = ENEMY_Z;
      e.alpha = 1.0f;
      e.rot_z = 0.0f;
      e.centered = 1;
      e.active = 1;
      e.visible = 1;
      e.Init();
      e.SetCharactor(ENEMY_CHARACTER);
      e.SetWalkPattern(0);
      e.SetHitSize(ENEMY_CIRCLE);
      e.SetGrazeSize(ENEMY_CIRCLE);
      e.hit_enable = 1;
      e.x = static_cast<float>(FIRST_COLUMN_X + COLUMN_SPACING * c);
      e.y = static_cast<float>(front_y - ROW_SPACING * r);
      e.SetLunaSprite(sprite);
      // The rear row is worth most: 1000 in front, 4000 at the back.
      e.SetScore(SCORE_PER_ROW * (r + 1));
    }
  }
}

bool ConvoyManage::Tick() {
  for (EnemyObject& e : enemies) e.Tick();

  if (hit_wait > 0) {
    // Frozen: nothing marches and the attack clock stands still.
    --hit_wait;
    // The explosion count also starts at 15 in the same CheckHit, so the enemy leaves on the frame
    // its hit_count reaches 0.
    if (hit_wait == 0) remove_hit_enemies();
    draw();
    return false;
  }

  // The frame that finds nobody left moves nothing, so a full formation needs 41 frames a sweep
  // and ten enemies need 11: the march quickens as enemies fall.
  const bool sweep_done = !march_one_enemy();
  if (sweep_done) end_sweep();
  draw();
  ++step_count;
  // Counted up before the test, so the first attack at stage 1 comes on the hundredth unfrozen
  // frame.
  if (step_count % attack_interval() == 0) attack_enemy();
  return sweep_done;
}

bool ConvoyManage::march_one_enemy() {
  for (int k = march_index; k < ENEMY_COUNT; ++k) {
    EnemyObject& e = enemies[k];
    if (e.active != 1) continue;
    if (march_state == MARCH_RIGHT) {
      e.x += SIDE_STEP;
    } else if (march_state == MARCH_LEFT) {
      e.x -= SIDE_STEP;
    } else {
      e.y += DOWN_STEP;
    }
    e.SetWalkPattern(walk_pattern);
    // Removed enemies are passed over within one frame; the next call resumes just behind the
    // enemy moved here.
    march_index = k + 1;
    return true;
  }
  return false;
}

void ConvoyManage::end_sweep() {
  walk_pattern = walk_pattern == 0 ? 1 : 0;
  march_index = 0;
  // With no active enemy both values stay at 224, between the edges, so neither edge test can
  // pass.
  float smallest_x = EDGE_SEARCH_START;
  float largest_x = EDGE_SEARCH_START;
  for (const EnemyObject& e : enemies) {
    if (e.active != 1) continue;
    smallest_x = std::min(smallest_x, e.x);
    largest_x = std::max(largest_x, e.x);
  }
  // Both edge tests are strict.
  if (march_state == MARCH_RIGHT) {
    // From the starting layout, five sweeps carry the last column from 400 to 430, past 428; one
    // sweep down by 8 follows before the march turns left.
    if (largest_x > RIGHT_EDGE) march_state = MARCH_DOWN_AT_RIGHT;
  } else if (march_state == MARCH_DOWN_AT_RIGHT) {
    march_state = MARCH_LEFT;
  } else if (march_state == MARCH_LEFT) {
    if (smallest_x < LEFT_EDGE) march_state = MARCH_DOWN_AT_LEFT;
  } else {
    march_state = MARCH_RIGHT;
  }
}

void ConvoyManage::remove_hit_enemies() {
  for (EnemyObject& e : enemies) {
    if (e.hit_state != 1) continue;
    e.visible = 0;
    e.active = 0;
    e.hit_enable = 0;
    e.hit_state = 0;
  }
}

void ConvoyManage::draw() {
  for (EnemyObject& e : enemies) e.Display();
}

int32_t ConvoyManage::attack_interval() const {
  if (level <= 1) return 100;
  if (level <= 3) return 80;
  return 60;
}

void ConvoyManage::attack_enemy() {
  EnemyObject* fronts[COLUMN_COUNT];
  long columns = 0;
  // Row 0 is searched first, so a column offers its foremost active enemy; an emptied column adds
  // nothing and fronts fills without gaps.
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    for (int r = 0; r < ROW_COUNT; ++r) {
      EnemyObject& e = enemies[COLUMN_COUNT * r + c];
      if (e.active != 1) continue;
      fronts[columns++] = &e;
      break;
    }
  }
  // Without an active enemy both upper bounds below would be -1, so this return must come before
  // the draws.
  if (columns == 0 || bullet_maker == nullptr) return;
  // The request index is drawn before the column, always in this order.
  const long index = LunaMath::Rand(0, request_choice_count(GetRestEnemy()) - 1);
  const long column = LunaMath::Rand(0, columns - 1);
  bullet_maker->SetEnemyObject(fronts[column]);
  bullet_maker->RequestBullet(static_cast<int>(index));
}

int ConvoyManage::CheckHit(MyShotManage* shot) {
  int result = 0;
  // The loop runs on after a hit, but the spent shot can hit nothing more.
  for (EnemyObject& e : enemies) {
    if (e.active != 1 || !e.CheckCollision(shot)) continue;
    e.Hit();
    hit_wait = HIT_FREEZE;
    result = e.GetScore();
    shot->active = 0;
    shot->visible = 0;
    shot->hit_enable = 0;
    shot->SetWait(HIT_FREEZE);
    if (bullet_maker != nullptr) bullet_maker->RequestEffect(HIT_EFFECT_KIND, e.x, e.y);
  }
  return result;
}

int ConvoyManage::GetRestEnemy() const {
  int active = 0;
  for (const EnemyObject& e : enemies) {
    if (e.active == 1) ++active;
  }
  return active;
}

bool ConvoyManage::HasReached(float line_y) const {
  for (const EnemyObject& e : enemies) {
    if (e.active == 1 && e.y >= line_y) return true;
  }
  return false;
}
