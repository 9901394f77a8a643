#include "bullets/bulletmaker.h"

#include <algorithm>

#include "bullets/bulletmanage.h"
#include "enemies/enemyobject.h"
#include "platform/luna.h"
#include "player/myshipmanage.h"

namespace {

// ---- Shared motion values ------------------------------------------------

constexpr float HEADING_RIGHT = 0.0f;
constexpr float HEADING_DOWN = 16384.0f;
constexpr float HEADING_LEFT = 32768.0f;
constexpr float HEADING_UP = 49152.0f;
// Every spawned object gets this speed limit and turning limit.
constexpr float SPAWN_SPEED_MAX = 5.0f;
constexpr float SPAWN_ANGLE_MAX = 30000.0f;
// Bullets, makers and particles all sit at this depth.
constexpr int32_t SPAWN_Z = 5;
// The patterns look their tables up with the level capped at this.
constexpr int LEVEL_CAP = 5;

// ---- Bullet set-ups --------------------------------------------------------

struct BulletSetup {
  int32_t width;
  int32_t height;
  int32_t src_x;
  int32_t src_y;
  int32_t src_w;
  int32_t src_h;
  float direction;
  int32_t life;
  float hit_radius;
  float graze_radius;
};

constexpr BulletSetup bullet_setup_001 = {8, 16, 16, 32, 16, 32, HEADING_DOWN, 3600, 4.0f, 11.0f};
constexpr BulletSetup bullet_setup_002 = {12, 12, 0, 32, 16, 16, HEADING_DOWN, 3600, 0.0f, 12.0f};
constexpr BulletSetup bullet_setup_003 = {16, 16, 32, 32, 32, 32, HEADING_UP, 6000, 7.0f, 14.0f};
constexpr float BULLET_SPEED = 3.0f;

// ---- Explosion effects -----------------------------------------------------

struct EffectKind {
  int particles;
  int32_t life;
  double base_speed;
  float turn;
};

constexpr EffectKind effect_enemy = {20, 20, 1.0, 0.0f};
constexpr EffectKind effect_bonus_ship = {80, 30, 2.0, 300.0f};
constexpr EffectKind effect_other = {10, 30, 2.0, 0.0f};
constexpr int EFFECT_KIND_ENEMY = 1;
constexpr int EFFECT_KIND_BONUS_SHIP = 2;

constexpr int32_t PARTICLE_SIZE = 16;
constexpr int32_t PARTICLE_SRC_Y = 96;
constexpr float PARTICLE_ALPHA = 0.5f;
constexpr long PARTICLE_SPIN_BASE = 3000;

// ---- Pattern makers --------------------------------------------------------

constexpr int32_t MAKER_SIZE = 32;
constexpr int32_t MAKER_SRC_X = 0;
constexpr int32_t MAKER_SRC_Y = 64;
constexpr int32_t MAKER_LIFE = 60;

// How a pattern maker starts moving.
struct MakerMotion {
  float direction;
  float angle;
  float speed;
  float turn;
  int32_t life;
  uint8_t hit_enable;
};

constexpr int PATTERN_COLUMN = 1;
constexpr int PATTERN_FAN = 2;
constexpr int PATTERN_LARGE = 3;
constexpr int PATTERN_RING = 4;

// Pattern 1: a column of L bullets dropped on the maker's second frame.
constexpr MakerMotion pattern_001_maker = {0.0f, 0.0f, 0.0f, 0.0f, 3, 1};
constexpr int32_t PATTERN_001_FIRING_LIFE = 1;
constexpr double PATTERN_001_FIRST_SPEED = 3.0;
constexpr double PATTERN_001_SPEED_STEP = 0.5;

// Pattern 2: aimed fans from a maker that stays put.
constexpr MakerMotion pattern_002_maker = {0.0f, 0.0f, 0.0f, 0.0f, MAKER_LIFE, 1};
struct FanStep {
  float spread;
  int pairs;
  int32_t interval;
};
constexpr FanStep pattern_002_steps[LEVEL_CAP] = {
    {3640.0f, 1, 29}, {3276.0f, 2, 29}, {2184.0f, 3, 20}, {1820.0f, 4, 18}, {1456.0f, 5, 12},
};
constexpr float PATTERN_002_SPEED = 2.0f;
constexpr int32_t PATTERN_002_LIFE = 3600;

// Patterns 3 and 4: flying makers, a second one mirrored from a level on.
struct FlyingMaker {
  float speed;
  float turn;
};
constexpr FlyingMaker pattern_003_makers[LEVEL_CAP] = {
    {0.5f, 0.0f}, {1.0f, 1.0f}, {1.5f, 200.0f}, {2.0f, 300.0f}, {3.0f, 300.0f},
};
constexpr int PATTERN_003_SECOND_MAKER_LEVEL = 2;
constexpr int32_t pattern_003_intervals[LEVEL_CAP] = {29, 15, 15, 12, 10};
constexpr float PATTERN_003_SPEED = 2.5f;
constexpr int32_t PATTERN_003_LIFE = 6000;

constexpr FlyingMaker pattern_004_makers[LEVEL_CAP] = {
    {0.5f, 0.0f}, {1.0f, 0.0f}, {1.5f, 200.0f}, {2.0f, 300.0f}, {3.0f, 300.0f},
};
constexpr int PATTERN_004_SECOND_MAKER_LEVEL = 3;
struct RingStep {
  int32_t interval;
  int ring_size;
  float speed;
  float turn;
  float speed_limit;
};
constexpr RingStep pattern_004_steps[LEVEL_CAP] = {
    {40, 10, 1.0f, 0.0f, 1.5f},  {40, 16, 1.4f, 50.0f, 1.8f},  {30, 24, 1.4f, 50.0f, 2.2f},
    {25, 28, 1.8f, 50.0f, 2.6f}, {16, 36, 1.8f, 100.0f, 3.0f},
};
constexpr float PATTERN_004_ACCEL = 0.1f;
constexpr int32_t PATTERN_004_LIFE = 6000;
constexpr float FULL_TURN = 65536.0f;

// ---- Helpers ---------------------------------------------------------------

// Row of a per-level table: levels above 5 use row 5 (and, defensively,
// levels below 1 use row 1).
int level_row(int level) {
  return std::clamp(level, 1, LEVEL_CAP) - 1;
}

// The list owns what it accepts; whatever it refuses (it is full, or there
// is no list) is the maker's to delete at once.
void add_or_delete(BulletManage* list, BulletMaker* object) {
  if (list == nullptr || !list->AddBullet(object)) delete object;
}

// Patterns with an interval fire whenever the life left after this frame's
// countdown leaves a remainder of 1.
bool fires_now(const BulletMaker& maker, int32_t interval) {
  return maker.life % interval == 1;
}

// The fields every bullet set-up shares, then the set-up's own row.
void set_obj(const BulletMaker& maker, BulletBase* bullet, const BulletSetup& setup) {
  bullet->bullet_pattern = 0;
  bullet->x = maker.x;
  bullet->y = maker.y;
  bullet->width = setup.width;
  bullet->height = setup.height;
  bullet->centered = 1;
  bullet->z = SPAWN_Z;
  bullet->alpha = 1.0f;
  bullet->src_x = setup.src_x;
  bullet->src_y = setup.src_y;
  bullet->src_w = setup.src_w;
  bullet->src_h = setup.src_h;
  bullet->rot_z = 0.0f;
  bullet->active = 1;
  bullet->visible = 1;
  bullet->direction = setup.direction;
  bullet->angle = 0.0f;
  bullet->speed = BULLET_SPEED;
  bullet->turn = 0.0f;
  bullet->spin = 0.0f;
  bullet->accel = 0.0f;
  bullet->turn_accel = 0.0f;
  bullet->speed_max = SPAWN_SPEED_MAX;
  bullet->angle_max = SPAWN_ANGLE_MAX;
  bullet->life = setup.life;
  bullet->hit_enable = 1;
  bullet->graze_enable = 1;
  bullet->SetLunaSprite(maker.sprite);
  bullet->SetHitSize(setup.hit_radius);
  bullet->SetGrazeSize(setup.graze_radius);
}

// One pattern maker at the attacking enemy's position, carrying copies of
// the requester's links and level.
void request_maker(const BulletMaker& requester, int pattern, const MakerMotion& motion) {
  auto* maker = new BulletMaker;
  maker->bullet_pattern = pattern;
  maker->x = requester.enemy->x;
  maker->y = requester.enemy->y;
  maker->centered = 1;
  maker->width = MAKER_SIZE;
  maker->height = MAKER_SIZE;
  maker->z = SPAWN_Z;
  maker->alpha = 1.0f;
  maker->src_x = MAKER_SRC_X;
  maker->src_y = MAKER_SRC_Y;
  maker->src_w = MAKER_SIZE;
  maker->src_h = MAKER_SIZE;
  maker->rot_z = 0.0f;
  maker->active = 1;
  maker->visible = 1;
  maker->spin = 0.0f;
  maker->accel = 0.0f;
  maker->turn_accel = 0.0f;
  maker->speed_max = SPAWN_SPEED_MAX;
  maker->angle_max = SPAWN_ANGLE_MAX;
  maker->direction = motion.direction;
  maker->angle = motion.angle;
  maker->speed = motion.speed;
  maker->turn = motion.turn;
  maker->life = motion.life;
  maker->hit_enable = motion.hit_enable;
  maker->graze_enable = 0;
  maker->SetLunaSprite(requester.sprite);
  maker->manager = requester.manager;
  maker->ship = requester.ship;
  maker->enemy = requester.enemy;
  maker->level = requester.level;
  add_or_delete(requester.manager, maker);
}

// The first maker of pattern 3 or 4 starts straight up and curves
// clockwise; the second starts straight up too (left heading plus a
// quarter turn) and curves the other way.
void request_flying_pair(const BulletMaker& requester, int pattern, const FlyingMaker& row,
                         bool with_second, uint8_t second_hit_enable) {
  request_maker(requester, pattern, {HEADING_UP, 0.0f, row.speed, row.turn, MAKER_LIFE, 1});
  if (with_second) {
    request_maker(
        requester, pattern,
        {HEADING_LEFT, HEADING_DOWN, row.speed, -row.turn, MAKER_LIFE, second_hit_enable});
  }
}

// Aims a set-up bullet at the ship, gives it its speed and life and lists
// it; returns its heading (read first: a refused bullet is deleted).
float launch_aimed(BulletMaker& maker, BulletMaker* bullet, float bullet_speed,
                   int32_t bullet_life) {
  maker.aim_ship(bullet, maker.ship);
  bullet->speed = bullet_speed;
  bullet->life = bullet_life;
  const float heading = bullet->direction;
  add_or_delete(maker.manager, bullet);
  return heading;
}

// One side bullet of a pattern 2 fan.
void launch_fan_bullet(BulletMaker& maker, float heading) {
  auto* bullet = new BulletMaker;
  maker.set_obj_002(bullet);
  bullet->direction = heading;
  bullet->speed = PATTERN_002_SPEED;
  bullet->life = PATTERN_002_LIFE;
  add_or_delete(maker.manager, bullet);
}

const EffectKind& effect_kind(int kind) {
  if (kind == EFFECT_KIND_ENEMY) return effect_enemy;
  if (kind == EFFECT_KIND_BONUS_SHIP) return effect_bonus_ship;
  return effect_other;
}

// One explosion particle: a random image, heading, speed, spin and
// braking, drawn half transparent.
BulletMaker* make_particle(const BulletMaker& maker, const EffectKind& effect, float at_x,
                           float at_y) {
  auto* p = new BulletMaker;
  p->bullet_pattern = 0;
  p->x = at_x;
  p->y = at_y;
  p->centered = 1;
  p->width = PARTICLE_SIZE;
  p->height = PARTICLE_SIZE;
  p->z = SPAWN_Z;
  p->alpha = PARTICLE_ALPHA;
  // The draws are made in this order, one per statement: image, heading,
  // speed, spin, braking.
  const long image = LunaMath::Rand(0, 2);
  p->src_x = static_cast<int32_t>(PARTICLE_SIZE * image);
  p->src_y = PARTICLE_SRC_Y;
  p->src_w = PARTICLE_SIZE;
  p->src_h = PARTICLE_SIZE;
  p->rot_z = 0.0f;
  p->active = 1;
  p->visible = 1;
  const float heading_draw = LunaMath::RandF();
  p->direction = static_cast<float>(heading_draw * 65535.0);
  const float speed_draw = LunaMath::RandF();
  p->speed = static_cast<float>(effect.base_speed + 2.0 * speed_draw);
  p->turn = effect.turn;
  const long spin_draw = LunaMath::Rand(0, 1000);
  p->spin = static_cast<float>(PARTICLE_SPIN_BASE + spin_draw);
  const float brake_draw = LunaMath::RandF();
  p->accel = static_cast<float>(-0.02 - 0.01 * brake_draw);
  p->speed_max = SPAWN_SPEED_MAX;
  p->angle_max = SPAWN_ANGLE_MAX;
  p->life = effect.life;
  p->hit_enable = 0;
  p->graze_enable = 0;
  p->SetLunaSprite(maker.sprite);
  return p;
}

}  // namespace

BulletMaker::BulletMaker() : level(1), ship(nullptr), manager(nullptr), enemy(nullptr) {}

BulletMaker::~BulletMaker() = default;

bool BulletMaker::Tick() {
  const bool alive = BulletBase::Tick();
  // The step runs even on the frame the maker dies, after it has moved.
  if (bullet_pattern == PATTERN_FAN) {
    make_bullet_002();
  } else if (bullet_pattern == PATTERN_LARGE) {
    make_bullet_003();
  } else if (bullet_pattern == PATTERN_RING) {
    make_bullet_004();
  } else if (bullet_pattern >= PATTERN_COLUMN) {
    // Pattern 1, and any number above the last pattern.
    make_bullet_001();
  }
  return alive;
}

void BulletMaker::SetEnemyObject(EnemyObject* attacker) {
  enemy = attacker;
}

void BulletMaker::SetMyShip(MyShipManage* player_ship) {
  ship = player_ship;
}

void BulletMaker::SetManager(void* bullet_list) {
  manager = static_cast<BulletManage*>(bullet_list);
}

void BulletMaker::SetLevel(int stage) {
  level = stage;
}

void BulletMaker::RequestEffect(int kind, float effect_x, float effect_y) {
  const EffectKind& effect = effect_kind(kind);
  for (int i = 0; i < effect.particles; ++i) {
    add_or_delete(manager, make_particle(*this, effect, effect_x, effect_y));
  }
}

void BulletMaker::RequestBullet(int index) {
  // The convoy's request indices open the patterns in the order 1, 3, 2, 4.
  switch (index) {
    case 1:
      request_bullet_003();
      break;
    case 2:
      request_bullet_002();
      break;
    case 3:
      request_bullet_004();
      break;
    default:
      request_bullet_001();
      break;
  }
}

void BulletMaker::aim_ship(BulletBase* bullet, MyShipManage* target_ship) {
  bullet->direction =
      static_cast<float>(LunaMath::Atan(target_ship->x - bullet->x, target_ship->y - bullet->y));
}

void BulletMaker::set_obj_001(BulletBase* bullet) {
  set_obj(*this, bullet, bullet_setup_001);
}

void BulletMaker::set_obj_002(BulletBase* bullet) {
  set_obj(*this, bullet, bullet_setup_002);
}

void BulletMaker::set_obj_003(BulletBase* bullet) {
  set_obj(*this, bullet, bullet_setup_003);
}

void BulletMaker::request_bullet_001() {
  request_maker(*this, PATTERN_COLUMN, pattern_001_maker);
}

void BulletMaker::request_bullet_002() {
  request_maker(*this, PATTERN_FAN, pattern_002_maker);
}

void BulletMaker::request_bullet_003() {
  request_flying_pair(*this, PATTERN_LARGE, pattern_003_makers[level_row(level)],
                      level >= PATTERN_003_SECOND_MAKER_LEVEL, 1);
}

void BulletMaker::request_bullet_004() {
  // The second ring maker only decorates: it cannot hit the ship.
  request_flying_pair(*this, PATTERN_RING, pattern_004_makers[level_row(level)],
                      level >= PATTERN_004_SECOND_MAKER_LEVEL, 0);
}

void BulletMaker::make_bullet_001() {
  if (life != PATTERN_001_FIRING_LIFE) return;
  const int bullets = level_row(level) + 1;
  for (int i = 0; i < bullets; ++i) {
    auto* bullet = new BulletMaker;
    set_obj_001(bullet);
    bullet->direction = HEADING_DOWN;
    bullet->speed = static_cast<float>(PATTERN_001_FIRST_SPEED - PATTERN_001_SPEED_STEP * i);
    bullet->speed_max = SPAWN_SPEED_MAX;
    bullet->life = bullet_setup_001.life;
    add_or_delete(manager, bullet);
  }
}

void BulletMaker::make_bullet_002() {
  const FanStep& step = pattern_002_steps[level_row(level)];
  if (!fires_now(*this, step.interval)) return;
  auto* centre = new BulletMaker;
  set_obj_002(centre);
  const float aimed = launch_aimed(*this, centre, PATTERN_002_SPEED, PATTERN_002_LIFE);
  // The side headings are accumulated in single precision, pair by pair.
  float clockwise = aimed;
  float anticlockwise = aimed;
  for (int j = 1; j <= step.pairs; ++j) {
    clockwise = clockwise + step.spread;
    anticlockwise = anticlockwise - step.spread;
    launch_fan_bullet(*this, clockwise);
    launch_fan_bullet(*this, anticlockwise);
  }
}

void BulletMaker::make_bullet_003() {
  if (!fires_now(*this, pattern_003_intervals[level_row(level)])) return;
  auto* bullet = new BulletMaker;
  set_obj_003(bullet);
  launch_aimed(*this, bullet, PATTERN_003_SPEED, PATTERN_003_LIFE);
}

void BulletMaker::make_bullet_004() {
  const RingStep& step = pattern_004_steps[level_row(level)];
  if (!fires_now(*this, step.interval)) return;
  // Step and heading stay single precision, so the ring's headings are
  // the float sums, not exact multiples.
  const float heading_step = FULL_TURN / static_cast<float>(step.ring_size);
  float heading = HEADING_RIGHT;
  for (int i = 0; i < step.ring_size; ++i) {
    auto* bullet = new BulletMaker;
    set_obj_002(bullet);
    bullet->speed = step.speed;
    bullet->turn = step.turn;
    bullet->accel = PATTERN_004_ACCEL;
    bullet->speed_max = step.speed_limit;
    bullet->direction = heading;
    bullet->life = PATTERN_004_LIFE;
    add_or_delete(manager, bullet);
    heading = heading + heading_step;
  }
}
