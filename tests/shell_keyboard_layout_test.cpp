// The keyboard by position and by label: the fire key is Z wherever the
// keyboard has its Z position and wherever its layout prints a Z, and
// Space and both Enter keys fire too; the other keys keep their meaning.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "shell/basicsystem.h"

namespace {

// Positions, as SDL numbers them (the USB usage).
constexpr int POS_A = 4;
constexpr int POS_B = 5;
constexpr int POS_C = 6;
constexpr int POS_M = 16;
constexpr int POS_Q = 20;
constexpr int POS_V = 25;
constexpr int POS_W = 26;
constexpr int POS_X = 27;
constexpr int POS_Y = 28;
constexpr int POS_Z = 29;
constexpr int POS_1 = 30;
constexpr int POS_RETURN = 40;
constexpr int POS_TAB = 43;
constexpr int POS_SPACE = 44;
constexpr int POS_SEMICOLON = 51;
constexpr int POS_RIGHT = 79;
constexpr int POS_LEFT = 80;
constexpr int POS_DOWN = 81;
constexpr int POS_UP = 82;
constexpr int POS_KEYPAD_ENTER = 88;
constexpr int POS_LEFT_SHIFT = 225;

using Layout = std::vector<std::pair<int, int>>;

const Layout US{};
// The letters an AZERTY keyboard moves.
const Layout AZERTY{{POS_Q, 'a'}, {POS_A, 'q'},         {POS_W, 'z'},
                    {POS_Z, 'w'}, {POS_SEMICOLON, 'm'}, {POS_M, ','}};
const Layout QWERTZ{{POS_Y, 'z'}, {POS_Z, 'y'}};
// On Dvorak the X is where a US keyboard has B.
const Layout DVORAK_X{{POS_B, 'x'}, {POS_X, 'q'}};

struct KeyCase {
  const char* name;
  const Layout* layout;
  std::vector<int> held;
  uint32_t bits;
};

const KeyCase key_cases[] = {
    {"UsZ", &US, {POS_Z}, PAD_A},
    {"AzertyKeyAtTheZPositionLabelledW", &AZERTY, {POS_Z}, PAD_A},
    {"AzertyKeyLabelledZAtTheWPosition", &AZERTY, {POS_W}, PAD_A},
    {"AzertyKeysLabelledAAndQ", &AZERTY, {POS_Q, POS_A}, 0},
    {"AzertyKeyLabelledM", &AZERTY, {POS_SEMICOLON}, 0},
    {"QwertzKeyLabelledZ", &QWERTZ, {POS_Y}, PAD_A},
    {"QwertzKeyAtTheZPosition", &QWERTZ, {POS_Z}, PAD_A},
    {"UsWIsNotFire", &US, {POS_W}, 0},
    {"Space", &US, {POS_SPACE}, PAD_A},
    {"Return", &US, {POS_RETURN}, PAD_A},
    {"KeypadEnter", &US, {POS_KEYPAD_ENTER}, PAD_A},
    {"SpaceOnAzerty", &AZERTY, {POS_SPACE}, PAD_A},
    {"XCVByPosition", &US, {POS_X, POS_C, POS_V}, PAD_B | PAD_C | PAD_D},
    {"DvorakKeyLabelledX", &DVORAK_X, {POS_B}, PAD_B},
    {"Arrows",
     &AZERTY,
     {POS_LEFT, POS_RIGHT, POS_UP, POS_DOWN},
     PAD_LEFT | PAD_RIGHT | PAD_UP | PAD_DOWN},
    {"KeysTheGameDoesNotRead", &US, {POS_A, POS_1, POS_TAB, POS_LEFT_SHIFT}, 0},
    {"Nothing", &AZERTY, {}, 0},
};

class KeyboardLayout : public ::testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override {
    // Booted, so that positions the test names no key for carry SDL's own.
    ASSERT_TRUE(LunaTest::Boot());
    LunaTest::SimulateKeyboard(true);
  }
  void TearDown() override {
    LunaTest::SimulateKeyboard(false);
    LunaTest::Shutdown();
  }
  // One frame's pad read, as the frame loop does it.
  void frame() { basic.Tick(); }
  BasicSystem basic;
};

TEST_P(KeyboardLayout, GivesThePadBitsOfTheKeysPositionAndLabel) {
  const KeyCase& c = GetParam();
  for (const auto& [position, key] : *c.layout) LunaTest::SetLayoutKey(position, key);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), 0u);
  for (const int position : c.held) LunaTest::HoldScancode(position, true);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), c.bits);
  EXPECT_EQ(basic.GetKeyInputTriger(), c.bits);
  frame();
  EXPECT_EQ(basic.GetKeyInputTriger(), 0u);
  for (const int position : c.held) LunaTest::HoldScancode(position, false);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardLayout, ::testing::ValuesIn(key_cases),
                         [](const ::testing::TestParamInfo<KeyCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

// Held by position and by label at once, Z is still one key: released,
// either one keeps it held.
TEST_F(KeyboardLayout, TwoKeysThatAreZHoldItUntilBothAreReleased) {
  for (const auto& [position, key] : AZERTY) LunaTest::SetLayoutKey(position, key);
  LunaTest::HoldScancode(POS_Z, true);
  frame();
  EXPECT_EQ(basic.GetKeyInputTriger(), PAD_A);
  LunaTest::HoldScancode(POS_W, true);
  frame();
  EXPECT_EQ(basic.GetKeyInputTriger(), 0u);
  LunaTest::HoldScancode(POS_Z, false);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), PAD_A);
  EXPECT_EQ(basic.GetKeyInputTriger(), 0u);
  LunaTest::HoldScancode(POS_W, false);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), 0u);
}

}  // namespace
