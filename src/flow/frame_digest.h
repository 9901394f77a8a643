// What the game looked like after one frame, as GameDirector::Digest takes
// it: the few numbers a replay records and checks.
#pragma once

#include <array>
#include <cstdint>

// The fields of a frame's digest, in the order a replay stores them.
enum DigestField {
  DIGEST_SCENE = 0,
  DIGEST_SCORE,
  DIGEST_HIGH_SCORE,
  DIGEST_STAGE,
  DIGEST_GRAZE,
  DIGEST_BULLETS,
  DIGEST_SOUNDS,
  DIGEST_FIELD_COUNT,
};

struct FrameDigest {
  std::array<int32_t, DIGEST_FIELD_COUNT> field{};

  bool operator==(const FrameDigest& other) const { return field == other.field; }
  bool operator!=(const FrameDigest& other) const { return field != other.field; }
};
