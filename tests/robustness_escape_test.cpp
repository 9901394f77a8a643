// Escape in every scene ends the program within the same pass of the
// message pump, before another frame of the game runs.
#include <gtest/gtest.h>

#include <string>

#include "robustness_support.h"

namespace {

class EscapeInEveryScene : public robustness::GameOnDamagedData,
                           public ::testing::WithParamInterface<int> {
 protected:
  // Runs frames until the director is in `scene`, stopped just before the
  // scene's own frame runs where the scene is one frame long.
  void bring_to(int scene) {
    if (scene >= SCENE_GAME_START) {
      // Stopped just before the game's set-up frame.
      for (int i = 0; i < 600 && director->scene != SCENE_GAME_START; ++i) {
        const bool waiting =
            director->scene == SCENE_TITLE && director->title->state == TitleManage::TITLE_WAITING;
        LunaTest::SetKey(DIK_Z, waiting && i % 2 == 0);
        ASSERT_TRUE(frame());
      }
      LunaTest::SetKey(DIK_Z, false);
    }
    if (scene >= SCENE_PLAY) {
      ASSERT_TRUE(frame());
    }
    if (scene == SCENE_GAME_OVER) {
      put_bullet_on_ship();
      ASSERT_TRUE(frame());
      ASSERT_TRUE(frame());
    }
    if (scene == SCENE_TITLE) {
      ASSERT_TRUE(frame());
    }
  }
};

TEST_P(EscapeInEveryScene, EndsTheLoopBeforeAnotherFrame) {
  const int scene = GetParam();
  start();
  ASSERT_NO_FATAL_FAILURE(bring_to(scene));
  ASSERT_EQ(director->scene, scene);

  const int32_t game_over_count = director->game_over_count;
  const int32_t title_timer = director->title->timer;
  LunaTest::PushKey(VK_ESCAPE);
  EXPECT_FALSE(Luna::WaitForMsgLoop(false));
  // Nothing ran after the key: the scene and its counters are as they were.
  EXPECT_EQ(director->scene, scene);
  EXPECT_EQ(director->game_over_count, game_over_count);
  EXPECT_EQ(director->title->timer, title_timer);
}

std::string scene_name(const ::testing::TestParamInfo<int>& info) {
  const char* const names[] = {"TitleSetUp", "Title", "GameSetUp", "Play", "GameOver"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Scenes, EscapeInEveryScene,
                         ::testing::Range(SCENE_TITLE_INIT, SCENE_GAME_OVER + 1), scene_name);

}  // namespace
