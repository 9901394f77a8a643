// The game's own frames, left as the frame before painted them wherever
// they paint the same, must show what a whole repaint of each shows: a
// stretch of real play (the title, a game started, the ship swaying and
// firing while the background's overlay fades in and the panel's figures
// change) played twice from the same seed and keys, once each way, and
// compared frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "director_harness.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "presentation/titlemanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"

namespace {

constexpr int PLAY_FRAMES = 400;
constexpr unsigned long SEED = 20240611;

std::uint64_t hash_of(const std::vector<unsigned long>& words) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const unsigned long w : words)
    hash = (hash ^ static_cast<std::uint64_t>(w)) * 1099511628211ULL;
  return hash;
}

struct Played {
  std::vector<std::uint64_t> frames;  // a hash of each frame's window
  int partly_sent = 0;                // frames whose present left some of it unsent
};

// One frame of the program's loop, and what the window then showed.
void show_frame(BasicSystem& basic, GameDirector& director, Played& played) {
  ASSERT_TRUE(RunFrame(basic, director));
  std::vector<unsigned long> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(LunaTest::ReadWindow(window, width, height));
  played.frames.push_back(hash_of(window));
  std::vector<tagRECT> sent;
  ASSERT_TRUE(LunaTest::LastPresentedAreas(sent));
  long pixels = 0;
  for (const tagRECT& r : sent) pixels += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  if (pixels < static_cast<long>(width) * height) ++played.partly_sent;
}

// From the start of the title into play, keys held and tapped by a fixed
// plan: left and right by turns, a shot every few frames.
void play(bool whole_frames, Played& played) {
  ASSERT_TRUE(LunaTest::Boot());
  ASSERT_TRUE(Luna::Start());
  LunaTest::SetPacing(false);
  LunaTest::InjectInput(true);
  LunaTest::ClearInput();
  LunaTest::RepaintWholeFrames(whole_frames);
  BasicSystem basic;
  GameDirector director;
  SetUpGame(basic, director, SEED);
  while (director.scene != SCENE_TITLE || director.title->state != TitleManage::TITLE_WAITING)
    ASSERT_TRUE(RunFrame(basic, director));
  LunaTest::SetKey(DIK_Z, true);
  ASSERT_TRUE(RunFrame(basic, director));
  LunaTest::SetKey(DIK_Z, false);
  while (director.scene != SCENE_PLAY) ASSERT_TRUE(RunFrame(basic, director));
  for (int i = 0; i < PLAY_FRAMES; ++i) {
    LunaTest::SetKey(DIK_LEFT, i / 40 % 2 == 0);
    LunaTest::SetKey(DIK_RIGHT, i / 40 % 2 == 1);
    LunaTest::SetKey(DIK_Z, i % 6 < 2);
    show_frame(basic, director, played);
  }
  end_headless_game(basic);
}

TEST(GameFrameReuseTest, PlayShowsWhatWholeRepaintsShow) {
  Played reused;
  play(false, reused);
  Played whole;
  play(true, whole);
  ASSERT_EQ(reused.frames.size(), static_cast<std::size_t>(PLAY_FRAMES));
  ASSERT_EQ(reused.frames.size(), whole.frames.size());
  for (std::size_t i = 0; i < whole.frames.size(); ++i)
    ASSERT_EQ(reused.frames[i], whole.frames[i]) << "frame " << i << " of play differs";
  // Not a vacuous match: the panel was left as it was in most frames.
  EXPECT_GT(reused.partly_sent, PLAY_FRAMES / 2);
  EXPECT_EQ(whole.partly_sent, 0);
}

}  // namespace
