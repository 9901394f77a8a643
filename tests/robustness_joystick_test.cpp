// A pad plugged in during a game, pushed past and exactly to the stick
// thresholds, pressed, and pulled out mid-move: the ship answers to it
// while it is there; pulled out, it pauses the game, which plays on from
// there once resumed with P.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "player/myshipmanage.h"
#include "robustness_support.h"

namespace {

class PadInPlay : public robustness::GameOnDamagedData {
 protected:
  void SetUp() override {
    GameOnDamagedData::SetUp();
    start();
    ASSERT_TRUE(reach_play());
    // From here on the real devices are read, the virtual pad among them.
    LunaTest::InjectInput(false);
    director->my_ship->hit_enable = 0;
    // A pad pulled out in play pauses; each pause is counted and resumed
    // with P at once.
    LunaTest::SetHoldHook([this](long wait) {
      if (wait == 0) ++pauses;
      LunaTest::PushKey('P');
    });
  }

  void TearDown() override {
    LunaTest::SetHoldHook({});
    GameOnDamagedData::TearDown();
  }

  int pauses = 0;

  // Sets a raw axis, runs a frame, and gives the pad bits it produced.
  uint32_t bits_with_axis(long pad, int axis, long value) {
    LunaTest::SetVirtualJoystickAxis(pad, axis, value);
    EXPECT_TRUE(frame());
    return basic->GetKeyInput();
  }
};

// One raw axis value on one kind of pad, and the bits it must give on the
// X axis and on the Y axis.
struct StickCase {
  bool game_controller;
  long value;
  uint32_t x_bit;
  uint32_t y_bit;
};

// Both sides of each threshold, the centre and both ends, on a plain
// joystick and on a game controller.
std::vector<StickCase> every_stick_case() {
  const StickCase values[] = {
      {false, -32768, PAD_LEFT, PAD_UP},
      {false, -21846, PAD_LEFT, PAD_UP},
      {false, -21845, 0, 0},
      {false, 0, 0, 0},
      {false, 21845, 0, 0},
      {false, 21846, PAD_RIGHT, PAD_DOWN},
      {false, 32767, PAD_RIGHT, PAD_DOWN},
  };
  std::vector<StickCase> cases;
  for (const bool game_controller : {false, true}) {
    for (StickCase c : values) {
      c.game_controller = game_controller;
      cases.push_back(c);
    }
  }
  return cases;
}

std::string stick_case_name(const ::testing::TestParamInfo<StickCase>& info) {
  const StickCase& c = info.param;
  return std::string(c.game_controller ? "GameController_" : "PlainJoystick_") +
         (c.value < 0 ? "Minus" : "") + std::to_string(c.value < 0 ? -c.value : c.value);
}

void PrintTo(const StickCase& c, std::ostream* out) {
  *out << (c.game_controller ? "game controller" : "plain joystick") << " at " << c.value;
}

class StickThresholds : public PadInPlay, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickThresholds, SetTheBitOnlyPastTwoThirds) {
  const StickCase& c = GetParam();
  const long pad = LunaTest::AttachVirtualJoystick(c.game_controller);
  ASSERT_GE(pad, 0);
  EXPECT_EQ(bits_with_axis(pad, 0, c.value), c.x_bit);
  EXPECT_EQ(bits_with_axis(pad, 0, 0), 0u);
  EXPECT_EQ(bits_with_axis(pad, 1, c.value), c.y_bit);
  EXPECT_EQ(bits_with_axis(pad, 1, 0), 0u);
  EXPECT_EQ(pauses, 0);
  LunaTest::DetachVirtualJoystick(pad);
  ASSERT_TRUE(frame());
  EXPECT_EQ(pauses, 1);
}

INSTANTIATE_TEST_SUITE_P(BothKindsOfPad, StickThresholds, ::testing::ValuesIn(every_stick_case()),
                         stick_case_name);

TEST_F(PadInPlay, ButtonsFireAndMoveUntilThePadIsPulledOut) {
  const long pad = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(pad, 0);
  ASSERT_TRUE(frame());
  const uint32_t face_bits[] = {PAD_A, PAD_B, PAD_C, PAD_D};
  for (int button = 0; button < 4; ++button) {
    LunaTest::SetVirtualJoystickButton(pad, button, true);
    ASSERT_TRUE(frame());
    EXPECT_EQ(basic->GetKeyInput(), face_bits[button]);
    EXPECT_EQ(basic->GetKeyInputTriger(), face_bits[button]);
    LunaTest::SetVirtualJoystickButton(pad, button, false);
    ASSERT_TRUE(frame());
  }

  // Pushed right and firing, the ship moves and the shot leaves.
  LunaTest::SetVirtualJoystickAxis(pad, 0, 32767);
  LunaTest::SetVirtualJoystickButton(pad, 0, true);
  const float start_x = director->my_ship->x;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(frame());
  EXPECT_GT(director->my_ship->x, start_x);

  // Pulled out while held: the game pauses; resumed, the bits have
  // dropped, the ship stands, play goes on.
  const int score = director->score;
  EXPECT_EQ(pauses, 0);
  LunaTest::DetachVirtualJoystick(pad);
  ASSERT_TRUE(frame());
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(basic->GetKeyInput(), 0u);
  const float stopped_x = director->my_ship->x;
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(frame());
  EXPECT_EQ(director->my_ship->x, stopped_x);
  EXPECT_EQ(director->scene, SCENE_PLAY);
  EXPECT_GE(director->score, score);

  // A pad plugged in again is read as before.
  const long again = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(again, 0);
  EXPECT_EQ(bits_with_axis(again, 0, -32768), PAD_LEFT);
  ASSERT_TRUE(frame());
  EXPECT_LT(director->my_ship->x, stopped_x);
  LunaTest::DetachVirtualJoystick(again);
  ASSERT_TRUE(frame());
  EXPECT_EQ(pauses, 2);
}

}  // namespace
