// The service layer: pad bits from keyboard and joystick, sound effect and
// music rules, a safe release, and the batches' layer order, frame delay
// and capacities.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "platform_fixture.h"
#include "program/frame.h"
#include "scripted_director.h"
#include "shell/basicsystem.h"

namespace {

// Pad bits are read without a window: injected input feeds the snapshot.
class ServicePadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LunaTest::InjectInput(true);
    LunaTest::ClearInput();
  }
  void TearDown() override {
    LunaTest::ClearInput();
    LunaTest::InjectInput(false);
  }
  // One frame's pad read, as the frame loop does it.
  void frame() { basic.Tick(); }

  BasicSystem basic;
};

TEST_F(ServicePadTest, HeldKeyTriggersOnlyInItsFirstFrame) {
  LunaTest::SetKey(DIK_Z, true);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), PAD_A);
  EXPECT_EQ(basic.GetKeyInputTriger(), PAD_A);
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_EQ(basic.GetKeyInput(), PAD_A);
    EXPECT_EQ(basic.GetKeyInputTriger(), 0u);
  }
  LunaTest::SetKey(DIK_Z, false);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), 0u);
  EXPECT_EQ(basic.GetKeyInputTriger(), 0u);
  LunaTest::SetKey(DIK_Z, true);
  frame();
  EXPECT_EQ(basic.GetKeyInputTriger(), PAD_A);
}

TEST_F(ServicePadTest, EveryKeyOfThePadTableSetsItsBit) {
  const struct {
    unsigned long key;
    uint32_t bit;
  } cases[] = {
      {DIK_UP, PAD_UP},   {DIK_DOWN, PAD_DOWN}, {DIK_LEFT, PAD_LEFT},     {DIK_RIGHT, PAD_RIGHT},
      {DIK_Z, PAD_A},     {DIK_X, PAD_B},       {DIK_C, PAD_C},           {DIK_V, PAD_D},
      {DIK_SPACE, PAD_A}, {DIK_RETURN, PAD_A},  {DIK_NUMPADENTER, PAD_A},
  };
  for (const auto& c : cases) {
    LunaTest::ClearInput();
    frame();
    LunaTest::SetKey(c.key, true);
    frame();
    EXPECT_EQ(basic.GetKeyInput(), c.bit) << "key " << c.key;
    EXPECT_EQ(basic.GetKeyInputTriger(), c.bit) << "key " << c.key;
  }
}

TEST_F(ServicePadTest, LeftAndRightTogetherSetBothBits) {
  LunaTest::SetKey(DIK_LEFT, true);
  LunaTest::SetKey(DIK_RIGHT, true);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), PAD_LEFT | PAD_RIGHT);
}

TEST_F(ServicePadTest, JoystickAxisThresholdsAreExclusive) {
  const struct {
    long x, y;
    uint32_t bits;
  } cases[] = {
      {0, 0, 0},
      {21845, 21845, 0},
      {-21845, -21845, 0},
      {21846, 0, PAD_RIGHT},
      {-21846, 0, PAD_LEFT},
      {0, 21846, PAD_DOWN},
      {0, -21846, PAD_UP},
      {32767, -32768, PAD_RIGHT | PAD_UP},
  };
  for (const auto& c : cases) {
    LunaTest::SetJoystick(true, c.x, c.y, 0);
    frame();
    EXPECT_EQ(basic.GetKeyInput(), c.bits) << "x " << c.x << " y " << c.y;
  }
}

TEST_F(ServicePadTest, JoystickButtonsOneToFourAreTheFaceBits) {
  const uint32_t bits[] = {PAD_A, PAD_B, PAD_C, PAD_D};
  for (unsigned long button = 0; button < 4; ++button) {
    LunaTest::SetJoystick(true, 0, 0, 1ul << button);
    frame();
    EXPECT_EQ(basic.GetKeyInput(), bits[button]) << "button " << button + 1;
  }
  LunaTest::SetJoystick(true, 0, 0, 1ul << 4);  // button 5 means nothing
  frame();
  EXPECT_EQ(basic.GetKeyInput(), 0u);
}

TEST_F(ServicePadTest, ButtonEightIsStartAndTheOtherButtonsSetNothing) {
  for (unsigned long button = 4; button < JOYSTICK_BUTTON_COUNT; ++button) {
    LunaTest::SetJoystick(true, 0, 0, 1ul << button);
    frame();
    EXPECT_EQ(basic.GetKeyInput(), button == 7 ? PAD_START : 0u) << "button " << button + 1;
  }
  LunaTest::SetJoystick(true, 0, 0, 0);
  frame();
  LunaTest::SetJoystick(true, 0, 0, 1ul << 7 | 1ul);
  frame();
  EXPECT_EQ(basic.GetKeyInputTriger(), PAD_START | PAD_A);
}

TEST_F(ServicePadTest, TheDirectionalPadGivesTheDirectionsAsTheStickDoes) {
  const struct {
    unsigned char hat;
    long x, y;
    uint32_t bits;
  } cases[] = {
      {0, 0, 0, 0},
      {JOYSTICK_HAT_UP, 0, 0, PAD_UP},
      {JOYSTICK_HAT_DOWN, 0, 0, PAD_DOWN},
      {JOYSTICK_HAT_LEFT, 0, 0, PAD_LEFT},
      {JOYSTICK_HAT_RIGHT, 0, 0, PAD_RIGHT},
      {JOYSTICK_HAT_UP | JOYSTICK_HAT_LEFT, 0, 0, PAD_UP | PAD_LEFT},
      {JOYSTICK_HAT_DOWN | JOYSTICK_HAT_RIGHT, 0, 0, PAD_DOWN | PAD_RIGHT},
      // The stick below its threshold adds nothing; past it, it adds its own.
      {JOYSTICK_HAT_LEFT, 21845, -21845, PAD_LEFT},
      {JOYSTICK_HAT_LEFT, 21846, 0, PAD_LEFT | PAD_RIGHT},
      {0, -21846, 21846, PAD_LEFT | PAD_DOWN},
  };
  for (const auto& c : cases) {
    LunaTest::SetJoystick(true, c.x, c.y, 0, c.hat);
    frame();
    EXPECT_EQ(basic.GetKeyInput(), c.bits) << "hat " << int{c.hat} << " x " << c.x << " y " << c.y;
  }
}

TEST_F(ServicePadTest, KeyboardAndJoystickAreCombined) {
  LunaTest::SetJoystick(true, 0, 0, 1);  // button 1 already held
  frame();
  EXPECT_EQ(basic.GetKeyInputTriger(), PAD_A);
  LunaTest::SetKey(DIK_Z, true);  // Z adds nothing new
  LunaTest::SetKey(DIK_LEFT, true);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), PAD_A | PAD_LEFT);
  EXPECT_EQ(basic.GetKeyInputTriger(), PAD_LEFT);
  LunaTest::SetJoystick(false, 0, 0, 0);  // unplugged: its bits go
  LunaTest::SetKey(DIK_Z, false);
  frame();
  EXPECT_EQ(basic.GetKeyInput(), PAD_LEFT);
}

// Sound rules need the loaded sounds, so the layer is started as the
// program starts it.
class ServiceSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    ASSERT_TRUE(Luna::Start());
    basic.Init();
    LunaTest::RecordSounds(true);
    LunaTest::ClearSounds();
  }
  void TearDown() override {
    basic.Release();
    Luna::End();
    LunaTest::Shutdown();
  }
  // The sound events since the last call, as "play:<file>" / "stop:<file>".
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const LunaTest::SoundEvent& e : LunaTest::Sounds()) {
      out.push_back(std::string(e.kind == LunaTest::SoundEvent::PLAY ? "play:" : "stop:") + e.file);
    }
    LunaTest::ClearSounds();
    return out;
  }

  BasicSystem basic;
};

TEST_F(ServiceSoundTest, EveryAssetLoads) {
  for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) EXPECT_NE(basic.sound_list[id], -1) << id;
  EXPECT_NE(basic.music_list[0], -1);
  for (int index = 0; index < TEXTURE_COUNT; ++index) EXPECT_NE(basic.texture_list[index], -1);
  for (int slot = 0; slot < SPRITE_COUNT; ++slot) EXPECT_NE(basic.sprite_list[slot], -1);
}

TEST_F(ServiceSoundTest, EffectIdsOutsideTheTableAreIgnored) {
  basic.PlaySoundEffect(-1);
  basic.PlaySoundEffect(SOUND_EFFECT_COUNT);
  EXPECT_TRUE(events().empty());
  basic.PlaySoundEffect(SE_WALK_1);
  basic.PlaySoundEffect(SE_START);
  EXPECT_EQ(events(), (std::vector<std::string>{"play:walk_1.wav", "play:start.wav"}));
}

TEST_F(ServiceSoundTest, MusicRestartsFromItsBeginningAndStopsOnce) {
  basic.PlayMusic(BGM_BONUS_SHIP);
  EXPECT_EQ(basic.music_playing, 1);
  basic.PlayMusic(BGM_BONUS_SHIP);
  EXPECT_EQ(events(), (std::vector<std::string>{"play:bonus_ship.wav", "stop:bonus_ship.wav",
                                                "play:bonus_ship.wav"}));
  basic.StopMusic();
  basic.StopMusic();  // nothing playing: nothing happens
  EXPECT_EQ(events(), (std::vector<std::string>{"stop:bonus_ship.wav"}));
  EXPECT_EQ(basic.music_playing, 0);
  basic.PlayMusic(1);
  basic.PlayMusic(-1);
  EXPECT_TRUE(events().empty());
}

TEST_F(ServiceSoundTest, ReleaseTwiceLeavesEveryHandleEmpty) {
  basic.Release();
  basic.Release();
  for (LSOUND sound : basic.sound_list) EXPECT_EQ(sound, -1);
  for (LSPRITE sprite : basic.sprite_list) EXPECT_EQ(sprite, -1);
  for (LTEXTURE texture : basic.texture_list) EXPECT_EQ(texture, -1);
  EXPECT_EQ(basic.music_list[0], -1);
  basic.PlaySoundEffect(SE_MYSHOT);  // released sounds are silent
  basic.Tick();
  basic.DisplayUpdate();
  EXPECT_TRUE(events().empty());
}

// Every texture file is a 16x8 picture of two solid halves, each half of
// each file a colour of its own, so that every batch paints a colour that
// tells it apart (the shot and the bullets share a file and take its two
// halves).
class ServiceDrawTest : public PlatformTest {
 protected:
  static constexpr int TEXTURE_W = 16;
  static constexpr int TEXTURE_H = 8;
  static constexpr float CELL = 4.0f;
  static constexpr int CELLS_PER_ROW = 160;

  void SetUp() override {
    PlatformTest::SetUp();
    for (int index = 0; index < TEXTURE_COUNT; ++index) {
      std::vector<uint32_t> argb(TEXTURE_W * TEXTURE_H);
      for (int i = 0; i < TEXTURE_W * TEXTURE_H; ++i) {
        argb[static_cast<size_t>(i)] = palette(index, i % TEXTURE_W >= TEXTURE_W / 2);
      }
      write_texture(texture_name[index], argb, TEXTURE_W, TEXTURE_H);
    }
    basic.Init();
    LunaTest::SetPacing(false);
  }
  void TearDown() override {
    basic.Release();
    PlatformTest::TearDown();
  }

  static uint32_t palette(int texture, bool right_half) {
    static constexpr uint32_t colours[TEXTURE_COUNT * 2] = {
        0xFFFF0000, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF, 0xFF800000, 0xFF008000,
        0xFF808000, 0xFF800080, 0xFF008080, 0xFFC0C0C0, 0xFFFF8000, 0xFF80FF00, 0xFF0080FF,
    };
    return colours[texture * 2 + (right_half ? 1 : 0)];
  }
  // The texture each slot's batch draws with.
  static int texture_of(int slot) {
    const int textures[SPRITE_COUNT] = {0, 3, 1, 2, 3, 4, 5, 6};
    return textures[slot];
  }
  static bool uses_right_half(int slot) { return slot == SLOT_BULLET; }
  static uint32_t colour_of(int slot) { return palette(texture_of(slot), uses_right_half(slot)); }

  // Queues one solid quad into a slot's batch at a cell of a grid.
  void quad(int slot, int cell) {
    LUNARECT dst{static_cast<float>(cell % CELLS_PER_ROW) * CELL,
                 static_cast<float>(cell / CELLS_PER_ROW) * CELL, CELL, CELL};
    LUNARECT src{uses_right_half(slot) ? TEXTURE_W / 2.0f : 0.0f, 0.0f, TEXTURE_W / 2.0f,
                 static_cast<float>(TEXTURE_H)};
    LunaSprite::DrawSquare(basic.sprite_list[slot], &dst, 0.0f, &src, 0xFFFFFFFF, 1);
  }
  // Colour inside a cell of the picture the last frame's Tick drew.
  static constexpr unsigned long CLEARED = FRAME_CLEAR_COLOR;
  unsigned long cell_pixel(int cell) const {
    return pixel((cell % CELLS_PER_ROW) * 4 + 1, (cell / CELLS_PER_ROW) * 4 + 1);
  }

  // One pass of the program's frame loop; `queue` is the director's step.
  // The picture read is the one the service layer has just drawn.
  void frame(const std::function<void()>& queue = [] {}) {
    ScriptedDirector director([&] {
      read = LunaTest::ReadPixels(pixels_, width_, height_);
      queue();
      return true;
    });
    read = false;
    ASSERT_TRUE(RunFrame(basic, director));
    ASSERT_TRUE(read);
  }

  bool read = false;
  BasicSystem basic;
};

TEST_F(ServiceDrawTest, LaterLayersPaintOverEarlierOnes) {
  const int layers[SPRITE_COUNT] = {SLOT_BACKGROUND, SLOT_MYSHIP, SLOT_MYSHOT, SLOT_ENEMY,
                                    SLOT_BONUS_SHIP, SLOT_BULLET, SLOT_PANEL,  SLOT_TITLE};
  for (int top = 0; top < SPRITE_COUNT; ++top) {
    // Queued from the top layer down: only the layer order can put it in front.
    frame([&] {
      for (int layer = top; layer >= 0; --layer) quad(layers[layer], 0);
    });
    frame();
    EXPECT_TRUE(near_color(cell_pixel(0), colour_of(layers[top]))) << "layer " << top + 1;
  }
}

TEST_F(ServiceDrawTest, QuadsAreDrawnInTheNextFrameOnly) {
  frame([&] { quad(SLOT_MYSHIP, 0); });
  EXPECT_TRUE(near_color(cell_pixel(0), CLEARED));
  frame();
  EXPECT_TRUE(near_color(cell_pixel(0), colour_of(SLOT_MYSHIP)));
  // Tick emptied the batch, so the frame after shows nothing of it.
  frame();
  EXPECT_TRUE(near_color(cell_pixel(0), CLEARED));
}

TEST_F(ServiceDrawTest, EachBatchDrawsItsWholeQuadsAndDropsTheRest) {
  const struct {
    int slot;
    int whole_quads;
  } cases[] = {
      {SLOT_MYSHIP, 1},    {SLOT_MYSHOT, 1},      {SLOT_ENEMY, 66},  {SLOT_BONUS_SHIP, 1},
      {SLOT_BULLET, 6666}, {SLOT_BACKGROUND, 13}, {SLOT_PANEL, 133}, {SLOT_TITLE, 66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot);
    frame([&] {
      for (int cell = 0; cell <= c.whole_quads; ++cell) quad(c.slot, cell);
    });
    frame();
    EXPECT_TRUE(near_color(cell_pixel(0), colour_of(c.slot)));
    EXPECT_TRUE(near_color(cell_pixel(c.whole_quads - 1), colour_of(c.slot)));
    EXPECT_TRUE(near_color(cell_pixel(c.whole_quads), CLEARED));
  }
}

}  // namespace
