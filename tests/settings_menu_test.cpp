// The settings menu, driven through the real frame loop with keys and
// virtual pads as the window delivers them: opened from the pause and from
// the title, moved through and changed, every change in force and in the
// settings file at once, no game frame while it is open, and Escape
// closing the menu rather than the game.

#include <cstdlib>
#include <functional>
#include <vector>

#include "director_harness.h"
#include "settings/key_names.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

namespace {

constexpr long KEY_P_VIRTUAL = 'P';
constexpr long VK_F2 = 0x71;
constexpr long VK_LEFT = 0x25;
constexpr long VK_UP = 0x26;
constexpr long VK_RIGHT = 0x27;
constexpr long VK_DOWN = 0x28;
constexpr long VK_RETURN = 0x0D;

// The menu's rows, top to bottom.
enum Row {
  MUSIC,
  EFFECTS,
  MUTE,
  FIRE,
  SCALE,
  FULLSCREEN,
  KEEP,
  KEY_LEFT_ROW,
  KEY_RIGHT_ROW,
  KEY_FIRE_ROW,
  KEY_PAUSE_ROW,
  BUTTON_LEFT_ROW,
  BUTTON_RIGHT_ROW,
  BUTTON_FIRE_ROW,
  BUTTON_PAUSE_ROW,
  RESET,
  DONE,
  ROWS
};

// The menu's box is framed in cyan, 520 pixels wide, in the middle.
constexpr int MENU_FRAME_X = 61;
constexpr int MENU_FRAME_Y = 240;
constexpr unsigned long MENU_FRAME = 0xFF40E0FF;

bool shows_menu() {
  std::vector<unsigned long> argb;
  int width = 0;
  int height = 0;
  if (!LunaTest::ReadPixels(argb, width, height)) return false;
  return argb[static_cast<std::size_t>(MENU_FRAME_Y * width + MENU_FRAME_X)] == MENU_FRAME;
}

class SettingsMenuTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    had_config_home = old != nullptr;
    if (had_config_home) old_config_home = old;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    Luna::LoadPlayerSettings(false);
  }

  void TearDown() override {
    LunaTest::SetHoldHook({});
    if (had_config_home) {
      setenv("XDG_CONFIG_HOME", old_config_home.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    DirectorTest::TearDown();
  }

  // Each wait of the coming hold does the next step; one that outlasts
  // the script ends the program, so that no test can hang.
  void script_hold(std::vector<std::function<void()>> steps) {
    script = std::move(steps);
    waits = 0;
    LunaTest::SetHoldHook([this](long wait) {
      waits = wait + 1;
      if (static_cast<std::size_t>(wait) < script.size()) {
        script[static_cast<std::size_t>(wait)]();
      } else {
        ADD_FAILURE() << "the hold did not end";
        Luna::Exit();
      }
    });
  }

  // Keys pressed in the hold, one wait each.
  static std::vector<std::function<void()>> keys(std::initializer_list<long> pressed) {
    std::vector<std::function<void()>> steps;
    for (long key : pressed) steps.emplace_back([key] { LunaTest::PushKey(key); });
    return steps;
  }

  PlayerSettings saved() const {
    SettingsStore store(folder.At("velquor/settings.ini"));
    std::string line;
    const PlayerSettings settings = store.Load(line);
    EXPECT_EQ(line, "");
    return settings;
  }

  void play() {
    start_game();
    frames(3);
  }

  TempFolder folder;
  std::string old_config_home;
  bool had_config_home = false;
  std::vector<std::function<void()>> script;
  long waits = 0;
};

TEST_F(SettingsMenuTest, KeysChangeEverySettingFromThePauseAndEachIsSavedAtOnce) {
  play();
  const int32_t steps = director.convoy->step_count;
  LunaTest::PushKey(KEY_P_VIRTUAL);
  std::vector<std::function<void()>> steps_in_hold = keys({VK_F2});
  steps_in_hold.emplace_back([] {
    EXPECT_TRUE(shows_menu());
    LunaTest::PushKey(VK_LEFT);
  });
  for (auto& step : keys({VK_LEFT, VK_DOWN, VK_LEFT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN, VK_DOWN,
                          VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT, VK_DOWN, VK_RETURN, 'A'}))
    steps_in_hold.push_back(step);
  steps_in_hold.emplace_back([this] {
    // Every change so far is in the file already.
    const PlayerSettings now = saved();
    EXPECT_EQ(now.music_volume, 8);
    EXPECT_EQ(now.keys[CONTROL_LEFT], KeyNamed("A"));
    LunaTest::PushKey(VK_ESCAPE);
  });
  steps_in_hold.emplace_back([this, steps] {
    // Escape closed the menu; the pause goes on, and no frame ran.
    EXPECT_TRUE(Luna::IsPaused());
    EXPECT_FALSE(shows_menu());
    EXPECT_EQ(director.convoy->step_count, steps);
    LunaTest::PushKey(KEY_P_VIRTUAL);
  });
  script_hold(steps_in_hold);
  frame();
  EXPECT_EQ(director.convoy->step_count, steps + 1);

  PlayerSettings expected;
  expected.music_volume = 8;
  expected.effects_volume = 9;
  expected.mute = true;
  expected.hold_to_fire = true;
  expected.window_scale = 2;
  expected.keep_high_score = true;
  expected.keys[CONTROL_LEFT] = KeyNamed("A");
  EXPECT_EQ(Luna::GetPlayerSettings(), expected);
  EXPECT_EQ(saved(), expected);
}

TEST_F(SettingsMenuTest, ABoundKeyMovesTheShipAndTheOldOneNoLonger) {
  play();
  PlayerSettings settings = Luna::GetPlayerSettings();
  LunaTest::PushKey(KEY_P_VIRTUAL);
  std::vector<std::function<void()>> steps = keys({VK_F2});
  for (int i = 0; i < KEY_RIGHT_ROW; ++i) steps.push_back([] { LunaTest::PushKey(VK_DOWN); });
  for (auto& step : keys({VK_RETURN, 'L', VK_RETURN, 'P', VK_ESCAPE, KEY_P_VIRTUAL}))
    steps.push_back(step);
  script_hold(steps);
  frame();
  settings.keys[CONTROL_RIGHT] = KeyNamed("L");
  EXPECT_EQ(Luna::GetPlayerSettings(), settings) << "P is the pause's, and was refused";

  LunaTest::InjectInput(true);
  const float start = director.my_ship->x;
  LunaTest::SetKey(KeyNamed("L"), true);
  frames(5);
  EXPECT_GT(director.my_ship->x, start);
  LunaTest::SetKey(KeyNamed("L"), false);
  const float moved = director.my_ship->x;
  LunaTest::SetKey(KeyNamed("Right"), true);
  frames(5);
  EXPECT_EQ(director.my_ship->x, moved);
}

TEST_F(SettingsMenuTest, TheTitleOffersTheMenuAndNoFrameRunsWhileItIsOpen) {
  while (director.scene != SCENE_TITLE) frame();
  frame();
  const int32_t timer = director.title->timer;
  LunaTest::PushKey(VK_F2);
  script_hold({
      [this, timer] {
        EXPECT_TRUE(shows_menu());
        EXPECT_EQ(director.title->timer, timer);
        LunaTest::PushKey(VK_DOWN);
      },
      [] { LunaTest::PushKey(VK_UP); },
      [] { LunaTest::PushKey(VK_LEFT); },
      [] { LunaTest::PushKey(VK_F2); },
  });
  frame();
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(director.scene, SCENE_TITLE);
  EXPECT_EQ(Luna::GetPlayerSettings().music_volume, 9);
}

TEST_F(SettingsMenuTest, F2InPlayWithoutAPauseDoesNothing) {
  play();
  const int32_t steps = director.convoy->step_count;
  LunaTest::PushKey(VK_F2);
  frame();
  EXPECT_EQ(director.convoy->step_count, steps + 1);
}

TEST_F(SettingsMenuTest, MMutesAndUnmutesAtAnyTimeAndIsSaved) {
  play();
  LunaTest::PushKey('M');
  frame();
  EXPECT_TRUE(Luna::GetPlayerSettings().mute);
  EXPECT_TRUE(saved().mute);
  LunaTest::PushKey('M');
  frame();
  EXPECT_FALSE(Luna::GetPlayerSettings().mute);
  EXPECT_FALSE(saved().mute);
}

struct PadCase {
  const char* name;
  bool game_controller;
  int start, back, south;
};

void PrintTo(const PadCase& c, std::ostream* os) {
  *os << c.name;
}

class PadMenu : public SettingsMenuTest, public ::testing::WithParamInterface<PadCase> {
 protected:
  // A press and its release, one wait each.
  static void press(std::vector<std::function<void()>>& steps, long pad, int button) {
    steps.emplace_back([pad, button] { LunaTest::SetVirtualJoystickButton(pad, button, true); });
    steps.emplace_back([pad, button] { LunaTest::SetVirtualJoystickButton(pad, button, false); });
  }
  // Down or right on the D-pad: the hat of a plain joystick, the D-pad
  // buttons of a game controller.
  static void way(std::vector<std::function<void()>>& steps, long pad, bool controller,
                  unsigned char hat, int controller_button) {
    if (controller) {
      press(steps, pad, controller_button);
      return;
    }
    steps.emplace_back([pad, hat] { LunaTest::SetVirtualJoystickHat(pad, hat); });
    steps.emplace_back([pad] { LunaTest::SetVirtualJoystickHat(pad, 0); });
  }
};

TEST_P(PadMenu, ThePadOpensMovesChangesBindsAndClosesTheMenu) {
  const PadCase& c = GetParam();
  const long pad = LunaTest::AttachVirtualJoystick(c.game_controller);
  ASSERT_GE(pad, 0);
  play();
  // SDL's hat bits and its virtual controller's D-pad buttons.
  constexpr unsigned char HAT_DOWN = 0x04;
  constexpr unsigned char HAT_RIGHT = 0x02;
  constexpr int DPAD_DOWN = 12;
  constexpr int DPAD_RIGHT = 14;
  std::vector<std::function<void()>> steps;
  steps.emplace_back([] {});
  press(steps, pad, c.back);
  way(steps, pad, c.game_controller, HAT_DOWN, DPAD_DOWN);
  way(steps, pad, c.game_controller, HAT_RIGHT, DPAD_RIGHT);  // effects stay at 10
  for (int i = EFFECTS; i < BUTTON_LEFT_ROW; ++i)
    way(steps, pad, c.game_controller, HAT_DOWN, DPAD_DOWN);
  press(steps, pad, c.south);  // bind button left...
  press(steps, pad, 2);        // ...to button 3
  press(steps, pad, c.back);
  press(steps, pad, c.start);
  LunaTest::SetVirtualJoystickButton(pad, c.start, true);
  steps.front() = [pad, &c] { LunaTest::SetVirtualJoystickButton(pad, c.start, false); };
  script_hold(steps);
  frame();
  EXPECT_FALSE(Luna::IsPaused());
  PlayerSettings expected;
  expected.buttons[CONTROL_LEFT] = 2;
  EXPECT_EQ(Luna::GetPlayerSettings(), expected);
  EXPECT_EQ(saved(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothKindsOfPad, PadMenu,
                         ::testing::Values(PadCase{"PlainJoystick", false, 7, 6, 0},
                                           PadCase{"GameController", true, 6, 4, 0}),
                         [](const ::testing::TestParamInfo<PadCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
