// velquor_replaygen KIND FILE [first-seed]: records a golden replay of real
// play. The real director is played headless through RunFrame by a seeded
// pilot and recorded by the same replay session the game uses; seeds are
// tried one after another until one whole game (from the program's first
// frame to the end of its game-over pause) is of the kind asked for:
//   short  the ship is hit in stage 1
//   bonus  stage 1 is cleared, the bonus ship is hit, and the game ends
//          in stage 2
//   long   stage 3 or later is reached
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/gamedirector.h"
#include "pilot.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "replay/replay_session.h"
#include "shell/basicsystem.h"

namespace {

constexpr int ATTEMPTS = 500;
// A game longer than this (ten minutes) is given up.
constexpr long LONGEST_GAME_FRAMES = 10 * 60 * FRAMES_PER_SECOND;

enum Kind { SHORT, BONUS, LONG };

struct Outcome {
  bool finished = false;
  long frames = 0;
  int32_t last_stage = 0;
  int32_t score = 0;
  int bonus_hits = 0;
};

bool kind_of(const std::string& name, Kind& kind) {
  if (name == "short")
    kind = SHORT;
  else if (name == "bonus")
    kind = BONUS;
  else if (name == "long")
    kind = LONG;
  else
    return false;
  return true;
}

bool wanted(Kind kind, const Outcome& o) {
  if (!o.finished) return false;
  switch (kind) {
    case SHORT:
      return o.last_stage == 1;
    case BONUS:
      return o.last_stage == 2 && o.bonus_hits > 0;
    case LONG:
      return o.last_stage >= 3;
  }
  return false;
}

int bonus_hits_this_frame() {
  int hits = 0;
  for (const LunaTest::SoundEvent& e : LunaTest::Sounds()) {
    if (e.kind == LunaTest::SoundEvent::PLAY && e.file == sound_name[SE_BONUS_HIT]) ++hits;
  }
  LunaTest::ClearSounds();
  return hits;
}

// Plays one game from the program's first frame, recording it into `path`.
Outcome play_one(std::uint64_t seed, const std::string& path) {
  Outcome outcome;
  if (!LunaTest::Boot() || !Luna::Start()) {
    std::fprintf(stderr, "velquor_replaygen: the library layer could not start\n");
    std::exit(1);
  }
  LunaTest::SetPacing(false);
  // Seen by no one: the frames need not be drawn.
  Luna::SetHeadless(true);
  LunaTest::InjectInput(true);
  LunaTest::ClearInput();
  LunaTest::RecordSounds(true);
  {
    BasicSystem basic;
    GameDirector director;
    ReplaySession session;
    if (!session.StartRecording(path, seed)) std::exit(1);
    SetUpGame(basic, director, session.Seed(), &session);
    Pilot pilot(seed);
    int32_t scene = director.scene;
    while (outcome.frames < LONGEST_GAME_FRAMES) {
      pilot.Steer(director);
      if (!RunSessionFrame(basic, director, session)) break;
      ++outcome.frames;
      outcome.bonus_hits += bonus_hits_this_frame();
      if (director.scene == SCENE_PLAY) outcome.last_stage = director.stage;
      if (scene == SCENE_GAME_OVER && director.scene != SCENE_GAME_OVER) {
        outcome.finished = true;
        outcome.score = director.high_score;
        break;
      }
      scene = director.scene;
    }
    session.Finish();
    basic.StopMusic();
    basic.Release();
  }
  LunaTest::RecordSounds(false);
  LunaTest::InjectInput(false);
  Luna::End();
  LunaTest::Shutdown();
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  Kind kind = SHORT;
  if (argc < 3 || !kind_of(argv[1], kind)) {
    std::fprintf(stderr, "usage: velquor_replaygen short|bonus|long FILE [first-seed]\n");
    return 2;
  }
  const std::string path = argv[2];
  const std::string attempt_path = path + ".try";
  std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt, ++seed) {
    const Outcome o = play_one(seed, attempt_path);
    std::printf("seed %llu: %ld frames, stage %d, score %d, bonus hits %d\n",
                static_cast<unsigned long long>(seed), o.frames, o.last_stage, o.score,
                o.bonus_hits);
    if (!wanted(kind, o)) continue;
    if (std::rename(attempt_path.c_str(), path.c_str()) != 0) {
      std::perror(path.c_str());
      return 1;
    }
    return 0;
  }
  std::remove(attempt_path.c_str());
  std::fprintf(stderr, "velquor_replaygen: no seed gave such a game\n");
  return 1;
}
