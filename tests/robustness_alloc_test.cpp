// An allocation failure while a pattern spawns in real play: the bullet
// list ends its pass and stays whole, and the game plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bullets/bulletmaker.h"
#include "bullets_support.h"
#include "enemies/bonusshipmanage.h"
#include "enemies/convoymanage.h"
#include "failing_allocator.h"
#include "player/myshotmanage.h"
#include "robustness_support.h"

namespace {

using bullets_support::list_is_consistent;

class AllocationFailureInPlay : public robustness::GameOnDamagedData,
                                public ::testing::WithParamInterface<long> {
 protected:
  // True when the only allocations the next frame can make are the spawns
  // of patterns inside the bullet list's pass: the convoy does not attack
  // (its requests are made outside that pass), no shot can hit an enemy
  // or the bonus ship (their explosions too), and a pattern maker is
  // listed.
  bool only_patterns_can_allocate() {
    const ConvoyManage& convoy = *director->convoy;
    const int interval = convoy.level <= 1 ? 100 : convoy.level <= 3 ? 80 : 60;
    const bool attacks = convoy.hit_wait == 0 && (convoy.step_count + 1) % interval == 0;
    if (attacks || director->my_shot->active != 0 || director->bonus_ship->GetState()) return false;
    for (BulletBase* o = director->bullet_manage->head; o != nullptr; o = o->next) {
      if (static_cast<BulletMaker*>(o)->bullet_pattern != 0) return true;
    }
    return false;
  }
};

TEST_P(AllocationFailureInPlay, TheListStaysWholeAndTheGameGoesOn) {
  const long successes = GetParam();
  start();
  ASSERT_TRUE(reach_play());
  // Stage 5, as a game reaches it, where patterns spawn many bullets a
  // frame. No input: no shot is fired, so only the convoy's attacks spawn.
  director->stage = 5;
  director->convoy->Init(director->stage);
  director->my_ship->hit_enable = 0;
  bool failed = false;
  for (int i = 0; i < 6000 && !failed; ++i) {
    const bool armed = only_patterns_can_allocate();
    if (armed) failing_allocator::arm(successes);
    ASSERT_TRUE(frame());
    failed = armed && failing_allocator::fired();
    failing_allocator::disarm();
  }
  ASSERT_TRUE(failed) << "no pattern spawned in a frame that could be armed";
  EXPECT_TRUE(list_is_consistent(*director->bullet_manage));
  EXPECT_EQ(director->scene, SCENE_PLAY);

  // Play goes on: bullets keep coming and going, the list stays whole,
  // and the score never falls.
  const int score = director->score;
  int most_bullets = 0;
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(frame());
    ASSERT_TRUE(list_is_consistent(*director->bullet_manage)) << "frame " << i;
    most_bullets = std::max(most_bullets, director->bullet_manage->count);
  }
  EXPECT_EQ(director->scene, SCENE_PLAY);
  EXPECT_GE(director->score, score);
  EXPECT_GT(most_bullets, 0);
}

// The allocation that fails: the first of a spawn, the second, the fifth.
INSTANTIATE_TEST_SUITE_P(Successes, AllocationFailureInPlay, ::testing::Values(0L, 1L, 4L),
                         [](const ::testing::TestParamInfo<long>& test) {
                           return "FailsAfter" + std::to_string(test.param);
                         });

}  // namespace
