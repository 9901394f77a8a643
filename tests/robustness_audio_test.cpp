// No audio device: the sound driver asked for does not exist. The game
// says so once on stderr, falls back to silence and plays every scene,
// its sounds still loaded and started as if they were heard.
#include <gtest/gtest.h>

#include "robustness_support.h"

namespace {

class WithoutAudioDevice : public robustness::GameOnDamagedData {};

TEST_F(WithoutAudioDevice, TheGameRunsSilentlyAndSaysSoOnce) {
  LunaTest::BootOptions options;
  options.audio_driver = "no-such-audio-driver";
  start(options);
  const std::string line = "no audio device could be opened";
  const std::size_t first = load_errors.find(line);
  ASSERT_NE(first, std::string::npos) << load_errors;
  EXPECT_EQ(load_errors.find(line, first + 1), std::string::npos) << "said more than once";
  for (LSOUND sound : basic->sound_list) EXPECT_NE(sound, INVALID_HANDLE);
  EXPECT_NE(basic->music_list[0], INVALID_HANDLE);

  LunaTest::RecordSounds(true);
  EXPECT_TRUE(play_full_cycle());
  // The start sound and the ship's hit were played into the silent device.
  bool start_played = false;
  bool hit_played = false;
  for (const LunaTest::SoundEvent& e : LunaTest::Sounds()) {
    start_played = start_played || e.file == sound_name[SE_START];
    hit_played = hit_played || e.file == sound_name[SE_MYSHIPHIT];
  }
  EXPECT_TRUE(start_played);
  EXPECT_TRUE(hit_played);
  LunaTest::RecordSounds(false);
}

}  // namespace
