// What the mixer hands the sound card, captured through SDL's disk audio
// driver: every effect sounding at once over the bonus-ship theme stays
// below full scale, a stopped theme fades out quickly instead of breaking
// off, starting it again while it fades cuts nothing, and
// an effect on its own sounds at its file's level.
// The driver plays in real time, so each case lasts a few seconds; what is
// checked holds wherever the plays and stops fall within the mixer's
// buffers, so the outcome does not depend on the machine's speed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/wav_parse.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

namespace fs = std::filesystem;

// The game's effects, the bonus-ship theme among them last: the headroom of
// the mix depends on every sound loaded, so the cases load the game's own.
const char* const kEffects[] = {"walk_1.wav",   "walk_2.wav", "walk_3.wav",    "walk_4.wav",
                                "walk_5.wav",   "walk_6.wav", "walk_7.wav",    "myshot.wav",
                                "enemyhit.wav", "graze.wav",  "myshiphit.wav", "bonus_hit.wav",
                                "start.wav"};
constexpr const char* kTheme = "bonus_ship.wav";

constexpr int kFullScale = 32768;
// A stop may move the output by at most 1 % of full scale from one sample
// to the next beyond what the music itself does.
constexpr double kLargestStopStep = 0.01 * kFullScale;
// The steady tone's level, which the limiter keeps.
constexpr double kTonePeak = 0.6 * 32767.0;
// A stop is heard as a short fade, not as a long one.
constexpr double kLongestFadeSeconds = 0.3;
// An effect alone may lose or gain at most this much of its file's peak
// (in dB) on its way through the mixer. Its resampling from the files'
// 22,050 Hz brings out peaks between their samples: the shot's sharp edges
// come out 1.8 dB above its loudest sample.
constexpr double kLevelTolerance = 2.5;

void sleep_ms(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The mixer has ended the fade of a stopped music; it may take seconds.
void wait_for_fade() {
  for (int waited = 0; LunaTest::MusicSounding() && waited < 30000; waited += 20) sleep_ms(20);
}

struct Figures {
  std::size_t clipped = 0;  // samples at either end of the 16-bit range
  int largest_step = 0;     // largest change between two frames of a channel
  // Largest change of that change: a step the signal takes beyond its own
  // slope, as a cut or a volume jump makes, however steep a smooth wave is.
  int largest_jump = 0;
  int peak = 0;
  int tail_peak = 0;  // loudest sample of the last 100 ms
};

Figures analyse(const std::vector<std::int16_t>& samples, int frequency, int channels) {
  Figures f;
  const std::size_t tail =
      samples.size() -
      std::min(samples.size(), static_cast<std::size_t>(frequency / 10 * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int s = samples[i];
    if (s == 32767 || s == -32768) ++f.clipped;
    f.peak = std::max(f.peak, std::abs(s));
    if (i >= tail) f.tail_peak = std::max(f.tail_peak, std::abs(s));
    const auto frame = static_cast<std::size_t>(channels);
    if (i + frame < samples.size())
      f.largest_step = std::max(f.largest_step, std::abs(samples[i + frame] - s));
    if (i >= frame && i + frame < samples.size())
      f.largest_jump =
          std::max(f.largest_jump, std::abs(samples[i + frame] - 2 * s + samples[i - frame]));
  }
  return f;
}

// How long each sounding stretch of the capture takes to fall from the
// steady tone's full level to silence, in seconds: from the end of the last
// period of the tone at 95 % of its level to the last sample before a pause.
std::vector<double> fade_lengths(const std::vector<std::int16_t>& samples, int frequency,
                                 int channels) {
  const auto frame = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / frame;
  const auto period = static_cast<std::size_t>(frequency / 40);  // the tone's
  const auto loud_at = [&](std::size_t first) {
    int loudest = 0;
    for (std::size_t i = first * frame; i < (first + period) * frame; ++i)
      loudest = std::max(loudest, std::abs(int{samples[i]}));
    return loudest >= 0.95 * kTonePeak;
  };
  std::vector<double> lengths;
  std::size_t last_sound = 0;
  bool sounding = false;
  for (std::size_t f = 0; f < frames; ++f) {
    bool heard = false;
    for (std::size_t c = 0; c < frame; ++c) heard = heard || samples[f * frame + c] != 0;
    if (heard) {
      last_sound = f;
      sounding = true;
    }
    // A tenth of a second of silence ends a stretch.
    if (!sounding || (f - last_sound < static_cast<std::size_t>(frequency / 10) && f + 1 < frames))
      continue;
    sounding = false;
    std::size_t full = last_sound;
    while (full >= period && !loud_at(full - period)) --full;
    lengths.push_back(static_cast<double>(last_sound - full) / frequency);
  }
  return lengths;
}

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i) & 0xFFu));
}

void put_u16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFFu));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

// A 16-bit mono WAV at 22050 Hz: a 40 Hz sine at the theme's level. Its own
// steps are tiny, so every step in the capture beyond them comes from how
// it is stopped.
std::vector<unsigned char> steady_tone_wav() {
  constexpr std::uint32_t kRate = 22050;
  constexpr std::uint32_t kFrames = kRate * 10;
  std::vector<unsigned char> out;
  const auto id = [&out](const char* four) { out.insert(out.end(), four, four + 4); };
  id("RIFF");
  put_u32(out, 36 + kFrames * 2);
  id("WAVE");
  id("fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, kRate);
  put_u32(out, kRate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  id("data");
  put_u32(out, kFrames * 2);
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    const double s = kTonePeak * std::sin(2.0 * 3.141592653589793 * 40.0 * i / kRate);
    const auto v = static_cast<std::int16_t>(std::lround(s));
    put_u16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

class SoundCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string tag = std::to_string(getpid());
    capture_path = here / ("sound_capture_" + tag + ".raw");
    own_folder_name = "sound_capture_" + tag;
    own_folder = here / own_folder_name;
    fs::create_directories(own_folder);
    setenv("SDL_DISKAUDIOFILE", capture_path.c_str(), 1);
    LunaTest::BootOptions options;
    options.audio_driver = "disk";
    booted = LunaTest::Boot(options);
    ASSERT_TRUE(booted);
    started = Luna::Start();
    ASSERT_TRUE(started);
    ASSERT_TRUE(LunaTest::MixerFormat(frequency, channels));
  }

  void TearDown() override {
    finish();
    if (booted) LunaTest::Shutdown();
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    fs::remove(capture_path, ignored);
    fs::remove_all(own_folder, ignored);
  }

  std::vector<LSOUND> load_effects() {
    LunaFile::SetDataPath(PATH_SOUND, "sound");
    std::vector<LSOUND> effects;
    for (const char* name : kEffects) {
      effects.push_back(LunaSound::CreateFromFile(name));
      EXPECT_NE(effects.back(), INVALID_HANDLE) << name;
    }
    return effects;
  }

  // Ends the sound service, which closes the capture, and reads it back.
  std::vector<std::int16_t> finish() {
    if (!started) return {};
    Luna::End();
    started = false;
    std::ifstream file(capture_path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const auto lo = static_cast<unsigned char>(bytes[2 * i]);
      const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
      samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
    }
    return samples;
  }

  void report(const char* what, const Figures& f) {
    std::cout << what << ": " << frequency << " Hz, " << channels << " channels; clipped samples "
              << f.clipped << ", largest step " << f.largest_step << " ("
              << 100.0 * f.largest_step / kFullScale << " % of full scale), beyond the slope "
              << f.largest_jump << " (" << 100.0 * f.largest_jump / kFullScale << " %), peak "
              << f.peak << "\n";
  }

  fs::path capture_path;
  std::string own_folder_name;
  fs::path own_folder;
  int frequency = 0;
  int channels = 0;
  bool booted = false;
  bool started = false;
};

TEST_F(SoundCaptureTest, EveryEffectAtOnceOverTheThemeNeverReachesFullScale) {
  const std::vector<LSOUND> effects = load_effects();
  const LSOUND theme = LunaSound::CreateFromFileForStream(kTheme);
  ASSERT_NE(theme, INVALID_HANDLE);
  LunaSound::Play(theme);
  sleep_ms(300);
  // Each effect loudest near its start: started together, their peaks
  // stack up over the theme's.
  for (LSOUND e : effects) LunaSound::Play(e);
  sleep_ms(150);
  // And again while they still sound: a voice starts over from its peak.
  for (LSOUND e : effects) LunaSound::Play(e);
  sleep_ms(1900);
  LunaSound::Stop(theme);
  wait_for_fade();
  sleep_ms(300);
  const std::vector<std::int16_t> samples = finish();
  ASSERT_FALSE(samples.empty());
  const Figures f = analyse(samples, frequency, channels);
  report("effects over the theme", f);
  EXPECT_EQ(f.clipped, 0u);
  EXPECT_LT(f.peak, 32767);
  // Something was heard, and the faded theme has gone quiet.
  EXPECT_GT(f.peak, kFullScale / 20);
  EXPECT_EQ(f.tail_peak, 0);
}

TEST_F(SoundCaptureTest, AStoppedThemeFadesOutAndIsNoLongerPlaying) {
  load_effects();
  const fs::path tone_file = own_folder / "steady.wav";
  {
    const std::vector<unsigned char> bytes = steady_tone_wav();
    std::ofstream file(tone_file, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  LunaFile::SetDataPath(PATH_SOUND, own_folder_name.c_str());
  const LSOUND tone = LunaSound::CreateFromFileForStream("steady.wav");
  ASSERT_NE(tone, INVALID_HANDLE);
  for (int round = 0; round < 2; ++round) {
    LunaSound::Play(tone);
    EXPECT_TRUE(LunaTest::MusicPlaying());
    sleep_ms(400);
    if (round == 1) {
      // Started again while it plays, as the game does: stopped, so that
      // it fades, and started from its beginning beside the fading one.
      LunaSound::Stop(tone);
      LunaSound::Play(tone);
      EXPECT_TRUE(LunaTest::MusicPlaying());
      sleep_ms(400);
    }
    LunaSound::Stop(tone);
    // The game asks at once and hears that it has stopped, fade or not.
    EXPECT_FALSE(LunaTest::MusicPlaying());
    // Each stretch of the capture ends in silence, so that its fade can
    // be measured.
    wait_for_fade();
    sleep_ms(300);
  }
  const std::vector<std::int16_t> samples = finish();
  ASSERT_FALSE(samples.empty());
  const Figures f = analyse(samples, frequency, channels);
  report("stops and a restart of a steady tone", f);
  // The tone's own steps are up to 0.7 % of full scale at 22,050 Hz; its
  // own changes of step are a tiny fraction of that.
  EXPECT_LE(f.largest_jump, kLargestStopStep);
  const std::vector<double> fades = fade_lengths(samples, frequency, channels);
  ASSERT_EQ(fades.size(), 2u);
  for (double seconds : fades) {
    std::cout << "fade of a stop: " << 1000.0 * seconds << " ms\n";
    EXPECT_LE(seconds, kLongestFadeSeconds);
    // A fade, not a cut.
    EXPECT_GE(seconds, kLongestFadeSeconds / 3);
  }
  EXPECT_GT(f.peak, kFullScale / 100);
  EXPECT_EQ(f.tail_peak, 0);
}

// The loudest sample of a sound file of the game, as the test reads it.
int file_peak(const char* name) {
  std::ifstream file(std::string(VELQUOR_ASSET_SOURCE_DIR) + "/sound/" + name, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  luna_internal::WavSound sound;
  const char* reason = nullptr;
  if (!luna_internal::parse_wav(bytes.data(), bytes.size(), sound, reason)) return 0;
  int peak = 0;
  for (std::size_t i = 0; i + 1 < sound.sample_bytes; i += 2) {
    const auto sample = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(sound.samples[i] | sound.samples[i + 1] << 8));
    peak = std::max(peak, std::abs(int{sample}));
  }
  return peak;
}

class SoundCaptureAloneTest : public SoundCaptureTest,
                              public ::testing::WithParamInterface<const char*> {};

// With every sound of the game loaded, so that the mix has the game's
// headroom, one effect alone comes out at about its file's own peak.
TEST_P(SoundCaptureAloneTest, AnEffectAloneSoundsAtItsFilesLevel) {
  const std::vector<LSOUND> effects = load_effects();
  ASSERT_NE(LunaSound::CreateFromFileForStream(kTheme), INVALID_HANDLE);
  std::size_t index = 0;
  while (std::string(kEffects[index]) != GetParam()) ++index;
  LunaSound::Play(effects[index]);
  for (int waited = 0; LunaTest::VoicesPlaying() > 0 && waited < 30000; waited += 20) sleep_ms(20);
  sleep_ms(100);
  const std::vector<std::int16_t> samples = finish();
  ASSERT_FALSE(samples.empty());
  const Figures f = analyse(samples, frequency, channels);
  const int own = file_peak(GetParam());
  ASSERT_GT(own, 0);
  const double level_db = 20.0 * std::log10(static_cast<double>(f.peak) / own);
  std::cout << GetParam() << " alone: peak " << f.peak << " against " << own << " in the file ("
            << level_db << " dB)\n";
  EXPECT_EQ(f.clipped, 0u);
  EXPECT_LE(std::abs(level_db), kLevelTolerance);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundCaptureAloneTest,
                         ::testing::Values("myshot.wav", "enemyhit.wav", "myshiphit.wav",
                                           "bonus_hit.wav"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           name.resize(name.find('.'));
                           return name;
                         });

}  // namespace
