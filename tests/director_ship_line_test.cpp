// The convoy marching down to the ship's line ends the game as a bullet hit
// does: a few survivors of a formation that no shot thins out any more are
// left to march, with the ship out of the bullets' reach.
#include <algorithm>
#include <vector>

#include "director_harness.h"

namespace {

struct Survivors {
  const char* name;
  int stage;
  std::vector<int> enemies;
};

void PrintTo(const Survivors& s, std::ostream* os) {
  *os << s.name;
}

class ShipLine : public DirectorTest, public ::testing::WithParamInterface<Survivors> {
 protected:
  // Thousands of frames whose pictures nobody looks at.
  ShipLine() { draws = false; }

  // Clears stages the way play does, by emptying the formation, until the
  // game stands at `stage`.
  void advance_to_stage(int stage) {
    while (director.stage < stage) {
      for (EnemyObject& e : director.convoy->enemies) remove(e);
      frame();
      ASSERT_EQ(director.scene, SCENE_PLAY);
    }
  }

  void keep_only(const std::vector<int>& survivors) {
    for (int i = 0; i < FORMATION; ++i) {
      if (std::find(survivors.begin(), survivors.end(), i) == survivors.end())
        remove(director.convoy->enemies[i]);
    }
  }

  static void remove(EnemyObject& e) {
    e.active = 0;
    e.visible = 0;
    e.hit_enable = 0;
  }

  float lowest_enemy() const {
    float lowest = -1.0f;
    for (const EnemyObject& e : director.convoy->enemies) {
      if (e.active == 1) lowest = std::max(lowest, e.y);
    }
    return lowest;
  }

  // The index of the first recorded event of `file` of this kind, or -1.
  static int first_event(const std::string& file, LunaTest::SoundEvent::Kind kind) {
    const auto& events = LunaTest::Sounds();
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].kind == kind && events[i].file == file) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_P(ShipLine, SurvivorsReachingTheShipEndTheGameWithItsPauseAndHighScore) {
  const Survivors& c = GetParam();
  constexpr int EARLIER_HIGH_SCORE = 100;
  constexpr int LONGEST_PLAY = 40000;
  start_game();
  advance_to_stage(c.stage);
  ASSERT_EQ(director.stage, c.stage);
  keep_only(c.enemies);
  make_bullets_miss();
  director.high_score = EARLIER_HIGH_SCORE;

  int played = 0;
  while (director.scene == SCENE_PLAY && played < LONGEST_PLAY) {
    // The bonus ship's music is playing as the convoy closes in, so that
    // the last frame shows the music stopped before the ship's sound.
    if (lowest_enemy() >= SHIP_LINE_Y - 24.0f && basic.music_playing == 0)
      basic.PlayMusic(BGM_BONUS_SHIP);
    frame_alone();
    ++played;
    if (director.scene == SCENE_PLAY) {
      // No play frame ever begins with an enemy at or past the line.
      ASSERT_LT(lowest_enemy(), SHIP_LINE_Y) << "after play frame " << played;
    }
  }
  ASSERT_EQ(director.scene, SCENE_GAME_OVER) << "still in play after " << played << " frames";
  EXPECT_EQ(director.stage, c.stage);
  EXPECT_EQ(director.convoy->GetRestEnemy(), static_cast<int>(c.enemies.size()));
  // The frame that ended play is the one whose march step reached the line.
  EXPECT_GE(lowest_enemy(), SHIP_LINE_Y);
  EXPECT_LT(lowest_enemy(), SHIP_LINE_Y + 8.0f);
  // The same sounds as a bullet hit, in the same order.
  EXPECT_EQ(stops_of(music()), 1);
  EXPECT_EQ(plays_of(effect(SE_MYSHIPHIT)), 1);
  EXPECT_LT(first_event(music(), LunaTest::SoundEvent::STOP),
            first_event(effect(SE_MYSHIPHIT), LunaTest::SoundEvent::PLAY));
  EXPECT_EQ(basic.music_playing, 0);

  // The grazes of the long march beat the earlier high score, which is
  // replaced only on the last frame of the 90-frame pause.
  const int final_score = director.score;
  ASSERT_GT(final_score, EARLIER_HIGH_SCORE);
  EXPECT_EQ(director.game_over_count, GAME_OVER_FRAMES);
  int paused = 0;
  while (director.scene == SCENE_GAME_OVER) {
    EXPECT_EQ(director.high_score, EARLIER_HIGH_SCORE);
    frame();
    ++paused;
  }
  EXPECT_EQ(paused, GAME_OVER_FRAMES);
  EXPECT_EQ(director.scene, SCENE_TITLE_INIT);
  EXPECT_EQ(director.high_score, final_score);
}

TEST_F(DirectorTest, AnEnemyJustAboveTheShipsLineCanStillBeShot) {
  start_game();
  frame();
  EnemyObject& last = director.convoy->enemies[0];
  for (int i = 1; i < FORMATION; ++i) director.convoy->enemies[i].active = 0;
  // Marching sideways, it takes its step in the frame of the shot.
  director.convoy->march_state = ConvoyManage::MARCH_RIGHT;
  last.x = director.my_ship->x;
  last.y = SHIP_LINE_Y - 1.0f;
  tap_fire();
  EXPECT_EQ(plays_of(effect(SE_ENEMYHIT)), 1);
  EXPECT_EQ(director.score, last.GetScore());
  EXPECT_EQ(director.scene, SCENE_PLAY);
  // It explodes where it stands, and the stage is cleared.
  while (director.stage == 1 && director.scene == SCENE_PLAY) frame();
  EXPECT_EQ(director.stage, 2);
  EXPECT_EQ(director.scene, SCENE_PLAY);
}

// Enemy i stands in row i / 10 (row 0 in front) and column i % 10.
INSTANTIATE_TEST_SUITE_P(Convoy, ShipLine,
                         ::testing::Values(Survivors{"OneFrontEnemyAtStage1", 1, {4}},
                                           Survivors{"OneInTheMiddleAtStage5", 5, {15}},
                                           Survivors{"BackRowPairAtStage5", 5, {31, 38}}),
                         [](const ::testing::TestParamInfo<Survivors>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
