// velquor_soak [frames] [seed] [draw]: plays the real director headless,
// as fast as it can, through the library layer's seams (booted without the
// program entry, injected seeded input, seeded chance, no pacing), and
// checks after every frame that the bullet list is whole, the scene cycle
// and the score rules hold, and that memory does not grow once warm. Every
// second game the ship is made untouchable for a few stages, so that stage
// clears and full bullet lists are reached as well as game overs. "draw"
// also rasterises every frame on the software renderer. Exits 1 at the
// first broken invariant, naming it.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "aim.h"
#include "autopilot.h"
#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "memory.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "shell/basicsystem.h"
#include "watch.h"

namespace {

constexpr long DEFAULT_FRAMES = 1000000;
constexpr std::uint64_t DEFAULT_SEED = 1;
constexpr long SAMPLE_EVERY = 10000;
constexpr long LONGEST_WARM_UP = 50000;
// The C heap beyond the listed bullets may wander by allocator slack
// (thread caches, the event queue) but not grow with the frame count.
constexpr std::size_t HEAP_SLACK_BYTES = 256 * 1024;
constexpr long RESIDENT_SLACK_KIB = 16 * 1024;
constexpr long UNTOUCHABLE_PLAY_FRAMES = 30000;
constexpr std::uint64_t PILOT_SEED_SALT = 0x9E3779B97F4A7C15ull;

struct Options {
  long frames = DEFAULT_FRAMES;
  std::uint64_t seed = DEFAULT_SEED;
  bool draw = false;
};

Options parse(int argc, char** argv) {
  Options options;
  if (argc > 1) options.frames = std::strtol(argv[1], nullptr, 10);
  if (argc > 2) options.seed = std::strtoull(argv[2], nullptr, 10);
  options.draw = argc > 3 && std::string(argv[3]) == "draw";
  return options;
}

// Every second game the ship cannot be hit until it reaches a target stage
// (or plays long enough), so that the run also sees later stages.
class Untouchable {
 public:
  explicit Untouchable(std::uint64_t seed) : generator(seed) {}

  void AfterFrame(GameDirector& director, bool new_game) {
    if (new_game) {
      active = director_games++ % 2 == 1;
      target_stage = std::uniform_int_distribution<int>(2, 6)(generator);
      play_frames = 0;
    }
    if (!active) return;
    ++play_frames;
    if (director.stage >= target_stage || play_frames > UNTOUCHABLE_PLAY_FRAMES) active = false;
    director.my_ship->hit_enable = active ? 0 : 1;
  }

 private:
  std::mt19937_64 generator;
  long director_games = 0;
  bool active = false;
  int target_stage = 2;
  long play_frames = 0;
};

// Heap bytes one listed bullet takes, chunk header included.
std::size_t heap_bytes_per_bullet() {
  std::unique_ptr<BulletMaker> probe(new BulletMaker());
  return malloc_usable_size(probe.get()) + sizeof(std::size_t);
}

class MemoryWatch {
 public:
  MemoryWatch(long frames) : warm_up(std::min(frames / 10, LONGEST_WARM_UP)) {}

  // Empty, or why memory is found to grow.
  std::string Check(long frame, const BulletManage& list) {
    if (frame % SAMPLE_EVERY != 0 && frame != warm_up) return {};
    last = sample_memory();
    const std::size_t listed = static_cast<std::size_t>(list.count) * per_bullet;
    const std::size_t other_heap = last.heap_in_use > listed ? last.heap_in_use - listed : 0;
    if (frame == warm_up) {
      start = last;
      start_other_heap = other_heap;
      return {};
    }
    if (frame < warm_up) return {};
    if (other_heap > start_other_heap + HEAP_SLACK_BYTES)
      return "heap grows: " + std::to_string(start_other_heap) + " bytes after warm-up, now " +
             std::to_string(other_heap) + " beside the listed bullets";
    if (!address_sanitizer_build() && last.resident_kib > start.resident_kib + RESIDENT_SLACK_KIB)
      return "resident memory grows: " + std::to_string(start.resident_kib) +
             " KiB after warm-up, now " + std::to_string(last.resident_kib) + " KiB";
    return {};
  }

  long warm_up;
  std::size_t per_bullet = heap_bytes_per_bullet();
  MemorySample start;
  MemorySample last;
  std::size_t start_other_heap = 0;
};

// One pass of the frame loop, as the program's own loop runs it.
bool run_frame(BasicSystem& basic, GameDirector& director) {
  if (!Luna::WaitForMsgLoop(false)) return false;
  Luna::SyncFrame(60);
  Luna3D::Refresh(nullptr);
  Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
  basic.Tick();
  director.Tick();
  basic.DisplayUpdate();
  return true;
}

int fail(long frame, const std::string& why) {
  std::fprintf(stderr, "soak: frame %ld: %s\n", frame, why.c_str());
  return 1;
}

int soak(const Options& options) {
  BasicSystem basic;
  GameDirector director;
  if (!Luna::Start()) return fail(0, "the library did not start");
  LunaTest::SetPacing(false);
  LunaTest::InjectInput(true);
  LunaTest::SeedRandom(options.seed);
  basic.Init();
  director.SetBasicSystem(&basic);
  director.Init();

  Autopilot pilot(options.seed ^ PILOT_SEED_SALT);
  Aim aim;
  Untouchable untouchable(options.seed);
  SoakWatch watch(director);
  MemoryWatch memory(options.frames);
  const auto began = std::chrono::steady_clock::now();
  for (long frame = 1; frame <= options.frames; ++frame) {
    pilot.Steer(director.scene, director.my_ship->x,
                aim.Target(*director.convoy, director.my_ship->y));
    const long games_before = watch.Figures().games;
    if (!run_frame(basic, director)) return fail(frame, "the message pump asked the game to end");
    std::string fault = watch.AfterFrame(director);
    if (fault.empty()) fault = memory.Check(frame, *director.bullet_manage);
    if (!fault.empty()) return fail(frame, fault);
    untouchable.AfterFrame(director, watch.Figures().games != games_before);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  const SoakFigures& figures = watch.Figures();
  if (options.frames >= 100000 && figures.stage_clears == 0)
    return fail(options.frames, "no stage was cleared in the whole run");
  const MemorySample end = sample_memory();
  std::printf(
      "soak: %ld frames, seed %llu, %.1f s (%.1f us/frame), %ld games, %ld stage clears, highest "
      "stage %d, highest score %d, peak bullets %d\n",
      options.frames, static_cast<unsigned long long>(options.seed), seconds,
      seconds * 1e6 / static_cast<double>(options.frames), figures.games, figures.stage_clears,
      figures.highest_stage, figures.highest_score, figures.peak_bullets);
  std::printf(
      "soak: resident %ld KiB after warm-up (frame %ld), %ld KiB at the end, peak %ld KiB%s\n",
      memory.start.resident_kib, memory.warm_up, end.resident_kib, end.peak_resident_kib,
      address_sanitizer_build() ? " (AddressSanitizer build: resident size not checked)" : "");
  basic.StopMusic();
  basic.Release();
  Luna::End();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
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
