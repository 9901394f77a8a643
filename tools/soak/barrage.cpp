/*
 * Tops up the bullet list ahead of a play frame, taking enemies from a cursor that survives
 * between frames, so requests spread over the formation instead of restarting at its first slot.
 */
#include "barrage.h"

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/convoymanage.h"
#include "flow/gamedirector.h"

namespace {

// The convoy's request indices: column, large shots, fan, ring.
constexpr int PATTERN_REQUESTS = 4;

}  // namespace

void Barrage::BeforeFrame(GameDirector& director) {
  if (director.scene != SCENE_PLAY) return;
  ConvoyManage& convoy = *director.convoy;
  const BulletManage& list = *director.bullet_manage;
  BulletMaker* maker = convoy.bullet_maker;
  // Once round the formation at most.
  for (int tried = 0; tried < ConvoyManage::ENEMY_COUNT && list.count < BulletManage::BULLET_MAX;
       ++tried) {
    EnemyObject& enemy = convoy.enemies[next_enemy];
    // Moves on before the active test, so a slot that is out of play costs one try and cannot
    // stall the cursor.
    next_enemy = (next_enemy + 1) % ConvoyManage::ENEMY_COUNT;
    if (enemy.active != 1) continue;
    maker->SetEnemyObject(&enemy);
    for (int index = 0; index < PATTERN_REQUESTS; ++index) maker->RequestBullet(index);
  }
}
