// The director's scenes driven through the library layer: the title hands
// over to a game, the game-over pause freezes play, the high score rule,
// and state that runs on from one game into the next.
#include "director_harness.h"

namespace {

// No frame is run here, so these are the values SetUpGame() itself leaves behind, before the
// title's set-up.
TEST_F(DirectorTest, InitLeavesFirstGamePreparedAtTitleSetUp) {
  EXPECT_EQ(director.scene, SCENE_TITLE_INIT);
  EXPECT_EQ(director.score, 0);
  EXPECT_EQ(director.high_score, 0);
  EXPECT_EQ(director.stage, 1);
  EXPECT_EQ(director.graze, 0);
  EXPECT_EQ(director.walk_sound_index, 0);
  EXPECT_GE(director.bonus_ship_timer, 1200);
  EXPECT_LE(director.bonus_ship_timer, 2400);
  EXPECT_EQ(director.convoy->GetRestEnemy(), FORMATION);
  EXPECT_EQ(director.panel->stage, 1);
}

TEST_F(DirectorTest, TitleSetUpAndGameStartFramesDrawNothing) {
  frame();  // scene 0
  EXPECT_EQ(all_quads(), 0u);
  EXPECT_EQ(director.scene, SCENE_TITLE);
  // Z is tapped only while the title waits, since a press at another time would not start the
  // game. The loop stops with the game-start frame still to run.
  while (director.scene != SCENE_GAME_START) {
    if (director.scene == SCENE_TITLE && director.title->state == TitleManage::TITLE_WAITING) {
      tap_fire();
    } else {
      frame();
    }
  }
  frame();  // scene 2
  EXPECT_EQ(all_quads(), 0u);
  EXPECT_EQ(director.scene, SCENE_PLAY);
  frame();  // the first play frame draws the playfield and the panel
  EXPECT_GT(quads(basic.GetPanelSprite()), 0u);
  // One quad for the ship, one for each of the 40 enemies and two for the background, with nothing
  // left over from the title.
  EXPECT_EQ(quads(basic.GetMyShipSprite()), 1u);
  EXPECT_EQ(quads(basic.GetEnemySprite()), static_cast<size_t>(FORMATION));
  EXPECT_EQ(quads(basic.GetBackGroundSprite()), 2u);
  EXPECT_EQ(quads(basic.GetTitleSprite()), 0u);
}

TEST_F(DirectorTest, TitleHandsOverInItsClosingFrameAfterOneStartSound) {
  // The first frame is the title's set-up; the loop after it then follows the title until it
  // accepts a press.
  frame();
  while (director.title->state != TitleManage::TITLE_WAITING) {
    frame_alone();
    EXPECT_EQ(plays_of(effect(SE_START)), 0);
  }
  tap_fire();
  EXPECT_EQ(plays_of(effect(SE_START)), 1);
  EXPECT_EQ(director.scene, SCENE_TITLE);
  // Holding and pressing again while the title acknowledges changes nothing.
  for (int call = 1; call <= 91; ++call) {
    // Z is down on even calls and up on odd ones, which makes 45 fresh presses within the 91
    // frames, and none may sound or restart the acknowledgement.
    hold(DIK_Z, call % 2 == 0);
    frame_alone();
    EXPECT_EQ(plays_of(effect(SE_START)), 0) << "call " << call;
    // The title is drawn in every one of these frames, the closing one too.
    EXPECT_GT(quads(basic.GetTitleSprite()), 0u) << "call " << call;
    // The handover comes exactly in the 91st frame after the press, and that frame still draws the
    // title.
    EXPECT_EQ(director.scene, call == 91 ? SCENE_GAME_START : SCENE_TITLE) << "call " << call;
  }
}

TEST_F(DirectorTest, HeldStartButtonNeverStartsTheGame) {
  // The key goes down before the first frame, so its press is already old when the title begins to
  // wait. 400 frames are enough to reach that state, and it must stay there.
  hold(DIK_Z, true);
  frames(400);
  EXPECT_EQ(director.scene, SCENE_TITLE);
  EXPECT_EQ(director.title->state, TitleManage::TITLE_WAITING);
  // The release has to be seen by a frame before the tap can count as a new press.
  hold(DIK_Z, false);
  frame();
  tap_fire();
  EXPECT_EQ(director.title->state, TitleManage::TITLE_ACKNOWLEDGE);
}

TEST_F(DirectorTest, GameOverPauseFreezesPlayForNinetyFrames) {
  start_game();
  frame();
  tap_fire();  // a shot in flight when the ship is hit stays frozen
  frame();
  // Far enough from the ship to neither hit nor graze it. The pointer is kept to compare its
  // position after the pause, during which the list keeps its bullets.
  const BulletMaker* bullet = add_bullet(director.my_ship->x + 60, 100, 2.0f, 2.0f);
  add_bullet_on_ship();
  frame_alone();
  EXPECT_EQ(plays_of(effect(SE_MYSHIPHIT)), 1);
  ASSERT_EQ(director.scene, SCENE_GAME_OVER);
  EXPECT_EQ(director.game_over_count, GAME_OVER_FRAMES);

  // Everything that moves in play is noted here, after the frame of the hit, and compared once the
  // pause is over.
  const float ship_x = director.my_ship->x;
  const float shot_y = director.my_shot->y;
  const int bullets = director.bullet_manage->count;
  const int score = director.score;
  const float bullet_x = bullet->x;
  const float overlay_angle = director.background->items[1]->rot_z;
  hold(DIK_LEFT, true);  // nothing moves, the ship neither
  // The count starts at GAME_OVER_FRAMES, and the scene changes in the last of these frames, which
  // still draws the frozen picture like the others.
  for (int f = 1; f <= GAME_OVER_FRAMES; ++f) {
    frame_alone();
    EXPECT_EQ(director.scene, f == GAME_OVER_FRAMES ? SCENE_TITLE_INIT : SCENE_GAME_OVER);
    // The enemies are left out of the picture during the pause, while bullets, ship and shot stay
    // in it.
    EXPECT_EQ(quads(basic.GetEnemySprite()), 0u) << "frame " << f;
    EXPECT_EQ(quads(basic.GetBulletSprite()), static_cast<size_t>(bullets)) << "frame " << f;
    EXPECT_EQ(quads(basic.GetMyShipSprite()), 1u);
    EXPECT_EQ(quads(basic.GetMyShotSprite()), 1u);
    EXPECT_EQ(director.panel->items[38].visible, 1);
    EXPECT_TRUE(LunaTest::Sounds().empty()) << "frame " << f;
  }
  EXPECT_FLOAT_EQ(director.my_ship->x, ship_x);
  EXPECT_FLOAT_EQ(director.my_shot->y, shot_y);
  EXPECT_FLOAT_EQ(bullet->x, bullet_x);
  EXPECT_EQ(director.bullet_manage->count, bullets);
  EXPECT_EQ(director.score, score);
  EXPECT_FLOAT_EQ(director.background->items[1]->rot_z, overlay_angle);
  frame();  // the title's set-up again
  EXPECT_EQ(all_quads(), 0u);
  EXPECT_EQ(director.title->state, TitleManage::TITLE_SETUP);
}

TEST_F(DirectorTest, PanelNeverShowsPointsOfTheFinalFrame) {
  start_game();
  frame();
  director.score = 2500;
  // The panel takes over a score a frame behind, so this frame brings the 2500 onto it.
  frame();
  ASSERT_EQ(panel_score(), 2500);
  // Grazes in the frame of the hit count, but the panel stays behind.
  add_bullet(director.my_ship->x + 4, director.my_ship->y, 1.0f, 1.0f);
  add_bullet_on_ship();
  frame();
  ASSERT_EQ(director.scene, SCENE_GAME_OVER);
  // Only the bullet beside the ship grazes, for 100 points; the one that hits is not counted as a
  // graze as well.
  EXPECT_EQ(director.score, 2600);
  finish_game_over();
  // The pause does not refresh the score field, so it keeps 2500 while the high score takes the
  // true final 2600.
  EXPECT_EQ(panel_score(), 2500);
  EXPECT_EQ(director.high_score, 2600);
}

TEST_F(DirectorTest, HighScoreChangesOnlyAtTheEndOfThePauseAndOnlyWhenBeaten) {
  // The cases are nothing scored, a score below the high one, a tie and a higher score; only the
  // last changes it.
  const struct {
    int high, final_score, expected;
  } cases[] = {{0, 0, 0}, {5000, 3000, 5000}, {5000, 5000, 5000}, {5000, 7000, 7000}};
  start_game();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "high " << c.high << " final " << c.final_score);
    // Set during play, since the cases share one run and the high score of the case before would
    // otherwise carry over.
    director.high_score = c.high;
    frame();
    director.score = c.final_score;
    add_bullet_on_ship();
    frame();
    ASSERT_EQ(director.scene, SCENE_GAME_OVER);
    // One frame short of the whole pause the old high score must still stand; the frame after this
    // changes it together with the scene.
    frames(GAME_OVER_FRAMES - 1);
    EXPECT_EQ(director.high_score, c.high);
    frame();
    EXPECT_EQ(director.scene, SCENE_TITLE_INIT);
    EXPECT_EQ(director.high_score, c.expected);
    // Starts the next case's game as well as showing that the new one begins with score 0 at stage
    // 1 and the panel knowing the high score.
    start_game();
    EXPECT_EQ(director.panel->high_score, c.expected);
    EXPECT_EQ(director.score, 0);
    EXPECT_EQ(director.stage, 1);
    EXPECT_EQ(director.panel->game_over, 0);
  }
}

TEST_F(DirectorTest, WalkSoundsFollowTheTableAcrossGames) {
  start_game();
  make_ship_untouchable();
  director.walk_sound_index = 19;  // three sweeps before the table wraps
  std::vector<std::string> heard;
  // The count is the total in heard, not the number to add, so the later call with 7 waits for
  // three more sounds after the first four.
  auto play_until_heard = [&](size_t count) {
    while (heard.size() < count) {
      frame_alone();
      for (const auto& e : LunaTest::Sounds()) {
        if (e.kind == LunaTest::SoundEvent::PLAY && e.file.rfind("walk_", 0) == 0) {
          heard.push_back(e.file);
        }
      }
    }
  };
  play_until_heard(4);
  // Entries 19, 20, 21 and 0 have been played, so the index now points at entry 1.
  EXPECT_EQ(director.walk_sound_index, 1);

  // The ship was made untouchable for the long run and must be hittable again for the game to end.
  director.my_ship->hit_enable = 1;
  add_bullet_on_ship();
  frame();
  ASSERT_EQ(director.scene, SCENE_GAME_OVER);
  finish_game_over();
  start_game();
  make_ship_untouchable();
  // Neither the game over nor the new start resets the index, so the tune goes on at entry 1.
  EXPECT_EQ(director.walk_sound_index, 1);
  play_until_heard(7);

  std::vector<std::string> expected;
  for (int i : {19, 20, 21, 0, 1, 2, 3}) expected.push_back(effect(enemy_walk_sound[i]));
  EXPECT_EQ(heard, expected);
}

TEST_F(DirectorTest, WalkSoundTableIsThreeMarchesAndAClosingPhrase) {
  // One march is six steps up and back down, repeated three times over entries 0 to 17; the last
  // four of the 22 entries close the phrase.
  const int march[] = {SE_WALK_1, SE_WALK_2, SE_WALK_3, SE_WALK_4, SE_WALK_3, SE_WALK_2};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(enemy_walk_sound[i], march[i % 6]) << i;
  EXPECT_EQ(enemy_walk_sound[18], SE_WALK_5);
  EXPECT_EQ(enemy_walk_sound[19], SE_WALK_6);
  EXPECT_EQ(enemy_walk_sound[20], SE_WALK_5);
  EXPECT_EQ(enemy_walk_sound[21], SE_WALK_7);
}

TEST_F(DirectorTest, ShotInFlightAtTheHitFliesOnInTheNextGame) {
  start_game();
  // An enemy in the way would use up the shot before the ship is hit.
  make_enemies_unhittable();
  frame();
  tap_fire();
  frames(5);
  add_bullet_on_ship();
  frame();
  ASSERT_EQ(director.scene, SCENE_GAME_OVER);
  const float frozen_y = director.my_shot->y;
  finish_game_over();
  EXPECT_FLOAT_EQ(director.my_shot->y, frozen_y);
  start_game();
  // The title and the game start leave the shot as it was, still busy, and the first play frame
  // moves it on from the frozen height.
  EXPECT_EQ(director.my_shot->busy, 1);
  frame();
  EXPECT_LT(director.my_shot->y, frozen_y);
}

}  // namespace
