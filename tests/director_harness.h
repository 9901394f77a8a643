// A whole game run headless through the library layer's seams: injected
// keys, a seeded generator, recorded sounds and recorded quads. Frames are
// stepped by the program's own frame loop, without pacing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/bonusshipmanage.h"
#include "enemies/convoymanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "player/myshotmanage.h"
#include "presentation/backgroundmanage.h"
#include "presentation/panelmanage.h"
#include "presentation/titlemanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"

// Ends a headless run of the game: input back to the devices, the music
// stopped, the game's resources and then the layer released.
inline void end_headless_game(BasicSystem& basic) {
  LunaTest::ClearInput();
  LunaTest::InjectInput(false);
  basic.StopMusic();
  basic.Release();
  Luna::End();
  LunaTest::Shutdown();
}

class DirectorTest : public ::testing::Test {
 protected:
  static constexpr int FORMATION = 40;

  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    // Without the device every quad is still queued and handed to the
    // batches; only the rasterising is skipped.
    if (!draws) Luna::SetUseOption(OPTION_DIRECTINPUT | OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC);
    ASSERT_TRUE(Luna::Start());
    LunaTest::SetPacing(false);
    LunaTest::InjectInput(true);
    LunaTest::ClearInput();
    SetUpGame(basic, director, 20240611);
    LunaTest::RecordQuads(true);
    LunaTest::RecordSounds(true);
    LunaTest::ClearSounds();
  }

  void TearDown() override {
    LunaTest::RecordSounds(false);
    LunaTest::RecordQuads(false);
    end_headless_game(basic);
  }

  // One pass of the program's own frame loop; nothing in these tests ends it.
  void frame() { ASSERT_TRUE(RunFrame(basic, director)); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // One frame with the sounds of that frame only.
  void frame_alone() {
    LunaTest::ClearSounds();
    frame();
  }

  void hold(unsigned long key, bool held) { LunaTest::SetKey(key, held); }
  // A press of Z seen by one frame, released before the next.
  void tap_fire() {
    hold(DIK_Z, true);
    frame_alone();
    hold(DIK_Z, false);
  }

  // From the title's set-up up to the first play frame (not yet run).
  void start_game() {
    while (director.scene != SCENE_TITLE || director.title->state != TitleManage::TITLE_WAITING) {
      frame();
    }
    tap_fire();
    while (director.scene != SCENE_PLAY) frame();
  }

  // Plays frames until the scene machine is back at the title's set-up.
  void finish_game_over() {
    while (director.scene == SCENE_GAME_OVER) frame();
  }

  // Counts the starts of a sound effect (or the music) by its file name.
  static int plays_of(const std::string& file) {
    return count_events(file, LunaTest::SoundEvent::PLAY);
  }
  static int stops_of(const std::string& file) {
    return count_events(file, LunaTest::SoundEvent::STOP);
  }
  static int count_events(const std::string& file, LunaTest::SoundEvent::Kind kind) {
    int n = 0;
    for (const auto& e : LunaTest::Sounds()) {
      if (e.kind == kind && e.file == file) ++n;
    }
    return n;
  }
  static std::string effect(int id) { return sound_name[id]; }
  static std::string music() { return music_name[BGM_BONUS_SHIP]; }

  size_t quads(LSPRITE sprite) { return LunaTest::QueuedQuads(sprite).size(); }
  size_t all_quads() {
    size_t n = 0;
    for (LSPRITE s : basic.sprite_list) n += quads(s);
    return n;
  }

  // A motionless bullet with the given radii, put straight into the list.
  BulletMaker* add_bullet(float x, float y, float hit_size, float graze_size) {
    auto* b = new BulletMaker();
    b->SetLunaSprite(basic.GetBulletSprite());
    b->x = x;
    b->y = y;
    b->width = 8;
    b->height = 8;
    b->src_w = 8;
    b->src_h = 8;
    b->centered = 1;
    b->active = 1;
    b->visible = 1;
    b->SetHitSize(hit_size);
    b->SetGrazeSize(graze_size);
    b->hit_enable = 1;
    b->graze_enable = 1;
    b->speed = 0.0f;
    b->accel = 0.0f;
    b->life = 100000;
    EXPECT_TRUE(director.bullet_manage->AddBullet(b));
    return b;
  }
  // A bullet right on the ship: it hits in the next play frame.
  void add_bullet_on_ship() { add_bullet(director.my_ship->x, director.my_ship->y, 2.0f, 2.0f); }

  // Keeps the convoy's own attacks from ending or scoring a long run.
  void make_ship_untouchable() {
    director.my_ship->hit_enable = 0;
    director.my_ship->graze_enable = 0;
  }
  // Bullets pass through the ship but still graze it (and score). Game
  // start sets the flag again, so it holds for the game in progress.
  void make_bullets_miss() { director.my_ship->hit_enable = 0; }
  // Keeps the shot from hitting the formation.
  void make_enemies_unhittable() {
    for (int i = 0; i < FORMATION; ++i) director.convoy->enemies[i].hit_enable = 0;
  }

  // The value shown by the panel's eight-digit score field.
  int panel_score() {
    int value = 0;
    for (int k = 7; k >= 0; --k) value = value * 10 + director.panel->items[2 + k].src_x / 16;
    return value;
  }

  BasicSystem basic;
  GameDirector director;
  // Long runs that look at no picture set it false before SetUp.
  bool draws = true;
};
