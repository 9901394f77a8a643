// Writes the replay harness's seeds: a few small files the game's encoder
// makes, covering every part of the layout, and the opening of a golden
// replay (real play) cut to a few hundred frames.
//   velquor_replay_seeds GOLDEN.vqr OUT_DIR
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace {

constexpr std::size_t OPENING_FRAMES = 300;

bool write_file(const std::string& path, const Replay& replay) {
  const std::vector<unsigned char> bytes = EncodeReplay(replay);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Every field at both ends of its range, every pad bit, and back to 0.
Replay extremes() {
  Replay replay;
  replay.seed = std::numeric_limits<uint64_t>::max();
  ReplayFrame frame;
  for (int32_t value :
       {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1, 0}) {
    frame.pad = frame.pad == 0 ? REPLAY_PAD_MASK : 0;
    frame.digest.field.fill(value);
    replay.frames.push_back(frame);
  }
  return replay;
}

// A few frames where only one thing changes at a time, and some where
// nothing does (one byte each).
Replay one_change_at_a_time() {
  Replay replay;
  replay.seed = 21;
  ReplayFrame frame;
  replay.frames.push_back(frame);
  frame.pad = PAD_LEFT | PAD_A;
  replay.frames.push_back(frame);
  for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) {
    frame.digest.field[f] = f % 2 == 0 ? 100 * (f + 1) : -(f + 1);
    replay.frames.push_back(frame);
  }
  replay.frames.push_back(frame);
  return replay;
}

bool read_golden(const char* path, Replay& replay) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  std::string error;
  if (!ParseReplay(bytes.data(), bytes.size(), replay, error)) {
    std::fprintf(stderr, "velquor_replay_seeds: %s: %s\n", path, error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velquor_replay_seeds GOLDEN.vqr OUT_DIR\n");
    return 2;
  }
  Replay opening;
  if (!read_golden(argv[1], opening)) return 1;
  if (opening.frames.size() > OPENING_FRAMES) opening.frames.resize(OPENING_FRAMES);
  const std::string dir = argv[2];
  const bool written = write_file(dir + "/empty.vqr", Replay()) &&
                       write_file(dir + "/extremes.vqr", extremes()) &&
                       write_file(dir + "/one_change.vqr", one_change_at_a_time()) &&
                       write_file(dir + "/opening.vqr", opening);
  if (!written) {
    std::fprintf(stderr, "velquor_replay_seeds: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
