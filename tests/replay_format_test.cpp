// The replay format: what is written reads back the same, and any damage
// to a file is refused whole, with a reason, before anything is played.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace {

// A few frames that change every kind of value, negative steps included.
Replay small_replay() {
  Replay replay;
  replay.seed = 0x0123456789ABCDEFull;
  const int32_t scores[] = {0, 0, 100, 100, 5100, 0};
  for (int i = 0; i < 6; ++i) {
    ReplayFrame frame;
    frame.pad = i % 2 == 0 ? 0x100u | 0x004u : 0x008u;
    frame.digest.field[DIGEST_SCENE] = i < 5 ? 3 : 0;
    frame.digest.field[DIGEST_SCORE] = scores[i];
    frame.digest.field[DIGEST_HIGH_SCORE] = i == 5 ? 5100 : 0;
    frame.digest.field[DIGEST_STAGE] = 1 + i / 4;
    frame.digest.field[DIGEST_GRAZE] = i;
    frame.digest.field[DIGEST_BULLETS] = i == 3 ? 4999 : i;
    frame.digest.field[DIGEST_SOUNDS] = i % 3;
    replay.frames.push_back(frame);
  }
  return replay;
}

bool same(const Replay& a, const Replay& b) {
  if (a.seed != b.seed || a.frames.size() != b.frames.size()) return false;
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    if (a.frames[i].pad != b.frames[i].pad || a.frames[i].digest != b.frames[i].digest)
      return false;
  }
  return true;
}

// Parses `bytes`, expecting a refusal; returns its reason.
std::string refusal(const std::vector<unsigned char>& bytes) {
  Replay out;
  out.seed = 77;
  std::string error;
  EXPECT_FALSE(ParseReplay(bytes.data(), bytes.size(), out, error));
  EXPECT_EQ(out.seed, 77u) << "a refused file must leave the result untouched";
  EXPECT_TRUE(out.frames.empty());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  return error;
}

// Re-seals bytes whose body was changed on purpose, as a writer would.
void fix_checksum(std::vector<unsigned char>& bytes) {
  const uint32_t crc = ReplayChecksum(bytes.data(), bytes.size() - 4);
  for (int i = 0; i < 4; ++i)
    bytes[bytes.size() - 4 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

TEST(ReplayFormatTest, WhatIsWrittenReadsBackTheSame) {
  const Replay replay = small_replay();
  const std::vector<unsigned char> bytes = EncodeReplay(replay);
  Replay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), back, error)) << error;
  EXPECT_TRUE(same(replay, back));
}

TEST(ReplayFormatTest, ExtremeValuesReadBackTheSame) {
  Replay replay;
  replay.seed = ~0ull;
  ReplayFrame frame;
  frame.pad = REPLAY_PAD_MASK;
  for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) frame.digest.field[f] = INT32_MAX;
  replay.frames.push_back(frame);
  for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) frame.digest.field[f] = INT32_MIN;
  replay.frames.push_back(frame);
  const std::vector<unsigned char> bytes = EncodeReplay(replay);
  Replay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), back, error)) << error;
  EXPECT_TRUE(same(replay, back));
}

TEST(ReplayFormatTest, AnUnchangedFrameTakesOneByte) {
  Replay replay = small_replay();
  const std::size_t before = EncodeReplay(replay).size();
  replay.frames.push_back(replay.frames.back());
  EXPECT_EQ(EncodeReplay(replay).size(), before + 1);
}

TEST(ReplayFormatTest, EveryFlippedByteIsRefused) {
  const std::vector<unsigned char> good = EncodeReplay(small_replay());
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (int flip : {0x01, 0x80, 0xFF}) {
      std::vector<unsigned char> bad = good;
      bad[at] = static_cast<unsigned char>(bad[at] ^ flip);
      SCOPED_TRACE("byte " + std::to_string(at) + " flipped by " + std::to_string(flip));
      refusal(bad);
    }
  }
}

TEST(ReplayFormatTest, EveryShortenedFileIsRefused) {
  const std::vector<unsigned char> good = EncodeReplay(small_replay());
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
    refusal(std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(length)));
  }
}

TEST(ReplayFormatTest, EachKindOfForeignFileIsRefusedWithItsOwnReason) {
  const std::vector<unsigned char> good = EncodeReplay(small_replay());
  std::vector<unsigned char> other_version = good;
  other_version[4] = REPLAY_VERSION + 1;
  fix_checksum(other_version);
  std::vector<unsigned char> other_magic = good;
  other_magic[0] = 'P';
  fix_checksum(other_magic);
  std::vector<unsigned char> trailing = good;
  trailing.insert(trailing.end() - 4, 0x00);
  fix_checksum(trailing);
  std::vector<unsigned char> foreign_pad = good;
  // After magic, version, seed, the rules (a byte of flags and the high
  // score's start, 0) and frame count: the first frame's mask, then its
  // pad bits 0x104 as a varint (0x84 0x02). 0x10 adds pad bit 0x010,
  // which no key or button gives.
  const std::size_t first_pad = 4 + 2 + 8 + 2 + 1 + 1;
  ASSERT_EQ(foreign_pad[first_pad], 0x84);
  foreign_pad[first_pad] |= 0x10;
  fix_checksum(foreign_pad);
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "empty"},
      {"newer version", other_version, "version 3"},
      {"rules the game does not have",
       [&] {
         auto b = good;
         b[4 + 2 + 8] = 0x02;
         fix_checksum(b);
         return b;
       }(),
       "rules"},
      {"other magic", other_magic, "not a replay"},
      {"text file", std::vector<unsigned char>(24, 'a'), "not a replay"},
      {"bytes after the last frame", trailing, "after its last frame"},
      {"a pad bit the game does not have", foreign_pad, "pad bits"},
      {"flipped, not resealed",
       [&] {
         auto b = good;
         b[20] ^= 4;
         return b;
       }(),
       "checksum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(refusal(c.bytes).find(c.reason), std::string::npos) << refusal(c.bytes);
  }
}

TEST(ReplayFormatTest, ThePlayersRulesComeBackAsTheyWereRecorded) {
  for (const PlayRules& rules : {PlayRules{true, 0}, PlayRules{false, 123456},
                                 PlayRules{true, std::numeric_limits<int32_t>::max()}}) {
    Replay replay = small_replay();
    replay.rules = rules;
    const std::vector<unsigned char> bytes = EncodeReplay(replay);
    Replay read;
    std::string error;
    ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), read, error)) << error;
    EXPECT_EQ(read.rules, rules) << DescribePlayRules(rules);
    EXPECT_EQ(read.frames.size(), replay.frames.size());
  }
}

TEST(ReplayFormatTest, AVersionOneFileIsReadAsPlayedByTheGamesOwnRules) {
  // Magic, version 1, seed 7, one frame: pad 0x100 and no digest change.
  std::vector<unsigned char> bytes = {'V', 'Q', 'R', 'P', 1, 0, 7, 0,    0,
                                      0,   0,   0,   0,   0, 1, 1, 0x80, 0x02};
  bytes.insert(bytes.end(), 4, 0);
  fix_checksum(bytes);
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes.data(), bytes.size(), read, error)) << error;
  EXPECT_EQ(read.seed, 7u);
  EXPECT_EQ(read.rules, PlayRules{});
  ASSERT_EQ(read.frames.size(), 1u);
  EXPECT_EQ(read.frames[0].pad, 0x100u);
}

TEST(ReplayFormatTest, AFrameCountLargerThanTheFileIsRefusedWithoutReservingIt) {
  std::vector<unsigned char> bytes = {'V', 'Q', 'R', 'P', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // A frame count of 2^62, then the checksum.
  for (int i = 0; i < 8; ++i) bytes.push_back(0xFF);
  bytes.push_back(0x3F);
  bytes.insert(bytes.end(), 4, 0);
  fix_checksum(bytes);
  EXPECT_NE(refusal(bytes).find("cut short"), std::string::npos);
}

TEST(ReplayFormatTest, AStepWiderThanAny32BitChangeIsRefused) {
  // Two frames of the score: the first takes it to one end of its range,
  // the second steps 64 bits wide past that end (a sum that would overflow
  // even 64 bits). Zigzag-coded: 2^32 - 1 is -2^31, 2^32 - 2 is 2^31 - 1,
  // ten bytes of 2^64 - 1 is -2^63, of 2^64 - 2 is 2^63 - 1.
  const std::vector<unsigned char> to_min = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  const std::vector<unsigned char> to_max = {0xFE, 0xFF, 0xFF, 0xFF, 0x0F};
  std::vector<unsigned char> down_64(9, 0xFF);
  down_64.push_back(0x01);
  std::vector<unsigned char> up_64 = down_64;
  up_64[0] = 0xFE;
  const unsigned score_changed = 1u << (1 + DIGEST_SCORE);
  const struct {
    const char* name;
    std::vector<unsigned char> first, second;
  } cases[] = {{"below the lowest", to_min, down_64}, {"above the highest", to_max, up_64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> bytes = {'V', 'Q', 'R', 'P', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    bytes.push_back(static_cast<unsigned char>(score_changed));
    bytes.insert(bytes.end(), c.first.begin(), c.first.end());
    bytes.push_back(static_cast<unsigned char>(score_changed));
    bytes.insert(bytes.end(), c.second.begin(), c.second.end());
    bytes.insert(bytes.end(), 4, 0);
    fix_checksum(bytes);
    EXPECT_NE(refusal(bytes).find("score is out of range"), std::string::npos);
  }
}

// `count` unchanged frames, the smallest file that holds that many.
std::vector<unsigned char> unchanged_frames(std::size_t count) {
  std::vector<unsigned char> bytes = {'V', 'Q', 'R', 'P', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (std::size_t left = count; left >= 0x80; left >>= 7)
    bytes.push_back(static_cast<unsigned char>(left | 0x80));
  bytes.push_back(static_cast<unsigned char>(count >> (7 * (bytes.size() - 14))));
  bytes.insert(bytes.end(), count, 0);
  bytes.insert(bytes.end(), 4, 0);
  fix_checksum(bytes);
  return bytes;
}

// A frame costs 32 bytes in memory and one in a file: what reading costs is
// bound by the frame limit, not by the file's size.
TEST(ReplayFormatTest, AReplayAtTheFrameLimitIsReadAndOneFramePastItIsRefused) {
  Replay full;
  std::string error;
  const std::vector<unsigned char> at_limit = unchanged_frames(REPLAY_FRAME_LIMIT);
  ASSERT_TRUE(ParseReplay(at_limit.data(), at_limit.size(), full, error)) << error;
  EXPECT_EQ(full.frames.size(), REPLAY_FRAME_LIMIT);
  EXPECT_EQ(full.frames.capacity(), REPLAY_FRAME_LIMIT);
  EXPECT_NE(refusal(unchanged_frames(REPLAY_FRAME_LIMIT + 1))
                .find("2160001 frames, more than the 2160000 a replay may hold"),
            std::string::npos);
}

// The reader's size limit is the largest replay the writer can make: a full
// one whose every frame changes every value by the widest step.
TEST(ReplayFormatTest, TheLargestFileAllowedIsAFullReplayOfTheWidestFrames) {
  const auto widest = [](std::size_t count) {
    Replay replay;
    // The rules at their widest too: the highest score a game can start from.
    replay.rules.hold_to_fire = true;
    replay.rules.high_score_start = std::numeric_limits<int32_t>::max();
    for (std::size_t i = 0; i < count; ++i) {
      ReplayFrame frame;
      frame.pad = i % 2 == 0 ? REPLAY_PAD_MASK : REPLAY_PAD_MASK & ~PAD_UP;
      for (int32_t& value : frame.digest.field)
        value =
            i % 2 == 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
      replay.frames.push_back(frame);
    }
    return EncodeReplay(replay).size();
  };
  // Counts below 128 take one byte, as none does; the limit's takes more.
  const std::size_t frame_bytes = widest(101) - widest(100);
  std::size_t count_bytes = 1;
  for (std::size_t count = REPLAY_FRAME_LIMIT; count >= 0x80; count >>= 7) ++count_bytes;
  EXPECT_EQ(LargestReplayFileBytes(),
            widest(0) - 1 + count_bytes + REPLAY_FRAME_LIMIT * frame_bytes);
}

}  // namespace
