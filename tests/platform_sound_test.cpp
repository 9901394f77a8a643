// Sound effects and streamed music through the layer, started as the
// program starts it, on SDL's silent audio driver. The WAV files are
// written by the tests into a folder of their own beside the test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

namespace fs = std::filesystem;

// Writes the low byte first, the order RIFF files use, whatever the machine's own byte order:
// 8000, which is 0x1F40, becomes 40 1F 00 00.
void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i) & 0xFFu));
}

void put_u16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFFu));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

// Copies exactly four characters and no terminating zero, so an id must have at least four; "fmt "
// needs its trailing space.
void put_id(std::vector<unsigned char>& out, const char* id) {
  out.insert(out.end(), id, id + 4);
}

// A mono 8-bit PCM WAV at 8000 Hz holding a square wave `seconds` long.
std::vector<unsigned char> wav_bytes(double seconds) {
  constexpr std::uint32_t kRate = 8000;
  // One sample is one byte here, so this count is also the size of the data chunk: 0.5 seconds
  // give 4000 samples and, with the 44 header bytes, a file of 4044 bytes.
  const auto samples = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<unsigned char> out;
  put_id(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 are 36, plus the
  // samples.
  put_u32(out, 36 + samples);
  put_id(out, "WAVE");
  put_id(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, kRate);
  put_u32(out, kRate);  // bytes per second
  put_u16(out, 1);      // block align
  put_u16(out, 8);      // bits per sample
  put_id(out, "data");
  // RIFF pads a chunk of odd length with one more byte. The lengths used in these tests, 0.5, 2
  // and 20 seconds, give even counts, so no padding is written.
  put_u32(out, samples);
  // Eight-bit WAV samples are unsigned with silence at 128, so 96 and 160 lie 32 below and above
  // it. The level changes every 20 samples, a period of 40, which at 8000 Hz is a 200 Hz tone.
  for (std::uint32_t i = 0; i < samples; ++i)
    out.push_back(static_cast<unsigned char>((i / 20) % 2 != 0 ? 160 : 96));
  return out;
}

// The effects sound for twenty seconds, far longer than any test runs, so that
// none ends by itself while a test counts voices.
constexpr double kLongSound = 20.0;

// SetUp only writes the files; the layer stays down until a test calls start(). That leaves a test
// room to add files, choose boot options or change the environment first. TearDown takes down
// whatever the two flags say is up.
class LunaSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders,
    // since each one deletes its folder at the end.
    folder_name = "sound_test_" + std::to_string(getpid());
    folder = fs::read_symlink("/proc/self/exe").parent_path() / folder_name;
    fs::create_directories(folder);
    write("tone.wav", wav_bytes(kLongSound));
    write("other.wav", wav_bytes(kLongSound));
    write("music.wav", wav_bytes(2.0));
  }

  // Runs after a failed assertion too, so each step depends only on what was reached: the layer
  // ends before the boot beneath it is shut down, and the files go last, when no sound is loaded
  // from them any more.
  void TearDown() override {
    if (started) Luna::End();
    if (booted) LunaTest::Shutdown();
    LunaTest::RecordSounds(false);
    LunaTest::ClearSounds();
    std::error_code ignored;
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // TearDown.
    fs::remove_all(folder, ignored);
  }

  // The results go into the flags before they are asserted, so TearDown knows how far a failed
  // start came. A fatal assertion in here leaves only this helper; the calling test goes on with
  // its next line.
  void start(const LunaTest::BootOptions& options = LunaTest::BootOptions()) {
    booted = LunaTest::Boot(options);
    ASSERT_TRUE(booted);
    started = Luna::Start();
    ASSERT_TRUE(started);
    // Comes after the start, and has to be repeated by a test that starts the layer again. The
    // name is relative, which works because SetUp put the folder beside the program.
    LunaFile::SetDataPath(PATH_SOUND, folder_name.c_str());
  }

  void write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream file(folder / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::string folder_name;
  fs::path folder;
  bool booted = false;
  bool started = false;
};

using Kind = LunaTest::SoundEvent::Kind;

TEST_F(LunaSoundTest, LoadedEffectsAndMusicRecordEveryPlayAndStopInOrder) {
  start();
  const LSOUND tone = LunaSound::CreateFromFile("tone.wav");
  const LSOUND music = LunaSound::CreateFromFileForStream("music.wav");
  ASSERT_NE(tone, INVALID_HANDLE);
  ASSERT_NE(music, INVALID_HANDLE);
  EXPECT_NE(tone, music);
  // Recording is switched on only after loading, so the list holds nothing but the five calls
  // below.
  LunaTest::RecordSounds(true);
  LunaSound::Play(tone);
  LunaSound::Play(music);
  LunaSound::Play(tone);
  LunaSound::Stop(music);
  LunaSound::Stop(tone);
  struct Expected {
    Kind kind;
    LSOUND sound;
    const char* file;
  };
  const Expected expected[] = {{Kind::PLAY, tone, "tone.wav"},
                               {Kind::PLAY, music, "music.wav"},
                               {Kind::PLAY, tone, "tone.wav"},
                               {Kind::STOP, music, "music.wav"},
                               {Kind::STOP, tone, "tone.wav"}};
  const std::vector<LunaTest::SoundEvent>& events = LunaTest::Sounds();
  // Fatal on purpose: the loop runs to the number of recorded events and would read past the end
  // of the expected ones if there were more.
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << "event " << i;
    EXPECT_EQ(events[i].sound, expected[i].sound) << "event " << i;
    EXPECT_EQ(events[i].file, expected[i].file) << "event " << i;
  }
  LunaTest::ClearSounds();
  EXPECT_TRUE(LunaTest::Sounds().empty());
  LunaTest::RecordSounds(false);
  LunaSound::Play(tone);
  EXPECT_TRUE(LunaTest::Sounds().empty());
}

TEST_F(LunaSoundTest, PlayingAnEffectAgainRestartsItsOnlyVoice) {
  start();
  const LSOUND tone = LunaSound::CreateFromFile("tone.wav");
  const LSOUND other = LunaSound::CreateFromFile("other.wav");
  ASSERT_NE(tone, INVALID_HANDLE);
  ASSERT_NE(other, INVALID_HANDLE);
  LunaSound::Play(tone);
  LunaSound::Play(tone);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 1);
  LunaSound::Play(other);
  // The third play of the first effect must take over its own voice again, not the other's, so the
  // count stays at two.
  LunaSound::Play(tone);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 2);
  LunaSound::Stop(tone);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 1);
  LunaSound::Stop(other);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 0);
}

TEST_F(LunaSoundTest, ManyEffectsEachKeepAVoiceOfTheirOwn) {
  start();
  // More effects than the mixer's first allotment of channels.
  std::vector<LSOUND> sounds;
  // Loading one file twelve times must give twelve sounds with separate voices. Each is played
  // twice below, so 24 plays have to end as 12 voices.
  for (int i = 0; i < 12; ++i) sounds.push_back(LunaSound::CreateFromFile("tone.wav"));
  for (LSOUND s : sounds) {
    ASSERT_NE(s, INVALID_HANDLE);
    LunaSound::Play(s);
    LunaSound::Play(s);
  }
  EXPECT_EQ(LunaTest::VoicesPlaying(), 12);
}

TEST_F(LunaSoundTest, UnreadableFilesGiveNoHandleAndAtMostOneLineEach) {
  std::vector<unsigned char> good = wav_bytes(0.5);
  // The header still promises 4000 samples, but only 3900 follow.
  std::vector<unsigned char> truncated(good.begin(), good.end() - 100);
  std::vector<unsigned char> header_only(good.begin(), good.begin() + 44);
  std::vector<unsigned char> not_wave = good;
  // Offset 8 is the first letter of "WAVE", after the RIFF id and its size.
  not_wave[8] = 'A';
  std::vector<unsigned char> no_format = good;
  // Offset 12 starts the id of the format chunk, which becomes "xmt ", so a reader finds no format
  // before the data.
  no_format[12] = 'x';
  std::vector<unsigned char> garbage;
  // A fixed pattern, so every run sees the same bytes. It starts 11, 48, 85, 122, which is not a
  // RIFF id.
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<unsigned char>(i * 37 + 11));
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  const Case files[] = {{"empty.wav", {}},           {"truncated.wav", truncated},
                        {"header.wav", header_only}, {"notwave.wav", not_wave},
                        {"noformat.wav", no_format}, {"garbage.wav", garbage}};
  for (const Case& c : files) write(c.name, c.bytes);
  start();
  // An absent file, a path that climbs out of the sound folder, an absolute path and no name at
  // all.
  std::vector<std::string> names = {"missing.wav", "../tone.wav", "/etc/passwd", ""};
  for (const Case& c : files) names.push_back(c.name);
  for (const std::string& name : names) {
    testing::internal::CaptureStderr();
    const LSOUND whole = LunaSound::CreateFromFile(name.c_str());
    const std::string whole_err = testing::internal::GetCapturedStderr();
    // Captured apart from the first load, so that the limit of one line holds for each call by
    // itself.
    testing::internal::CaptureStderr();
    const LSOUND streamed = LunaSound::CreateFromFileForStream(name.c_str());
    const std::string streamed_err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(whole, INVALID_HANDLE) << name;
    EXPECT_EQ(streamed, INVALID_HANDLE) << name;
    EXPECT_LE(std::count(whole_err.begin(), whole_err.end(), '\n'), 1) << whole_err;
    EXPECT_LE(std::count(streamed_err.begin(), streamed_err.end(), '\n'), 1) << streamed_err;
  }
  EXPECT_EQ(LunaSound::CreateFromFile(nullptr), INVALID_HANDLE);
  // The good files still load after all that.
  EXPECT_NE(LunaSound::CreateFromFile("tone.wav"), INVALID_HANDLE);
}

TEST_F(LunaSoundTest, NoneAndUnknownAndReleasedHandlesAreIgnored) {
  start();
  const LSOUND tone = LunaSound::CreateFromFile("tone.wav");
  const LSOUND music = LunaSound::CreateFromFileForStream("music.wav");
  ASSERT_NE(tone, INVALID_HANDLE);
  ASSERT_NE(music, INVALID_HANDLE);
  LunaTest::RecordSounds(true);
  // The last value cannot equal either live handle as long as neither is negative: handles 0 and
  // 1, for example, would give 2.
  const LSOUND bogus[] = {INVALID_HANDLE, -7, 9999, tone + music + 1};
  for (LSOUND s : bogus) {
    LunaSound::Play(s);
    LunaSound::Stop(s);
    LunaSound::Release(s);
  }
  EXPECT_TRUE(LunaTest::Sounds().empty());
  LunaSound::Play(tone);
  LunaSound::Play(music);
  LunaSound::Release(tone);
  LunaSound::Release(tone);
  LunaSound::Release(music);
  LunaSound::Release(music);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 0);
  // Drops the plays recorded above, so that the next check sees only what the released handles
  // cause.
  LunaTest::ClearSounds();
  LunaSound::Play(tone);
  LunaSound::Stop(music);
  EXPECT_TRUE(LunaTest::Sounds().empty());
  // A handle freed earlier is not handed to a new sound.
  const LSOUND again = LunaSound::CreateFromFile("tone.wav");
  EXPECT_NE(again, INVALID_HANDLE);
  EXPECT_NE(again, tone);
  EXPECT_NE(again, music);
}

TEST_F(LunaSoundTest, StoppingMusicThatIsNotPlayingLeavesTheOtherMusicAlone) {
  write("first.wav", wav_bytes(kLongSound));
  write("second.wav", wav_bytes(kLongSound));
  start();
  const LSOUND first = LunaSound::CreateFromFileForStream("first.wav");
  const LSOUND second = LunaSound::CreateFromFileForStream("second.wav");
  ASSERT_NE(first, INVALID_HANDLE);
  ASSERT_NE(second, INVALID_HANDLE);
  LunaSound::Play(first);
  EXPECT_TRUE(LunaTest::MusicPlaying());
  // The second music takes over; the first is no longer playing.
  LunaSound::Play(second);
  // A stop that halted whatever music is current, without comparing handles, would silence the
  // second one here. The release below is held to the same rule.
  LunaSound::Stop(first);
  EXPECT_TRUE(LunaTest::MusicPlaying());
  LunaSound::Release(first);
  EXPECT_TRUE(LunaTest::MusicPlaying());
  LunaSound::Stop(second);
  // The answer must change with the stop itself; the test does not wait for any fade to finish.
  EXPECT_FALSE(LunaTest::MusicPlaying());
  LunaSound::Release(second);
}

TEST_F(LunaSoundTest, EndFreesWhatIsStillLoadedAndSoundsCanStartAgain) {
  start();
  const LSOUND tone = LunaSound::CreateFromFile("tone.wav");
  ASSERT_NE(tone, INVALID_HANDLE);
  LunaSound::Play(tone);
  ASSERT_NE(LunaSound::CreateFromFileForStream("music.wav"), INVALID_HANDLE);
  Luna::End();
  // Keeps the flag in step with the layer, because TearDown calls End only while it is set.
  started = false;
  EXPECT_EQ(LunaTest::VoicesPlaying(), 0);
  LunaTest::RecordSounds(true);
  // The handle was valid before End. It must now be ignored like an unknown one, leaving no event.
  LunaSound::Play(tone);
  EXPECT_TRUE(LunaTest::Sounds().empty());
  EXPECT_EQ(LunaSound::CreateFromFile("tone.wav"), INVALID_HANDLE);
  // Starts again on the same boot, so the start() helper, which would boot a second time, is not
  // used and the sound folder is set by hand.
  started = Luna::Start();
  ASSERT_TRUE(started);
  LunaFile::SetDataPath(PATH_SOUND, folder_name.c_str());
  EXPECT_NE(LunaSound::CreateFromFile("tone.wav"), INVALID_HANDLE);
}

TEST_F(LunaSoundTest, WithoutAnAudioDeviceTheStartSucceedsAndSaysSoOnce) {
  // The environment's driver would otherwise win over the boot option.
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  LunaTest::BootOptions options;
  options.audio_driver = "nonexistent";
  // Capturing has to begin before the boot, so that the message is caught whichever step of the
  // start prints it.
  testing::internal::CaptureStderr();
  start(options);
  const std::string err = testing::internal::GetCapturedStderr();
  std::size_t mentions = 0;
  // Counts each occurrence by searching on from one character past the last, so a message printed
  // twice gives 2 and fails the check.
  for (std::size_t at = err.find("without sound"); at != std::string::npos;
       at = err.find("without sound", at + 1))
    ++mentions;
  EXPECT_EQ(mentions, 1u) << err;
  // The silent device stands in for the missing one: sounds load, play
  // and stop as they would with a real device, only nothing is heard.
  const LSOUND tone = LunaSound::CreateFromFile("tone.wav");
  ASSERT_NE(tone, INVALID_HANDLE);
  LunaSound::Play(tone);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 1);
  LunaSound::Stop(tone);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 0);
  LunaSound::Release(tone);
}

// Uses no fixture, so nothing is booted or started here. The names are those of the game's own
// sounds, and the refusal is expected because no sound service is running.
TEST(LunaSoundWithoutStart, LoadingGivesNoHandleAndPlayingNothingIsHarmless) {
  EXPECT_EQ(LunaSound::CreateFromFile("walk_1.wav"), INVALID_HANDLE);
  EXPECT_EQ(LunaSound::CreateFromFileForStream("bonus_ship.wav"), INVALID_HANDLE);
  LunaTest::RecordSounds(true);
  LunaSound::Play(0);
  LunaSound::Stop(0);
  LunaSound::Release(0);
  EXPECT_TRUE(LunaTest::Sounds().empty());
  EXPECT_EQ(LunaTest::VoicesPlaying(), 0);
  LunaTest::RecordSounds(false);
}

}  // namespace

// The shipped sounds are all 16-bit mono at one rate: the mixer is opened
// at theirs, so none of them is converted when it is loaded.
TEST_F(LunaSoundTest, TheMixerRunsAtTheShippedSoundsOwnFormat) {
  // The fixture's own files are 8-bit at 8000 Hz, but the helper points the sound path at them
  // only after Luna::Start. The format expected below is therefore that of the default sound
  // folder.
  start();
  int rate = 0;
  int channels = 0;
  // True only for signed 16-bit samples.
  ASSERT_TRUE(LunaTest::MixerFormat(rate, channels));
  EXPECT_EQ(rate, 22050);
  EXPECT_EQ(channels, 1);
}
