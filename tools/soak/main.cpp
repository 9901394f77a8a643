// velquor_soak [frames] [seed] [draw] [cap] [leak]: plays the real director
// headless, as fast as it can, through the library layer's seams (booted
// without the program entry, injected seeded input, seeded chance, no
// pacing) and the game's one frame function, and checks after every frame
// that the bullet list is whole, the scene cycle and the score rules hold,
// and that memory does not grow once warm. Every second game the ship is
// made untouchable for a few stages, so that stage clears are reached as
// well as game overs.
//   draw  also rasterises every frame on the software renderer.
//   cap   holds the bullet list at its cap: every game is untouchable for
//         a long while and the convoy's maker is asked for every pattern
//         each frame the list has room; the run fails unless the list is
//         full at the end of most frames.
//   leak  holds on to a few more bytes every frame, to show that the
//         memory check catches growth (the run is expected to fail).
// Exits 1 at the first broken invariant, naming it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "aim.h"
#include "autopilot.h"
#include "barrage.h"
#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "memory.h"
#include "memory_watch.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"
#include "untouchable.h"
#include "watch.h"

namespace {

constexpr long DEFAULT_FRAMES = 1000000;
constexpr std::uint64_t DEFAULT_SEED = 1;
constexpr std::uint64_t PILOT_SEED_SALT = 0x9E3779B97F4A7C15ull;
// Below this many frames a run is too short to promise a stage clear.
constexpr long FRAMES_FOR_A_CLEAR = 100000;
// A game at the cap ends after this much play: the ship becomes hittable
// and the full list finishes it, so the run also cycles through the title.
constexpr long CAP_GAME_PLAY_FRAMES = 25000;
constexpr int STAGE_NEVER_REACHED = 1000000;
constexpr std::size_t LEAK_BYTES_PER_FRAME = 64;

struct Options {
  long frames = DEFAULT_FRAMES;
  std::uint64_t seed = DEFAULT_SEED;
  bool draw = false;
  bool cap = false;
  bool leak = false;
};

bool parse(int argc, char** argv, Options& options) {
  if (argc > 1) options.frames = std::strtol(argv[1], nullptr, 10);
  if (argc > 2) options.seed = std::strtoull(argv[2], nullptr, 10);
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "draw") {
      options.draw = true;
    } else if (word == "cap") {
      options.cap = true;
    } else if (word == "leak") {
      options.leak = true;
    } else {
      std::fprintf(stderr, "soak: unknown option '%s' (draw, cap or leak)\n", argv[i]);
      return false;
    }
  }
  if (options.frames > 0) return true;
  std::fprintf(stderr, "soak: the frame count must be a positive number\n");
  return false;
}

Untouchable untouchable_for(const Options& options) {
  if (options.cap)
    return Untouchable(options.seed, 1, std::uniform_int_distribution<int>(STAGE_NEVER_REACHED),
                       CAP_GAME_PLAY_FRAMES);
  constexpr long UNTOUCHABLE_PLAY_FRAMES = 30000;
  return Untouchable(options.seed, 2, std::uniform_int_distribution<int>(2, 6),
                     UNTOUCHABLE_PLAY_FRAMES);
}

int fail(long frame, const std::string& why) {
  std::fprintf(stderr, "soak: frame %ld: %s\n", frame, why.c_str());
  return 1;
}

// Empty, or what the whole run failed to reach.
std::string run_fault(const Options& options, const SoakFigures& figures) {
  if (options.frames >= FRAMES_FOR_A_CLEAR && figures.stage_clears == 0)
    return "no stage was cleared in the whole run";
  if (options.cap && figures.frames_at_cap * 2 <= options.frames)
    return "only " + std::to_string(figures.frames_at_cap) + " of " +
           std::to_string(options.frames) + " frames began with the bullet list full";
  return {};
}

void report(const Options& options, const SoakFigures& figures, const MemoryWatch& memory,
            double seconds) {
  const MemorySample end = sample_memory();
  std::printf(
      "soak: %ld frames, seed %llu, %.1f s (%.1f us/frame), %ld games, %ld stage clears, highest "
      "stage %d, highest score %d, peak bullets %d, %ld frames began at the cap of %d and %ld "
      "ended there\n",
      options.frames, static_cast<unsigned long long>(options.seed), seconds,
      seconds * 1e6 / static_cast<double>(options.frames), figures.games, figures.stage_clears,
      figures.highest_stage, figures.highest_score, figures.peak_bullets, figures.frames_at_cap,
      BulletManage::BULLET_MAX, figures.frames_ending_full);
  std::printf(
      "soak: heap beside the listed bullets %zu bytes after warm-up (frame %ld), %zu at the last "
      "sample, limit +%zu%s\n",
      memory.OtherHeapAtWarmUp(), memory.WarmUp(), memory.OtherHeapLast(), HEAP_SLACK_BYTES,
      address_sanitizer_build() ? " (AddressSanitizer's allocator statistics)" : "");
  std::printf("soak: resident %ld KiB after warm-up, %ld KiB at the end, peak %ld KiB%s\n",
              memory.AtWarmUp().resident_kib, end.resident_kib, end.peak_resident_kib,
              address_sanitizer_build()
                  ? " (not checked: the sanitizer's quarantine holds freed memory)"
                  : "");
}

int soak(const Options& options) {
  BasicSystem basic;
  GameDirector director;
  if (!Luna::Start()) return fail(0, "the library did not start");
  LunaTest::SetPacing(false);
  LunaTest::InjectInput(true);
  SetUpGame(basic, director, options.seed);

  Autopilot pilot(options.seed ^ PILOT_SEED_SALT);
  Aim aim;
  Barrage barrage;
  Untouchable untouchable = untouchable_for(options);
  SoakWatch watch(director);
  MemoryWatch memory(options.frames);
  // Held until the run ends, so that only the growth check sees it.
  std::vector<std::unique_ptr<char[]>> leaked;
  const auto began = std::chrono::steady_clock::now();
  for (long frame = 1; frame <= options.frames; ++frame) {
    pilot.Steer(director.scene, director.my_ship->x,
                aim.Target(*director.convoy, director.my_ship->y));
    if (options.cap) barrage.BeforeFrame(director);
    watch.BeforeFrame(director);
    if (options.leak) leaked.emplace_back(new char[LEAK_BYTES_PER_FRAME]);
    const long games_before = watch.Figures().games;
    if (!RunFrame(basic, director)) return fail(frame, "the frame asked the game to end");
    std::string fault = watch.AfterFrame(director);
    if (fault.empty()) fault = memory.Check(frame, *director.bullet_manage);
    if (!fault.empty()) return fail(frame, fault);
    untouchable.AfterFrame(director, watch.Figures().games != games_before);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const std::string fault = run_fault(options, watch.Figures());
  if (!fault.empty()) return fail(options.frames, fault);
  report(options, watch.Figures(), memory, seconds);
  basic.StopMusic();
  basic.Release();
  Luna::End();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  LunaTest::BootOptions boot;
  if (!LunaTest::Boot(boot)) return fail(0, "the library layer could not boot headless");
  // Without "draw" the device is left out: quads are still queued and
  // handed to the batches every frame, only the rasterising is skipped.
  if (!options.draw)
    Luna::SetUseOption(OPTION_DIRECTINPUT | OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC);
  const int status = soak(options);
  LunaTest::Shutdown();
  return status;
}
