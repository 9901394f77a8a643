// A pad plugged in during a game, pushed past and exactly to the stick
// thresholds, steered with its directional pad, pressed, and pulled out
// mid-move: the ship answers to it while it is there; pulled out, it pauses
// the game, which plays on from there once resumed with P. On the title,
// the pad's Start button starts a game, as fire and the keyboard's fire
// keys do.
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

// The virtual controller's raw D-pad buttons, in the order up, down, left,
// right.
constexpr int DPAD_FIRST_BUTTON = 11;
constexpr unsigned char DPAD_DIRECTIONS[] = {JOYSTICK_HAT_UP, JOYSTICK_HAT_DOWN, JOYSTICK_HAT_LEFT,
                                             JOYSTICK_HAT_RIGHT};

// Points a plain joystick's hat, or holds a game controller's D-pad
// buttons, in the JOYSTICK_HAT_* directions of `hat`.
void point_directional_pad(long pad, bool game_controller, unsigned char hat) {
  if (!game_controller) {
    LunaTest::SetVirtualJoystickHat(pad, hat);
    return;
  }
  for (int i = 0; i < 4; ++i)
    LunaTest::SetVirtualJoystickButton(pad, DPAD_FIRST_BUTTON + i, (hat & DPAD_DIRECTIONS[i]) != 0);
}

class DirectionalPad : public PadInPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(DirectionalPad, SetsTheDirectionBitsAndMovesTheShip) {
  const bool game_controller = GetParam();
  const long pad = LunaTest::AttachVirtualJoystick(game_controller);
  ASSERT_GE(pad, 0);
  ASSERT_TRUE(frame());
  const struct {
    unsigned char hat;
    uint32_t bits;
  } cases[] = {
      {JOYSTICK_HAT_UP, PAD_UP},
      {JOYSTICK_HAT_DOWN, PAD_DOWN},
      {JOYSTICK_HAT_LEFT, PAD_LEFT},
      {JOYSTICK_HAT_RIGHT, PAD_RIGHT},
      {JOYSTICK_HAT_UP | JOYSTICK_HAT_LEFT, PAD_UP | PAD_LEFT},
      {JOYSTICK_HAT_DOWN | JOYSTICK_HAT_RIGHT, PAD_DOWN | PAD_RIGHT},
      {0, 0},
  };
  for (const auto& c : cases) {
    point_directional_pad(pad, game_controller, c.hat);
    ASSERT_TRUE(frame());
    EXPECT_EQ(basic->GetKeyInput(), c.bits) << "hat " << int{c.hat};
  }
  point_directional_pad(pad, game_controller, JOYSTICK_HAT_LEFT);
  const float start_x = director->my_ship->x;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(frame());
  EXPECT_LT(director->my_ship->x, start_x);
  point_directional_pad(pad, game_controller, JOYSTICK_HAT_RIGHT);
  const float left_x = director->my_ship->x;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(frame());
  EXPECT_GT(director->my_ship->x, left_x);
  LunaTest::DetachVirtualJoystick(pad);
  ASSERT_TRUE(frame());
  EXPECT_EQ(basic->GetKeyInput(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothKindsOfPad, DirectionalPad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& case_info) {
                           return std::string(case_info.param ? "GameControllerDpad"
                                                              : "JoystickHat");
                         });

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

// One way of pressing start on the title: a raw button of a virtual pad,
// or a key held by its position on a keyboard of a given layout.
struct StartCase {
  const char* name;
  enum Device { PLAIN_JOYSTICK, GAME_CONTROLLER, KEYBOARD } device;
  int button_or_position;
  // The layout's key at the position (0: a US keyboard's).
  int layout_key;
  bool starts;
};

// Raw buttons: the virtual controller's a is 0, b is 1, x is 2 and start
// is 6 (its back, 4, opens the settings menu there instead); a
// plain joystick's button 8 is raw 7. Positions as SDL numbers them.
const StartCase start_cases[] = {
    {"ControllerStart", StartCase::GAME_CONTROLLER, 6, 0, true},
    {"ControllerSouthButton", StartCase::GAME_CONTROLLER, 0, 0, true},
    {"ControllerEastButton", StartCase::GAME_CONTROLLER, 1, 0, false},
    {"ControllerWestButton", StartCase::GAME_CONTROLLER, 2, 0, false},
    {"JoystickButton8", StartCase::PLAIN_JOYSTICK, 7, 0, true},
    {"JoystickButton1", StartCase::PLAIN_JOYSTICK, 0, 0, true},
    {"JoystickButton9", StartCase::PLAIN_JOYSTICK, 8, 0, false},
    {"KeyZ", StartCase::KEYBOARD, 29, 0, true},
    {"AzertyKeyLabelledZ", StartCase::KEYBOARD, 26, 'z', true},
    {"AzertyKeyAtTheZPosition", StartCase::KEYBOARD, 29, 'w', true},
    {"Space", StartCase::KEYBOARD, 44, 0, true},
    {"Return", StartCase::KEYBOARD, 40, 0, true},
    {"KeypadEnter", StartCase::KEYBOARD, 88, 0, true},
    {"KeyX", StartCase::KEYBOARD, 27, 0, false},
};

class StartOnTheTitle : public robustness::GameOnDamagedData,
                        public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    GameOnDamagedData::SetUp();
    start();
    LunaTest::InjectInput(false);
    LunaTest::SimulateKeyboard(true);
  }
  void TearDown() override {
    LunaTest::SimulateKeyboard(false);
    GameOnDamagedData::TearDown();
  }
  void hold(const StartCase& c, long pad, bool held) {
    if (c.device == StartCase::KEYBOARD) {
      LunaTest::HoldScancode(c.button_or_position, held);
    } else {
      LunaTest::SetVirtualJoystickButton(pad, c.button_or_position, held);
    }
  }
};

TEST_P(StartOnTheTitle, StartsAGameOnlyWithTheStartButtons) {
  const StartCase& c = GetParam();
  long pad = -1;
  if (c.device != StartCase::KEYBOARD) {
    pad = LunaTest::AttachVirtualJoystick(c.device == StartCase::GAME_CONTROLLER);
    ASSERT_GE(pad, 0);
  } else if (c.layout_key != 0) {
    LunaTest::SetLayoutKey(c.button_or_position, c.layout_key);
  }
  for (int i = 0; i < 300 && director->title->state != TitleManage::TITLE_WAITING; ++i)
    ASSERT_TRUE(frame());
  ASSERT_EQ(director->scene, SCENE_TITLE);
  ASSERT_EQ(director->title->state, TitleManage::TITLE_WAITING);
  hold(c, pad, true);
  ASSERT_TRUE(frame());
  EXPECT_EQ(director->title->Start(), c.starts);
  hold(c, pad, false);
  for (int i = 0; i < 120 && director->scene != SCENE_PLAY; ++i) ASSERT_TRUE(frame());
  EXPECT_EQ(director->scene == SCENE_PLAY, c.starts);
  if (pad >= 0) LunaTest::DetachVirtualJoystick(pad);
}

INSTANTIATE_TEST_SUITE_P(PadsAndKeys, StartOnTheTitle, ::testing::ValuesIn(start_cases),
                         [](const ::testing::TestParamInfo<StartCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
