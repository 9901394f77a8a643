// The title screen's timing: slide-in, prompt blink, start press, the
// acknowledging blink and the one closing frame.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/titlemanage.h"
#include "recorded_batch.h"
#include "shell/pad.h"

namespace {

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override { title.Init(); }
  SpriteItem& item(int index) { return *title.items[index]; }
  bool prompt_shown() { return item(TitleManage::PROMPT_ITEM).visible == 1; }
  // Ticks without a press, expecting the title to keep running.
  void idle(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(title.Tick(0));
  }
  // Ticks until the prompt is up and waiting (set-up, 90 slides, settle).
  void reach_waiting() { idle(92); }

  TitleManage title;
};

class TitleDrawn : public RecordedBatch {};

// True when the rectangle has some part on the 640x480 screen.
bool on_screen(const LUNARECT& r) {
  return r.x < 640.0f && r.y < 480.0f && r.x + r.w > 0.0f && r.y + r.h > 0.0f;
}

// Right after Init, whatever the title showed before: the backdrop fills
// the screen, the logo waits above it and the picture beside it, and the
// caption and the prompt are not drawn at all.
TEST_F(TitleDrawn, InitShowsOnlyTheBackdropOnScreen) {
  TitleManage title;
  title.SetLunaSprite(batch);
  title.Init();
  for (int i = 0; i < 200; ++i) title.Tick(i == 100 ? PAD_A : 0);
  title.Init();
  const std::vector<Quad> quads = drawn([&] { title.Display(); });
  ASSERT_EQ(quads.size(), 3u);
  int shown = 0;
  for (const Quad& q : quads) {
    if (!on_screen(q.dst)) continue;
    ++shown;
    expect_rect(q.dst, 0.0f, 0.0f, 640.0f, 480.0f);
    EXPECT_EQ(q.src.y, 384.0f);
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(TitleTest, SlideInTakesNinetyFramesAfterSetUp) {
  idle(1);
  EXPECT_EQ(title.state, TitleManage::TITLE_SLIDE_IN);
  idle(1);  // first slide step, timer 90
  EXPECT_FLOAT_EQ(item(TitleManage::LOGO_ITEM).y, -64.0f);
  EXPECT_FLOAT_EQ(item(TitleManage::PICTURE_ITEM).x, 640.0f);
  idle(89);  // last slide step, timer 1: fractional positions
  EXPECT_NEAR(item(TitleManage::LOGO_ITEM).y, 16.0f - 80.0f / 90.0f, 1e-4);
  EXPECT_NEAR(item(TitleManage::PICTURE_ITEM).x, 288.0f + 352.0f / 90.0f, 1e-4);
  EXPECT_FALSE(prompt_shown());
  idle(1);
  EXPECT_FLOAT_EQ(item(TitleManage::LOGO_ITEM).y, 16.0f);
  EXPECT_FLOAT_EQ(item(TitleManage::PICTURE_ITEM).x, 288.0f);
  EXPECT_EQ(item(TitleManage::CAPTION_ITEM).visible, 1);
  EXPECT_TRUE(prompt_shown());
  EXPECT_EQ(title.state, TitleManage::TITLE_WAITING);
}

TEST_F(TitleTest, PressAtTimerFortyFiveCutsSlideShort) {
  idle(1);
  idle(45);  // timer runs 90..46
  ASSERT_EQ(title.timer, 45);
  ASSERT_TRUE(title.Tick(PAD_A));
  EXPECT_FLOAT_EQ(item(TitleManage::LOGO_ITEM).y, -24.0f);
  EXPECT_FLOAT_EQ(item(TitleManage::PICTURE_ITEM).x, 464.0f);
  EXPECT_FALSE(title.Start());
  idle(1);
  EXPECT_FLOAT_EQ(item(TitleManage::LOGO_ITEM).y, 16.0f);
  EXPECT_FLOAT_EQ(item(TitleManage::PICTURE_ITEM).x, 288.0f);
  EXPECT_TRUE(prompt_shown());
  EXPECT_FALSE(title.Start());  // cutting the slide short does not start a game
}

TEST_F(TitleTest, PromptBlinksWithSixtyFramePeriodWhileWaiting) {
  reach_waiting();
  ASSERT_TRUE(prompt_shown());
  // Timer values 1..29 shown, 30..59 hidden, 60..89 shown, 90 hidden.
  const struct {
    int timer;
    bool shown;
  } cases[] = {{1, true},  {29, true}, {30, false}, {59, false},
               {60, true}, {89, true}, {90, false}};
  int timer = 0;
  for (const auto& c : cases) {
    idle(c.timer - timer);
    timer = c.timer;
    EXPECT_EQ(title.timer, c.timer);
    EXPECT_EQ(prompt_shown(), c.shown) << "timer " << c.timer;
  }
}

TEST_F(TitleTest, StartIsTrueAfterExactlyOneTick) {
  reach_waiting();
  EXPECT_FALSE(title.Start());
  ASSERT_TRUE(title.Tick(PAD_A));
  EXPECT_TRUE(title.Start());
  EXPECT_TRUE(title.Start());    // asking again before the next Tick changes nothing
  EXPECT_FALSE(prompt_shown());  // 91 / 30 is odd
  idle(1);
  EXPECT_FALSE(title.Start());
}

TEST_F(TitleTest, TickIsFalseExactlyOnTheClosingCall) {
  reach_waiting();
  idle(7);
  ASSERT_TRUE(title.Tick(PAD_A));
  // The prompt blinks three on, three off as t counts 91 down to 1.
  const bool expected_shown[] = {true, true, false, false, false, true, true, true, false};
  for (int call = 1; call <= 91; ++call) {
    const bool running = title.Tick(0);
    if (call <= 9) {
      EXPECT_EQ(prompt_shown(), expected_shown[call - 1]) << "call " << call;
    }
    EXPECT_EQ(running, call != 91) << "call " << call;
  }
  EXPECT_EQ(title.state, TitleManage::TITLE_FINISHED);
  for (int call = 0; call < 5; ++call) {
    EXPECT_TRUE(title.Tick(PAD_A));
    EXPECT_FALSE(title.Start());
  }
}

TEST_F(TitleTest, PressesWhileAcknowledgingAreIgnored) {
  reach_waiting();
  ASSERT_TRUE(title.Tick(PAD_A));
  for (int call = 1; call <= 91; ++call) {
    const bool running = title.Tick(PAD_A);
    EXPECT_FALSE(title.Start()) << "call " << call;
    EXPECT_EQ(running, call != 91) << "call " << call;
  }
}

TEST_F(TitleTest, OnlyThePadAAndStartBitsStart) {
  reach_waiting();
  for (unsigned long bits : {PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_B, PAD_C, PAD_D}) {
    ASSERT_TRUE(title.Tick(bits));
    EXPECT_FALSE(title.Start()) << "bits " << bits;
  }
  EXPECT_EQ(title.state, TitleManage::TITLE_WAITING);
  ASSERT_TRUE(title.Tick(PAD_START));
  EXPECT_TRUE(title.Start());
  EXPECT_EQ(title.state, TitleManage::TITLE_ACKNOWLEDGE);
}

TEST_F(TitleTest, StartCutsTheSlideShortAsFireDoes) {
  idle(1);
  idle(45);
  ASSERT_TRUE(title.Tick(PAD_START));
  EXPECT_FALSE(title.Start());
  idle(1);
  EXPECT_FLOAT_EQ(item(TitleManage::LOGO_ITEM).y, 16.0f);
  EXPECT_TRUE(prompt_shown());
}

TEST_F(TitleTest, PressDuringSetUpOrSettleIsLost) {
  ASSERT_TRUE(title.Tick(PAD_A));  // set-up frame
  EXPECT_EQ(title.state, TitleManage::TITLE_SLIDE_IN);
  idle(90);
  ASSERT_EQ(title.state, TitleManage::TITLE_SETTLE);
  ASSERT_TRUE(title.Tick(PAD_A));  // settle frame
  EXPECT_FALSE(title.Start());
  EXPECT_EQ(title.state, TitleManage::TITLE_WAITING);
}

TEST_F(TitleTest, InitRestartsAFinishedTitle) {
  reach_waiting();
  title.Tick(PAD_A);
  idle(90);
  ASSERT_FALSE(title.Tick(0));
  title.Init();
  EXPECT_EQ(title.state, TitleManage::TITLE_SETUP);
  EXPECT_EQ(title.timer, 0);
  EXPECT_FLOAT_EQ(item(TitleManage::LOGO_ITEM).y, -64.0f);
  EXPECT_FALSE(prompt_shown());
  reach_waiting();
  ASSERT_TRUE(title.Tick(PAD_A));
  EXPECT_TRUE(title.Start());
}

}  // namespace
