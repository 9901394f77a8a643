// Keyboard and joystick snapshots: injected input, and virtual joysticks
// plugged in, moved and unplugged while the layer runs.
#include <gtest/gtest.h>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

// Sets input through LunaTest and checks what LunaInput then reports. The injected tests work
// without starting the layer, while the virtual joystick tests start it and let the message pump
// bring in the devices. Either way a setter alone changes nothing that can be read:
// LunaInput::Refresh takes the snapshot that GetKeyData and GetJoystickData answer from. The tests
// therefore set, refresh and ask, in that order.
class InjectedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Injected state lives outside the fixture and survives injection being switched off, so it is
    // cleared both here and in TearDown; otherwise a key held by one test would still be down in
    // the next.
    LunaTest::InjectInput(true);
    LunaTest::ClearInput();
  }
  void TearDown() override {
    LunaTest::ClearInput();
    LunaTest::InjectInput(false);
  }
};

TEST_F(InjectedInputTest, HeldKeysReachTheSnapshotAndOnlyThey) {
  const unsigned long pad_keys[] = {DIK_Z,  DIK_X,    DIK_C,    DIK_V,
                                    DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT};
  for (unsigned long held : pad_keys) {
    // Without this the keys of earlier rounds would stay held, and the check that only one key is
    // down would fail from the second round on.
    LunaTest::ClearInput();
    LunaTest::SetKey(held, true);
    LunaInput::Refresh();
    // Running to 299 also asks for codes past 255, which must read as not held.
    for (unsigned long key = 0; key < 300; ++key)
      ASSERT_EQ(LunaInput::GetKeyData(key), key == held) << "held " << held << ", asked " << key;
  }
}

TEST_F(InjectedInputTest, TheSnapshotChangesOnlyAtRefresh) {
  LunaTest::SetKey(DIK_LEFT, true);
  LunaTest::SetKey(DIK_RIGHT, true);
  LunaInput::Refresh();
  LunaTest::SetKey(DIK_LEFT, false);
  // LEFT has been let go, but the snapshot dates from before that, so it still reads as held until
  // the next Refresh.
  EXPECT_TRUE(LunaInput::GetKeyData(DIK_LEFT));
  EXPECT_TRUE(LunaInput::GetKeyData(DIK_RIGHT));
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetKeyData(DIK_LEFT));
  EXPECT_TRUE(LunaInput::GetKeyData(DIK_RIGHT));
  LunaTest::ClearInput();
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetKeyData(DIK_RIGHT));
  // Codes outside the keyboard's range are never held.
  LunaTest::SetKey(256, true);
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetKeyData(256));
  // 256 was at least passed to SetKey; this code never was, and asks only that reading far out of
  // range gives false.
  EXPECT_FALSE(LunaInput::GetKeyData(0xFFFFFFFFul));
}

TEST_F(InjectedInputTest, TheInjectedJoystickIsJoystickZero) {
  JOYSTICKDATA data{};
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, &data));
  // Bit n of the mask is button[n]: 0x1, 0x8 and 0x8000 are bits 0, 3 and 15, the ones the loop
  // below expects to be down.
  LunaTest::SetJoystick(true, -32767, 21846, 0x1u | 0x8u | 0x8000u);
  LunaInput::Refresh();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, -32767);
  EXPECT_EQ(data.y, 21846);
  for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i)
    EXPECT_EQ(data.button[i] != 0, i == 0 || i == 3 || i == 15) << "button " << i + 1;
  // With a null pointer the call only answers whether the joystick is there.
  EXPECT_TRUE(LunaInput::GetJoystickData(0, nullptr));
  EXPECT_FALSE(LunaInput::GetJoystickData(1, &data));
  EXPECT_FALSE(LunaInput::GetJoystickData(-1, &data));
  // Once the joystick is marked absent, the axis and button values passed with it must not make it
  // readable.
  LunaTest::SetJoystick(false, 100, 100, 1);
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, &data));
}

TEST_F(InjectedInputTest, TurningInjectionOffReadsTheRealDevicesAgain) {
  LunaTest::SetKey(DIK_Z, true);
  LunaTest::SetJoystick(true, 0, 0, 1);
  LunaTest::InjectInput(false);
  // No keyboard, window or joystick is open in this test.
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetKeyData(DIK_Z));
  EXPECT_FALSE(LunaInput::GetJoystickData(0, nullptr));
  // Nothing is set again here: the key and joystick from the start of the test were kept while
  // injection was off and come back with it.
  LunaTest::InjectInput(true);
  LunaInput::Refresh();
  EXPECT_TRUE(LunaInput::GetKeyData(DIK_Z));
  EXPECT_TRUE(LunaInput::GetJoystickData(0, nullptr));
}

// The layer started as the program starts it; joysticks are seen through
// the message pump, as real ones are.
class VirtualJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These flags record how far SetUp got. A failed assertion leaves SetUp but TearDown still
    // runs, and it must end only what was begun.
    booted = LunaTest::Boot();
    ASSERT_TRUE(booted);
    started = Luna::Start();
    ASSERT_TRUE(started);
  }
  void TearDown() override {
    if (started) Luna::End();
    if (booted) LunaTest::Shutdown();
  }
  // One frame's worth of the pump followed by a fresh snapshot.
  void frame() {
    // The pump has to come first, since it takes in the plugging, moving and unplugging; a
    // snapshot taken before it would miss what has just happened.
    Luna::WaitForMsgLoop(true);
    LunaInput::Refresh();
  }
  bool booted = false;
  bool started = false;
};

TEST_F(VirtualJoystickTest, APlainJoystickPluggedInDuringPlayIsReadRawAndGoesAwayCleanly) {
  frame();
  // Joystick 0 must be absent before one is attached, so a real device seen by the layer would
  // fail the test here.
  EXPECT_FALSE(LunaInput::GetJoystickData(0, nullptr));
  const long id = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(id, 0);
  frame();
  JOYSTICKDATA data{};
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, 0);
  EXPECT_EQ(data.y, 0);
  struct Move {
    long x;
    long y;
  };
  // Raw values come through untouched (thresholds are the game's business);
  // only SDL's extra negative step is folded onto -32767.
  const Move moves[] = {{32767, -32767}, {21845, -21845}, {-32768, 32767}, {5, -6}};
  for (const Move& m : moves) {
    LunaTest::SetVirtualJoystickAxis(id, 0, m.x);
    LunaTest::SetVirtualJoystickAxis(id, 1, m.y);
    frame();
    ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
    EXPECT_EQ(data.x, m.x == -32768 ? -32767 : m.x);
    // Only x is ever given -32768 in the table, so y can be compared without the fold.
    EXPECT_EQ(data.y, m.y);
  }
  LunaTest::SetVirtualJoystickButton(id, 0, true);
  LunaTest::SetVirtualJoystickButton(id, 3, true);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i)
    EXPECT_EQ(data.button[i] != 0, i == 0 || i == 3) << "button " << i + 1;
  LunaTest::DetachVirtualJoystick(id);
  frame();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, &data));
  // A second frame shows that the joystick stays away, and does not merely vanish for one
  // snapshot.
  frame();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, &data));
}

TEST_F(VirtualJoystickTest, AGameControllerMapsFaceButtonsAndLeftStick) {
  const long id = LunaTest::AttachVirtualJoystick(true);
  ASSERT_GE(id, 0);
  frame();
  JOYSTICKDATA data{};
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  // The virtual controller's raw buttons 0-3 are its a, b, x and y.
  for (int face = 0; face < 4; ++face) {
    LunaTest::SetVirtualJoystickButton(id, face, true);
    frame();
    ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.button[i] != 0, i == face) << "face " << face;
    // The release is taken in by the next round's frame together with the next press, so each
    // snapshot shows one face button down.
    LunaTest::SetVirtualJoystickButton(id, face, false);
  }
  LunaTest::SetVirtualJoystickAxis(id, 0, -30000);
  LunaTest::SetVirtualJoystickAxis(id, 1, 25000);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, -30000);
  EXPECT_EQ(data.y, 25000);
  LunaTest::DetachVirtualJoystick(id);
  frame();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, &data));
}

TEST_F(VirtualJoystickTest, AJoysticksHatIsTheDirectionalPad) {
  const long id = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(id, 0);
  frame();
  JOYSTICKDATA data{};
  // Diagonals are two flags joined, and the closing 0 checks that the hat returns to the centre
  // after being held.
  const unsigned char directions[] = {
      JOYSTICK_HAT_UP,
      JOYSTICK_HAT_UP | JOYSTICK_HAT_RIGHT,
      JOYSTICK_HAT_RIGHT,
      JOYSTICK_HAT_DOWN,
      JOYSTICK_HAT_DOWN | JOYSTICK_HAT_LEFT,
      JOYSTICK_HAT_LEFT,
      0,
  };
  for (const unsigned char hat : directions) {
    LunaTest::SetVirtualJoystickHat(id, hat);
    frame();
    ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
    EXPECT_EQ(int{data.hat}, int{hat});
    // The hat moves neither the stick nor any button.
    EXPECT_EQ(data.x, 0);
    EXPECT_EQ(data.y, 0);
    for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i) EXPECT_EQ(data.button[i], 0) << i + 1;
  }
  LunaTest::DetachVirtualJoystick(id);
}

TEST_F(VirtualJoystickTest, AGameControllersDpadIsTheDirectionalPadAndStartIsButtonEight) {
  const long id = LunaTest::AttachVirtualJoystick(true);
  ASSERT_GE(id, 0);
  frame();
  JOYSTICKDATA data{};
  // The virtual controller's raw buttons 11 to 14 are its D-pad.
  const unsigned char dpad[] = {JOYSTICK_HAT_UP, JOYSTICK_HAT_DOWN, JOYSTICK_HAT_LEFT,
                                JOYSTICK_HAT_RIGHT};
  for (int i = 0; i < 4; ++i) {
    LunaTest::SetVirtualJoystickButton(id, 11 + i, true);
    frame();
    ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
    EXPECT_EQ(int{data.hat}, int{dpad[i]}) << "D-pad button " << i;
    LunaTest::SetVirtualJoystickButton(id, 11 + i, false);
  }
  // Buttons 11 and 14 are up and right; held together they must join into one diagonal, as a hat's
  // would.
  LunaTest::SetVirtualJoystickButton(id, 11, true);
  LunaTest::SetVirtualJoystickButton(id, 14, true);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(int{data.hat}, JOYSTICK_HAT_UP | JOYSTICK_HAT_RIGHT);
  LunaTest::SetVirtualJoystickButton(id, 11, false);
  LunaTest::SetVirtualJoystickButton(id, 14, false);
  // Its raw button 6 is START.
  LunaTest::SetVirtualJoystickButton(id, 6, true);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(int{data.hat}, 0);
  // Raw button 6 must arrive as button[7], the eighth counted from one; passing raw numbers
  // straight through would set button[6] instead.
  for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i)
    EXPECT_EQ(data.button[i] != 0, i == 7) << "button " << i + 1;
  LunaTest::DetachVirtualJoystick(id);
}

TEST_F(VirtualJoystickTest, UnpluggingTheFirstOfTwoMakesTheSecondJoystickZero) {
  const long first = LunaTest::AttachVirtualJoystick(false);
  const long second = LunaTest::AttachVirtualJoystick(true);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // The two axis values differ so that each reading tells which device answered.
  LunaTest::SetVirtualJoystickAxis(first, 0, 111);
  LunaTest::SetVirtualJoystickAxis(second, 0, 222);
  frame();
  JOYSTICKDATA data{};
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, 111);
  ASSERT_TRUE(LunaInput::GetJoystickData(1, &data));
  EXPECT_EQ(data.x, 222);
  // Detaching shifts the device indices; the second must still be found.
  LunaTest::DetachVirtualJoystick(first);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, 222);
  // The list closes up: the second device has moved to 0 and leaves nothing behind at 1.
  EXPECT_FALSE(LunaInput::GetJoystickData(1, &data));
  // The id from attaching still reaches the device although its joystick number has changed from 1
  // to 0.
  LunaTest::SetVirtualJoystickAxis(second, 0, -333);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, -333);
  LunaTest::DetachVirtualJoystick(second);
  frame();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, &data));
  // The ids of unplugged devices reach nothing: a joystick plugged in
  // afterwards keeps its own axis and stays plugged in.
  const long third = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(third, 0);
  LunaTest::SetVirtualJoystickAxis(third, 0, 444);
  frame();
  // Were an old id taken for a position in the list, this 1 could replace the 444 of the third
  // joystick.
  LunaTest::SetVirtualJoystickAxis(first, 0, 1);
  LunaTest::SetVirtualJoystickAxis(second, 0, 1);
  LunaTest::DetachVirtualJoystick(first);
  LunaTest::DetachVirtualJoystick(second);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, &data));
  EXPECT_EQ(data.x, 444);
  EXPECT_FALSE(LunaInput::GetJoystickData(1, &data));
  LunaTest::DetachVirtualJoystick(third);
}

TEST_F(VirtualJoystickTest, InjectionHidesARealJoystick) {
  const long id = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(id, 0);
  frame();
  ASSERT_TRUE(LunaInput::GetJoystickData(0, nullptr));
  LunaTest::InjectInput(true);
  // With no injected joystick set, the false below shows that the attached device is hidden and
  // not just replaced.
  LunaTest::ClearInput();
  frame();
  EXPECT_FALSE(LunaInput::GetJoystickData(0, nullptr));
  // The device stayed attached all along, so it is readable again without being plugged in anew.
  LunaTest::InjectInput(false);
  frame();
  EXPECT_TRUE(LunaInput::GetJoystickData(0, nullptr));
  LunaTest::DetachVirtualJoystick(id);
}

TEST(VirtualJoystickWithoutStart, CannotBeAttached) {
  // No fixture starts the layer here. The -1 is the failure value that the other tests rule out by
  // asking for an id of at least 0.
  EXPECT_EQ(LunaTest::AttachVirtualJoystick(false), -1);
}

}  // namespace
