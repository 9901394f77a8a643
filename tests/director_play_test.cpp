// One frame of play driven through the library layer: firing, hits,
// grazes, the panel running a frame behind, the bonus ship and the stage
// clear.
#include "director_harness.h"

namespace {

// A director already in play, one play frame run.
class PlayTest : public DirectorTest {
 protected:
  // The base set-up has to come first, since it boots the layer and builds the director that
  // start_game() drives. start_game() returns with the scene at SCENE_PLAY but no play frame run,
  // so the extra frame() leaves every test between two ordinary play frames.
  void SetUp() override {
    DirectorTest::SetUp();
    start_game();
    frame();
  }
};

TEST_F(PlayTest, ShotFiresOnlyOnAFreshPressOfItsButton) {
  // Nothing may stop the shot early or end the game here, because the test needs the shot's whole
  // flight, up to 200 frames.
  make_enemies_unhittable();
  make_ship_untouchable();
  tap_fire();
  EXPECT_EQ(plays_of(effect(SE_MYSHOT)), 1);
  ASSERT_EQ(director.my_shot->busy, 1);

  // Pressing again while the shot flies is lost, silently.
  frame();
  // Taken from the flying shot. A second shot starting again at the ship would give a larger y, so
  // the smaller y after the tap shows the same shot still climbing.
  const float y_before = director.my_shot->y;
  tap_fire();
  EXPECT_EQ(plays_of(effect(SE_MYSHOT)), 0);
  EXPECT_LT(director.my_shot->y, y_before);

  // Held down past the moment the shot is free: no new shot.
  hold(DIK_Z, true);
  // The cap makes a shot that never comes free fail the assertion after the loop instead of
  // hanging the run.
  int frames_run = 0;
  while (director.my_shot->busy == 1 && frames_run < 200) {
    frame_alone();
    EXPECT_EQ(plays_of(effect(SE_MYSHOT)), 0);
    ++frames_run;
  }
  ASSERT_EQ(director.my_shot->busy, 0);
  // Z is still down and the shot is free, so firing on the key's state instead of on its press
  // would show up in these ten frames.
  frames(10);
  EXPECT_EQ(director.my_shot->busy, 0);
  // One frame has to see the key up, or the next tap would count as the old press going on.
  hold(DIK_Z, false);
  frame();
  tap_fire();
  EXPECT_EQ(plays_of(effect(SE_MYSHOT)), 1);
  EXPECT_EQ(director.my_shot->busy, 1);
}

TEST_F(PlayTest, ShotHittingAnEnemyScoresItsPoints) {
  // The shot must already be in flight, because its position is what the enemy is placed by.
  tap_fire();
  // Put a front-row enemy the march has already stepped right above the shot.
  EnemyObject& target = director.convoy->enemies[0];
  const int points = target.GetScore();
  ASSERT_GT(points, 0);
  // The shot moves towards smaller y, so an enemy two pixels above it is met in the coming frame.
  target.x = director.my_shot->x;
  target.y = director.my_shot->y - 2.0f;
  frame_alone();
  EXPECT_EQ(plays_of(effect(SE_ENEMYHIT)), 1);
  EXPECT_EQ(director.score, points);
  EXPECT_EQ(target.hit_enable, 0);
}

TEST_F(PlayTest, PanelShowsScoreAndGrazeOneFrameLate) {
  director.score = 123;
  director.graze = 7;
  frame();
  EXPECT_EQ(panel_score(), 123);
  // The graze in this frame takes the score from 456 to 556 and the count from 7 to 8, while the
  // panel still holds the values from before it, 456 and 7. It catches up in the following frame.
  director.score = 456;
  add_bullet(director.my_ship->x + 4, director.my_ship->y, 1.0f, 1.0f);
  frame();
  EXPECT_EQ(director.score, 556);
  EXPECT_EQ(director.graze, 8);
  EXPECT_EQ(panel_score(), 456);
  EXPECT_EQ(director.panel->graze, 7);
  frame();
  EXPECT_EQ(panel_score(), 556);
  EXPECT_EQ(director.panel->graze, 8);
}

TEST_F(PlayTest, SeveralGrazesInOneFrameGiveOneSoundAndHundredPointsEach) {
  // Bullets the convoy may have fired would spoil the exact counts below, so the list starts out
  // empty.
  director.bullet_manage->Init();
  const float sx = director.my_ship->x;
  const float sy = director.my_ship->y;
  // Ship: hit radius 1, graze radius 4. Bullets: both radii 1, so a bullet
  // 4 pixels away grazes without hitting, and one 20 pixels away does neither.
  add_bullet(sx + 4, sy, 1.0f, 1.0f);
  add_bullet(sx - 4, sy, 1.0f, 1.0f);
  add_bullet(sx, sy - 4, 1.0f, 1.0f);
  // Graze reach is 4 + 1 = 5 and hit reach 1 + 1 = 2, so the three bullets at distance 4 only
  // graze, for 3 x 100 = 300 points, and this one is out of both reaches.
  add_bullet(sx + 20, sy, 1.0f, 1.0f);
  frame_alone();
  EXPECT_EQ(plays_of(effect(SE_GRAZE)), 1);
  EXPECT_EQ(director.graze, 3);
  EXPECT_EQ(director.score, 300);
  EXPECT_EQ(director.scene, SCENE_PLAY);
  // Each bullet grazes once in its life.
  frame_alone();
  EXPECT_EQ(plays_of(effect(SE_GRAZE)), 0);
  EXPECT_EQ(director.graze, 3);
  EXPECT_EQ(director.score, 300);
}

// A timer of t gives t frames without the ship, which then starts in frame t + 1. With 5, frames 1
// to 5 stay empty and silent and the sixth starts both ship and music; with 0 the very next frame
// does.
TEST_F(PlayTest, BonusShipStartsOnTheFrameAfterItsTimerRunsOut) {
  make_ship_untouchable();
  const int timers[] = {0, 1, 5};
  for (int t : timers) {
    SCOPED_TRACE(t);
    // The case before left the ship crossing, so it is put back to rest before the timer is set.
    director.bonus_ship->SetCharactor(1);
    director.bonus_ship_timer = t;
    for (int f = 1; f <= t; ++f) {
      frame_alone();
      EXPECT_FALSE(director.bonus_ship->GetState()) << "frame " << f;
      EXPECT_EQ(plays_of(music()), 0);
    }
    frame_alone();
    EXPECT_TRUE(director.bonus_ship->GetState());
    EXPECT_EQ(plays_of(music()), 1);
    EXPECT_EQ(director.bonus_ship_timer, 0);
    // The worth is drawn in steps of 5000, so only the six values from 5000 to 30000 can pass.
    const int worth = director.bonus_ship->GetScore();
    EXPECT_EQ(worth % 5000, 0);
    EXPECT_GE(worth, 5000);
    EXPECT_LE(worth, 30000);
  }
}

TEST_F(PlayTest, BonusShipCrossingEndStopsMusicAndGivesNothing) {
  make_ship_untouchable();
  director.bonus_ship_timer = 0;
  frame_alone();
  ASSERT_TRUE(director.bonus_ship->GetState());
  const int score = director.score;
  // The cap keeps a crossing that never ends from hanging the test.
  int frames_run = 0;
  while (director.bonus_ship->GetState() && frames_run < 400) {
    frame_alone();
    ++frames_run;
    // Asked again after the frame, because the frame that ends the crossing also sets the timer
    // anew, to 600 to 1200.
    if (director.bonus_ship->GetState()) {
      EXPECT_EQ(director.bonus_ship_timer, 0) << "the timer rests during a crossing";
    }
  }
  ASSERT_FALSE(director.bonus_ship->GetState());
  // frame_alone() clears the sounds first, so this stop belongs to the frame in which the crossing
  // ended.
  EXPECT_EQ(stops_of(music()), 1);
  EXPECT_GE(director.bonus_ship_timer, 600);
  EXPECT_LE(director.bonus_ship_timer, 1200);
  EXPECT_EQ(director.score, score);
  EXPECT_EQ(basic.music_playing, 0);
}

TEST_F(PlayTest, ShootingTheBonusShipScoresItAndStopsItsMusic) {
  make_ship_untouchable();
  make_enemies_unhittable();
  director.bonus_ship_timer = 0;
  frame();
  ASSERT_TRUE(director.bonus_ship->GetState());
  // With the enemies unhittable and the ship out of reach of grazes, this worth is the only thing
  // that can add to the score.
  const int worth = director.bonus_ship->GetScore();
  tap_fire();
  // The shot is moved after the tap's frame, in which the bonus ship has moved too, so the two lie
  // on the same point when the next frame begins.
  director.my_shot->x = director.bonus_ship->x;
  director.my_shot->y = director.bonus_ship->y;
  const int particles_before = director.bullet_manage->count;
  frame_alone();
  EXPECT_FALSE(director.bonus_ship->GetState());
  EXPECT_EQ(director.score, worth);
  EXPECT_EQ(stops_of(music()), 1);
  EXPECT_EQ(plays_of(effect(SE_BONUS_HIT)), 1);
  EXPECT_GE(director.bonus_ship_timer, 600);
  EXPECT_LE(director.bonus_ship_timer, 1200);
  // The explosion outlives the maker that made it.
  EXPECT_GT(director.bullet_manage->count, particles_before);
  frame();
  EXPECT_GT(quads(basic.GetBulletSprite()), 0u);
}

TEST_F(PlayTest, BonusShipEndingItsCrossingCannotBeShotInThatFrame) {
  make_ship_untouchable();
  make_enemies_unhittable();
  // Both cases put the shot right on the ship. With 100 life left it is hit and pays; with 0 the
  // crossing ends first, so there are no points and no hit sound, and the shot flies on. The music
  // stops once either way.
  const struct {
    int life_left;
    bool crossing_ends;
  } cases[] = {{100, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.life_left);
    director.score = 0;
    director.bonus_ship->SetCharactor(1);
    director.bonus_ship_timer = 0;
    frame();
    ASSERT_TRUE(director.bonus_ship->GetState());
    tap_fire();
    // Set after tap_fire(), which runs a frame itself: a life of 0 set before it would end the
    // crossing one frame too early.
    director.bonus_ship->life = c.life_left;
    director.my_shot->x = director.bonus_ship->x;
    director.my_shot->y = director.bonus_ship->y;
    frame_alone();
    EXPECT_FALSE(director.bonus_ship->GetState());
    EXPECT_EQ(director.score, c.crossing_ends ? 0 : director.bonus_ship->GetScore());
    EXPECT_EQ(plays_of(effect(SE_BONUS_HIT)), c.crossing_ends ? 0 : 1);
    EXPECT_EQ(stops_of(music()), 1);
    EXPECT_EQ(director.my_shot->active, c.crossing_ends ? 1 : 0);
    EXPECT_GE(director.bonus_ship_timer, 600);
    EXPECT_LE(director.bonus_ship_timer, 1200);
    // Let the shot come free before the next case.
    while (director.my_shot->busy == 1) frame();
  }
}

TEST_F(PlayTest, BulletHittingTheShipStopsBonusShipMusic) {
  // The ship is left hittable here, and its bonus ship is started first so that there is music for
  // the hit to stop.
  director.bonus_ship_timer = 0;
  frame();
  ASSERT_EQ(basic.music_playing, 1);
  add_bullet_on_ship();
  frame_alone();
  EXPECT_EQ(director.scene, SCENE_GAME_OVER);
  EXPECT_EQ(stops_of(music()), 1);
  EXPECT_EQ(plays_of(effect(SE_MYSHIPHIT)), 1);
}

TEST_F(PlayTest, StageClearScoresLiveBulletsAndEmptiesTheListInTheSameFrame) {
  make_ship_untouchable();
  director.bullet_manage->Init();
  for (int i = 0; i < 4; ++i) add_bullet(60.0f + 40.0f * static_cast<float>(i), 300, 2.0f, 2.0f);
  // Three fading particles, which can no longer hit, earn nothing.
  for (int i = 0; i < 3; ++i) add_bullet(60.0f, 360, 2.0f, 2.0f)->hit_enable = 0;
  // A crossing is started before the clear, so that the end of the test can show it carrying on
  // into the next stage.
  director.bonus_ship_timer = 0;
  frame();
  ASSERT_TRUE(director.bonus_ship->GetState());
  const int score = director.score;
  // Switching the enemies off by their flags empties the formation without scoring a hit, so the
  // clear bonus is the only gain to measure.
  for (int i = 0; i < FORMATION; ++i) {
    EnemyObject& e = director.convoy->enemies[i];
    e.active = 0;
    e.visible = 0;
    e.hit_enable = 0;
  }
  LunaTest::ClearSounds();
  frame();
  EXPECT_EQ(director.stage, 2);
  // Four bullets that can still hit earn 1000 each; the three particles add nothing.
  EXPECT_EQ(director.score, score + 4000);
  EXPECT_EQ(director.bullet_manage->count, 0);
  EXPECT_EQ(quads(basic.GetBulletSprite()), 0u);
  EXPECT_EQ(director.convoy->GetRestEnemy(), FORMATION);
  // The stage number reaches the panel in the frame of the clear itself, unlike the score, which
  // follows a frame later.
  EXPECT_EQ(director.panel->stage, 2);
  // A clear sets the longer wait of 1200 to 2400, the range a new game starts with, and not the
  // 600 to 1200 that follows a crossing.
  EXPECT_GE(director.bonus_ship_timer, 1200);
  EXPECT_LE(director.bonus_ship_timer, 2400);
  // A crossing bonus ship and its music go on.
  EXPECT_TRUE(director.bonus_ship->GetState());
  EXPECT_EQ(stops_of(music()), 0);
  EXPECT_EQ(director.scene, SCENE_PLAY);
}

TEST_F(PlayTest, StageClearInTheFrameOfTheHitStillAdvancesBeforeThePause) {
  director.bullet_manage->Init();
  add_bullet(60.0f, 100.0f, 2.0f, 2.0f);
  add_bullet(120.0f, 100.0f, 2.0f, 2.0f);
  add_bullet_on_ship();
  // The formation is emptied before the frame runs, so the hit and the clear fall into the same
  // one.
  for (int i = 0; i < FORMATION; ++i) {
    EnemyObject& e = director.convoy->enemies[i];
    e.active = 0;
    e.visible = 0;
    e.hit_enable = 0;
  }
  const int score = director.score;
  frame_alone();
  EXPECT_EQ(plays_of(effect(SE_MYSHIPHIT)), 1);
  EXPECT_EQ(director.scene, SCENE_GAME_OVER);
  // Still the full count: the frame of the hit does not use up any of the pause.
  EXPECT_EQ(director.game_over_count, GAME_OVER_FRAMES);
  // The hit does not cut the frame short: all three bullets, the one on the
  // ship too, are still live at the clear and earn their bonus.
  EXPECT_EQ(director.score, score + 3000);
  EXPECT_EQ(director.stage, 2);
  EXPECT_EQ(director.panel->stage, 2);
  // The clear empties the list after paying for it, so the pause that follows has no bullets to
  // show.
  EXPECT_EQ(director.bullet_manage->count, 0);
  EXPECT_EQ(director.convoy->GetRestEnemy(), FORMATION);
  EXPECT_EQ(quads(basic.GetBulletSprite()), 0u);
}

TEST_F(PlayTest, BackgroundBlendFollowsTheRemainingEnemies) {
  // With 20 of the 40 enemies out, the blend comes to 20 / 40 = 0.5.
  for (int i = 0; i < 20; ++i) director.convoy->enemies[i].active = 0;
  frame();
  EXPECT_FLOAT_EQ(director.background->blend, 0.5f);
}

}  // namespace
