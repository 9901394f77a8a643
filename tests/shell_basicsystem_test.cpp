// The service layer: pad bits from keyboard and joystick, sound effect and
// music rules, and a safe release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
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
      {DIK_UP, PAD_UP}, {DIK_DOWN, PAD_DOWN}, {DIK_LEFT, PAD_LEFT}, {DIK_RIGHT, PAD_RIGHT},
      {DIK_Z, PAD_A},   {DIK_X, PAD_B},       {DIK_C, PAD_C},       {DIK_V, PAD_D},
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

}  // namespace
