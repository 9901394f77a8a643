// The heaviest frame the game makes, held there frame after frame: the
// bullet list kept at its limit of 5000 with the mix of a late stage
// (bullets of the three set-ups, firing pattern makers, spinning
// particles), the full convoy at stage 5, the bonus ship crossing and the
// background overlay at full opacity. Shared by the benchmark that times
// it and the test that draws it on both drawing paths.
#pragma once

#include <cstdint>
#include <random>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/bonusshipmanage.h"
#include "enemies/convoymanage.h"
#include "enemies/enemyobject.h"
#include "flow/gamedirector.h"
#include "player/myshipmanage.h"
#include "presentation/backgroundmanage.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"

constexpr int HEAVY_FRAME_STAGE = 5;

// The game in its heaviest state, kept there frame after frame.
template <typename Director>
class HeavyFrame {
 public:
  // The game is started from `seed`, as the program starts a run.
  explicit HeavyFrame(uint64_t seed) : generator(20261218u) {
    SetUpGame(basic, director, seed);
    director.stage = HEAVY_FRAME_STAGE;
    director.convoy->Init(HEAVY_FRAME_STAGE);
    director.scene = SCENE_PLAY;
    // No bullet may end the run; grazes still count.
    director.my_ship->hit_enable = 0;
    spawner.SetMyShip(director.my_ship);
    spawner.SetManager(director.bullet_manage);
    spawner.SetEnemyObject(&attacker);
    spawner.SetLevel(HEAVY_FRAME_STAGE);
    spawner.SetLunaSprite(basic.GetBulletSprite());
  }

  // Refills what the last frame used up; not part of any measured figure.
  void KeepHeavy() {
    std::uniform_real_distribution<float> px(16.0f, 432.0f);
    std::uniform_real_distribution<float> py(16.0f, 400.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    BulletManage& list = *director.bullet_manage;
    while (list.count < BulletManage::BULLET_MAX) {
      spawner.x = px(generator);
      spawner.y = py(generator);
      const int roll = kind(generator);
      if (roll < 2) {
        attacker.x = spawner.x;
        attacker.y = spawner.y;
        spawner.RequestBullet(roll == 0 ? 2 : 3);
      } else if (roll < 6) {
        spawner.RequestEffect(1, spawner.x, spawner.y);
      } else {
        add_bullet(roll % 3);
      }
    }
    if (!director.bonus_ship->GetState()) director.bonus_ship->Start();
    director.background->items[BackGroundManage::OVERLAY_ITEM]->alpha = 1.0f;
  }

  BasicSystem basic;
  Director director;

 private:
  void add_bullet(int setup) {
    auto* b = new BulletMaker;
    if (setup == 0) spawner.set_obj_001(b);
    if (setup == 1) spawner.set_obj_002(b);
    if (setup == 2) spawner.set_obj_003(b);
    spawner.aim_ship(b, director.my_ship);
    if (!director.bullet_manage->AddBullet(b)) delete b;
  }

  std::mt19937 generator;
  EnemyObject attacker;
  BulletMaker spawner;
};
