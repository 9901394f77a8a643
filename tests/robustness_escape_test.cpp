// Escape in every scene ends the program within the same pass of the
// message pump, before another frame of the game runs.
#include <gtest/gtest.h>

#include "robustness_support.h"

namespace {

class EscapeInEveryScene : public robustness::GameOnDamagedData {};

TEST_F(EscapeInEveryScene, EndsTheLoopBeforeAnotherFrame) {
  for (int scene = SCENE_TITLE_INIT; scene <= SCENE_GAME_OVER; ++scene) {
    SCOPED_TRACE(testing::Message() << "scene " << scene);
    TearDown();
    SetUp();
    start();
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
}

}  // namespace
