// The game's own frames, left as the frame before painted them wherever
// they paint the same, must show what a whole repaint of each shows: a
// stretch of real play (the title, a game started, the ship swaying and
// firing while the background's overlay fades in and the panel's figures
// change) played twice from the same seed and keys, once each way, and
// compared frame by frame.
#include <cstdint>
#include <vector>

#include "director_harness.h"

namespace {

constexpr int PLAY_FRAMES = 400;

std::uint64_t hash_of(const std::vector<unsigned long>& words) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const unsigned long w : words)
    hash = (hash ^ static_cast<std::uint64_t>(w)) * 1099511628211ULL;
  return hash;
}

class GameFrameReuseTest : public DirectorTest {
 protected:
  struct Played {
    std::vector<std::uint64_t> frames;  // a hash of each frame's window
    int partly_sent = 0;                // frames whose present left some of it unsent
  };

  void show_frame(Played& played) {
    frame();
    std::vector<unsigned long> window;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(LunaTest::ReadWindow(window, width, height));
    played.frames.push_back(hash_of(window));
    std::vector<tagRECT> sent;
    ASSERT_TRUE(LunaTest::LastPresentedAreas(sent));
    long pixels = 0;
    for (const tagRECT& r : sent)
      pixels += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    if (pixels < static_cast<long>(width) * height) ++played.partly_sent;
  }

  // From the start of the title into play, keys held and tapped by a fixed
  // plan: left and right by turns, a shot every few frames.
  Played play() {
    Played played;
    start_game();
    for (int i = 0; i < PLAY_FRAMES; ++i) {
      hold(DIK_LEFT, i / 40 % 2 == 0);
      hold(DIK_RIGHT, i / 40 % 2 == 1);
      hold(DIK_Z, i % 6 < 2);
      show_frame(played);
    }
    return played;
  }
};

TEST_F(GameFrameReuseTest, PlayShowsWhatWholeRepaintsShow) {
  const Played reused = play();
  TearDown();
  SetUp();
  LunaTest::RepaintWholeFrames(true);
  const Played whole = play();
  ASSERT_EQ(reused.frames.size(), whole.frames.size());
  for (std::size_t i = 0; i < whole.frames.size(); ++i)
    ASSERT_EQ(reused.frames[i], whole.frames[i]) << "frame " << i << " of play differs";
  // Not a vacuous match: the panel was left as it was in most frames.
  EXPECT_GT(reused.partly_sent, PLAY_FRAMES / 2);
  EXPECT_EQ(whole.partly_sent, 0);
}

}  // namespace
