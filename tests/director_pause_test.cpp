// The player's pause, driven through the real frame loop with keys and
// virtual pads as the window would deliver them: P and the pad's Start
// pause and resume play, a pad pulled out or the focus lost in play holds
// the game under the same PAUSED mark, Escape still quits, and the title
// is left alone.
#include <functional>
#include <vector>

#include "director_harness.h"

namespace {

constexpr long KEY_P = 'P';
// The pad's Start: index 7 of a plain joystick's buttons; on a game
// controller SDL's own START, raw button 6 of a virtual one.
constexpr int JOYSTICK_START = 7;
constexpr int CONTROLLER_START = 6;

// Where the mark lies in the 640x480 picture: a 256x80 box in the middle,
// framed in cyan, the P of PAUSED its first letter.
constexpr int MARK_LEFT = 192;
constexpr int MARK_TOP = 200;
constexpr unsigned long MARK_FRAME = 0xFF40E0FF;
constexpr unsigned long MARK_BOX = 0xFF081030;
constexpr unsigned long MARK_LETTER = 0xFFFFFFFF;
// A point of the panel, far from the mark and from anything that moves.
constexpr int PANEL_X = 620;
constexpr int PANEL_Y = 460;

struct Picture {
  std::vector<unsigned long> argb;
  int width = 0;
  int height = 0;
  unsigned long at(int x, int y) const {
    return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

Picture read_picture() {
  Picture p;
  EXPECT_TRUE(LunaTest::ReadPixels(p.argb, p.width, p.height));
  return p;
}

bool shows_mark(const Picture& p) {
  return p.at(MARK_LEFT + 1, MARK_TOP + 1) == MARK_FRAME &&
         p.at(MARK_LEFT + 8, MARK_TOP + 8) == MARK_BOX &&
         p.at(MARK_LEFT + 24, MARK_TOP + 23) == MARK_LETTER;
}

class PauseTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    start_game();
    frames(3);
  }

  void TearDown() override {
    LunaTest::SetHoldHook({});
    LunaTest::SetFocusLost(false);
    DirectorTest::TearDown();
  }

  // What each wait of the coming hold does, by its number; a hold that
  // outlasts the script is ended with Escape, so no test can hang.
  void script_hold(std::vector<std::function<void()>> steps) {
    script = std::move(steps);
    waits = 0;
    LunaTest::SetHoldHook([this](long wait) {
      waits = wait + 1;
      if (static_cast<std::size_t>(wait) < script.size()) {
        script[static_cast<std::size_t>(wait)]();
      } else {
        ADD_FAILURE() << "the hold did not end";
        LunaTest::PushKey(VK_ESCAPE);
      }
    });
  }

  // The counters that move in every frame of play.
  struct Clocks {
    int32_t bonus_ship_timer;
    int32_t convoy_steps;
    bool operator==(const Clocks& o) const {
      return bonus_ship_timer == o.bonus_ship_timer && convoy_steps == o.convoy_steps;
    }
  };
  Clocks clocks() const { return Clocks{director.bonus_ship_timer, director.convoy->step_count}; }

  // Inside the hold: no frame has run since `before`, and the mark is up.
  std::function<void()> expect_held_with_mark(const Clocks& before) {
    return [this, before] {
      EXPECT_EQ(clocks(), before);
      EXPECT_TRUE(shows_mark(read_picture()));
    };
  }

  std::vector<std::function<void()>> script;
  long waits = 0;
};

TEST_F(PauseTest, PPausesPlayUntilPressedAgain) {
  const Clocks before = clocks();
  const Picture playing = read_picture();
  EXPECT_FALSE(shows_mark(playing));
  LunaTest::PushKey(KEY_P);
  script_hold({
      expect_held_with_mark(before),
      // Waits that bring nothing keep holding; the picture stays.
      expect_held_with_mark(before),
      [&playing] {
        EXPECT_TRUE(Luna::IsPaused());
        const Picture held = read_picture();
        EXPECT_TRUE(shows_mark(held));
        EXPECT_EQ(held.at(PANEL_X, PANEL_Y), playing.at(PANEL_X, PANEL_Y));
        LunaTest::PushKey(KEY_P);
      },
  });
  frame_alone();
  EXPECT_EQ(waits, 3);
  EXPECT_FALSE(Luna::IsPaused());
  // The frame after the pause is the next frame of play, and its picture
  // has no mark.
  EXPECT_EQ(director.scene, SCENE_PLAY);
  EXPECT_EQ(director.convoy->step_count, before.convoy_steps + 1);
  EXPECT_FALSE(shows_mark(read_picture()));
  frame();
  EXPECT_EQ(director.convoy->step_count, before.convoy_steps + 2);
}

TEST_F(PauseTest, HeldPictureIsShownOnceAndAgainOnEachExpose) {
  const long before = LunaTest::Presents();
  LunaTest::PushKey(KEY_P);
  script_hold({
      [before] {
        EXPECT_EQ(LunaTest::Presents(), before + 1);
        LunaTest::PushWindowExposed();
      },
      [before] {
        EXPECT_EQ(LunaTest::Presents(), before + 2);
        EXPECT_TRUE(shows_mark(read_picture()));
      },
      [before] {
        EXPECT_EQ(LunaTest::Presents(), before + 2);
        LunaTest::PushKey(KEY_P);
      },
  });
  frame();
  EXPECT_EQ(waits, 3);
}

TEST_F(PauseTest, EscapeWhilePausedQuitsAtOnce) {
  const Clocks before = clocks();
  LunaTest::PushKey(KEY_P);
  script_hold({
      expect_held_with_mark(before),
      [] { LunaTest::PushKey(VK_ESCAPE); },
  });
  EXPECT_FALSE(RunFrame(basic, director));
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(clocks(), before);
}

TEST_F(PauseTest, LostFocusInPlayShowsTheMarkAndRegainedFocusEndsOnlyThatHold) {
  const Clocks before = clocks();
  LunaTest::SetFocusLost(true);
  script_hold({
      expect_held_with_mark(before),
      [] { LunaTest::SetFocusLost(false); },
  });
  frame();
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(director.convoy->step_count, before.convoy_steps + 1);

  // A player's pause outlasts a focus lost and regained meanwhile.
  const Clocks paused = clocks();
  LunaTest::PushKey(KEY_P);
  script_hold({
      [] { LunaTest::SetFocusLost(true); },
      expect_held_with_mark(paused),
      [] { LunaTest::SetFocusLost(false); },
      [paused, this] {
        EXPECT_TRUE(Luna::IsPaused());
        EXPECT_EQ(clocks(), paused);
        LunaTest::PushKey(KEY_P);
      },
  });
  frame();
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(director.convoy->step_count, paused.convoy_steps + 1);
}

struct PadCase {
  const char* name;
  bool game_controller;
  int start_button;
};

void PrintTo(const PadCase& c, std::ostream* os) {
  *os << c.name;
}

class PadPause : public PauseTest, public ::testing::WithParamInterface<PadCase> {
 protected:
  void press(long pad, int button) {
    LunaTest::SetVirtualJoystickButton(pad, button, true);
    frame();
    LunaTest::SetVirtualJoystickButton(pad, button, false);
  }
};

TEST_P(PadPause, StartPausesAndResumesAndPullingThePadOutPauses) {
  const PadCase& c = GetParam();
  const long pad = LunaTest::AttachVirtualJoystick(c.game_controller);
  ASSERT_GE(pad, 0);
  frame();

  // Start pressed in play: the next pump holds; pressed again, play goes on.
  const Clocks before = clocks();
  LunaTest::SetVirtualJoystickButton(pad, c.start_button, true);
  script_hold({
      expect_held_with_mark(before),
      [&] { LunaTest::SetVirtualJoystickButton(pad, c.start_button, false); },
      [&] { LunaTest::SetVirtualJoystickButton(pad, c.start_button, true); },
  });
  frame();
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(director.convoy->step_count, before.convoy_steps + 1);
  LunaTest::SetVirtualJoystickButton(pad, c.start_button, false);
  frame();

  // Pulled out in play: held under the mark until P.
  const Clocks pulled = clocks();
  LunaTest::DetachVirtualJoystick(pad);
  script_hold({
      expect_held_with_mark(pulled),
      [] { LunaTest::PushKey(KEY_P); },
  });
  frame();
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(director.convoy->step_count, pulled.convoy_steps + 1);
  EXPECT_EQ(director.scene, SCENE_PLAY);
}

INSTANTIATE_TEST_SUITE_P(BothKindsOfPad, PadPause,
                         ::testing::Values(PadCase{"PlainJoystick", false, JOYSTICK_START},
                                           PadCase{"GameController", true, CONTROLLER_START}),
                         [](const ::testing::TestParamInfo<PadCase>& test) {
                           return std::string(test.param.name);
                         });

// The title is not play: P does nothing there, a lost focus holds without
// the mark, and a pad pulled out does not pause.
TEST_F(DirectorTest, TitleIsNotPausedByPFocusOrPad) {
  const long pad = LunaTest::AttachVirtualJoystick(false);
  ASSERT_GE(pad, 0);
  while (director.scene != SCENE_TITLE || director.title->state != TitleManage::TITLE_WAITING) {
    frame();
  }
  long waits = 0;
  LunaTest::SetHoldHook([&waits](long) {
    ++waits;
    LunaTest::PushKey(VK_ESCAPE);
  });
  LunaTest::PushKey(KEY_P);
  frame();
  LunaTest::DetachVirtualJoystick(pad);
  frame();
  EXPECT_EQ(waits, 0);
  EXPECT_FALSE(Luna::IsPaused());
  EXPECT_EQ(director.scene, SCENE_TITLE);

  LunaTest::SetHoldHook([&waits](long) {
    ++waits;
    EXPECT_FALSE(shows_mark(read_picture()));
    LunaTest::SetFocusLost(false);
  });
  LunaTest::SetFocusLost(true);
  frame();
  EXPECT_EQ(waits, 1);
  LunaTest::SetHoldHook({});

  // The title goes on to start a game as ever.
  tap_fire();
  while (director.scene == SCENE_TITLE) frame();
  EXPECT_EQ(director.scene, SCENE_GAME_START);
}

}  // namespace
