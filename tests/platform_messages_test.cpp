// The message pump: key-down messages, quitting, the frame hook and the
// switch between window and full screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

struct Message {
  long msg;
  long wparam;
};

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    Luna::SetUseOption(OPTION_DIRECT3D);
    ASSERT_TRUE(Luna::Start());
    LunaTest::SetMessageObserver([this](long msg, long wparam, long /*lparam*/) {
      seen_.push_back({msg, wparam});
    });
  }
  void TearDown() override {
    LunaTest::SetMessageObserver({});
    LunaTest::SetFrameHook({});
    Luna::End();
    LunaTest::Shutdown();
  }
  std::vector<Message> seen_;
};

constexpr long VK_SPACE = 0x20;
constexpr long VK_RETURN = 0x0D;
constexpr long VK_LEFT = 0x25;
constexpr long VK_DOWN = 0x28;
constexpr long VK_F12 = 0x7B;

}  // namespace

TEST_F(MessagesTest, EveryKeyDownArrivesWithItsOwnVirtualKeyCode) {
  const long keys[] = {'A', 'Z', '0', '7', VK_SPACE, VK_RETURN, VK_LEFT, VK_DOWN, VK_F12};
  for (long key : keys) {
    seen_.clear();
    LunaTest::PushKey(key);
    ASSERT_TRUE(Luna::WaitForMsgLoop(false));
    ASSERT_EQ(seen_.size(), 1u) << "key 0x" << std::hex << key;
    EXPECT_EQ(seen_[0].msg, WM_KEYDOWN);
    EXPECT_EQ(seen_[0].wparam, key);
  }
}

TEST_F(MessagesTest, SystemKeysArriveAsTheSystemsKeyDownAndDoNothing) {
  constexpr long VK_F10 = 0x79;
  const struct {
    long key;
    bool alt;
  } cases[] = {{VK_F10, false}, {VK_F1, true}, {VK_ESCAPE, true}, {'Z', true}};
  for (const auto& c : cases) {
    seen_.clear();
    LunaTest::PushKey(c.key, c.alt);
    ASSERT_TRUE(Luna::WaitForMsgLoop(false)) << "key 0x" << std::hex << c.key;
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].msg, WM_SYSKEYDOWN);
    EXPECT_EQ(seen_[0].wparam, c.key);
    EXPECT_FALSE(LunaTest::IsFullScreen());
  }
}

TEST_F(MessagesTest, F1SwitchesToFullScreenAndBackToTheWindow) {
  int width = 0;
  int height = 0;
  LunaTest::WindowSize(width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  ASSERT_FALSE(LunaTest::IsFullScreen());
  LunaTest::PushKey(VK_F1);
  ASSERT_TRUE(Luna::WaitForMsgLoop(false));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].msg, WM_KEYDOWN);
  EXPECT_EQ(seen_[0].wparam, VK_F1);
  EXPECT_TRUE(LunaTest::IsFullScreen());
  LunaTest::PushKey(VK_F1);
  ASSERT_TRUE(Luna::WaitForMsgLoop(false));
  EXPECT_FALSE(LunaTest::IsFullScreen());
  LunaTest::WindowSize(width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  // The picture is still the 640x480 one.
  std::vector<unsigned long> pixels;
  ASSERT_TRUE(LunaTest::ReadPixels(pixels, width, height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
}

TEST_F(MessagesTest, EscapeEndsTheProgramWithinTheSameMessageLoop) {
  LunaTest::PushKey('A');
  LunaTest::PushKey(VK_ESCAPE);
  EXPECT_FALSE(Luna::WaitForMsgLoop(false));
  ASSERT_EQ(seen_.size(), 2u);  // the key before it was still delivered
  EXPECT_EQ(seen_[1].wparam, VK_ESCAPE);
  EXPECT_FALSE(Luna::WaitForMsgLoop(false));  // and the program stays ended
}

TEST_F(MessagesTest, ExitOutsideTheLoopEndsTheNextOne) {
  ASSERT_TRUE(Luna::WaitForMsgLoop(false));
  Luna::Exit();
  EXPECT_FALSE(Luna::WaitForMsgLoop(false));
}

TEST_F(MessagesTest, FrameHookCountsTheCallsAndCanEndTheProgram) {
  std::vector<long> frames;
  LunaTest::SetFrameHook([&frames](long frame) {
    frames.push_back(frame);
    return frame < 3;
  });
  int passes = 0;
  while (Luna::WaitForMsgLoop(false)) ++passes;
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(MessagesTest, UnpacedFramesReturnAtOnceAndReportTheirLength) {
  LunaTest::SetPacing(false);
  // A paced frame would leave a slot for the next one to wait out; with
  // pacing off none is ever kept, so no frame waits. The lengths are
  // whatever passed and never negative.
  for (int i = 0; i < 1000; ++i) {
    EXPECT_GE(Luna::SyncFrame(60), 0.0f);
    ASSERT_FALSE(LunaTest::FrameScheduled()) << "frame " << i;
  }
  // The first paced frame has nothing to wait for and starts the schedule.
  LunaTest::SetPacing(true);
  EXPECT_GE(Luna::SyncFrame(60), 0.0f);
  EXPECT_TRUE(LunaTest::FrameScheduled());
}
