/*
 * Packs a replay into bytes and reads it back. EncodeReplay writes the header, seed, rules and
 * frame count, then each frame as a mask and the values that changed, and last a checksum over all
 * of it. ParseReplay first has check_envelope test magic, version, size and checksum, then takes
 * the body through a bounds-checked BodyReader in the order it was written. Both sides start from
 * a default frame and carry the last one forward, so writer and reader must change together.
 */
#include "replay/replay.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr unsigned char MAGIC[4] = {'V', 'Q', 'R', 'P'};
constexpr std::size_t MAGIC_SIZE = sizeof(MAGIC);
constexpr std::size_t VERSION_SIZE = 2;
constexpr std::size_t SEED_SIZE = 8;
constexpr std::size_t CHECKSUM_SIZE = 4;
constexpr std::size_t HEADER_SIZE = MAGIC_SIZE + VERSION_SIZE;
// The first version that holds the player's rules.
constexpr uint16_t FIRST_VERSION_WITH_RULES = 2;
// Bit 0 of the rules' byte: fire by hold. Any other bit is refused.
constexpr unsigned RULE_HOLD_TO_FIRE = 1u;
// Magic, version, seed, a frame count of one byte and the checksum.
constexpr std::size_t SMALLEST_FILE = HEADER_SIZE + SEED_SIZE + 1 + CHECKSUM_SIZE;

// Bit 0 of a frame's change mask: the pad bits changed; bit 1 + f: digest
// field f changed. Unchanged values are not stored.
constexpr unsigned PAD_CHANGED = 1u;
unsigned field_changed(int field) {
  // Field 6 gives 128, the top bit of the mask byte; a field 7 would give 256 and be lost in the
  // cast to a byte.
  return 1u << (field + 1);
}

// Indexed by digest field, so the order must follow the digest's own.
const char* const field_names[DIGEST_FIELD_COUNT] = {
    "scene", "score", "high score", "stage", "graze", "bullet count", "sounds started",
};

// Low byte first whatever the machine's byte order: 2 in two bytes is 02 00.
void put_fixed(std::vector<unsigned char>& out, uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i)
    out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

uint64_t get_fixed(const unsigned char* data, std::size_t bytes) {
  uint64_t value = 0;
  // Widened before the shift, since a byte promoted to int could not be shifted by 32 or more. The
  // caller must know that `bytes` bytes are there.
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data[i]) << (8 * i);
  return value;
}

// Seven bits a byte, low first; the top bit says another byte follows.
void put_varint(std::vector<unsigned char>& out, uint64_t value) {
  // 300 becomes AC 02: its low seven bits, 2C, with the top bit set, then 300 >> 7 = 2.
  while (value >= 0x80) {
    out.push_back(static_cast<unsigned char>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<unsigned char>(value));
}

// Must count exactly what put_varint writes, since the file size limit is built on it: 127 takes
// one byte, 128 two.
constexpr std::size_t varint_size(uint64_t value) {
  std::size_t bytes = 1;
  for (; value >= 0x80; value >>= 7) ++bytes;
  return bytes;
}

// Small steps either way stay small: 0, -1, 1, -2 ... become 0, 1, 2, 3 ...
constexpr uint64_t zigzag(int64_t value) {
  // The right shift gives all ones for a negative value and zero otherwise, so the xor flips the
  // bits of negatives only: -3 doubles to -6, which flips to 5.
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
int64_t unzigzag(uint64_t value) {
  // The low bit holds the sign: 5 gives 2 xor -1, which is -3.
  return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// The mask byte, every pad bit set and every field stepped from one end
// of the 32-bit range to the other.
constexpr std::size_t LARGEST_FRAME =
    1 + varint_size(REPLAY_PAD_MASK) +
    DIGEST_FIELD_COUNT *
        varint_size(zigzag(static_cast<int64_t>(std::numeric_limits<int32_t>::min()) -
                           std::numeric_limits<int32_t>::max()));

// Reads the body after the header, refusing anything that runs past its end.
class BodyReader {
 public:
  // Borrows the buffer, which must outlive the reader.
  BodyReader(const unsigned char* data, std::size_t size) : at(data), end(data + size) {}

  bool Fixed(std::size_t bytes, uint64_t& value) {
    // Compares lengths instead of advancing `at` first, as a pointer beyond the buffer's end is
    // not valid even to form.
    if (static_cast<std::size_t>(end - at) < bytes) return false;
    value = get_fixed(at, bytes);
    at += bytes;
    return true;
  }
  bool Byte(unsigned& value) {
    if (at == end) return false;
    value = *at++;
    return true;
  }
  bool Varint(uint64_t& value) {
    value = 0;
    // Shifts run from 0 to 63, so ten bytes at most are read; a tenth that still announces another
    // is refused. After a failure the position has moved and `value` may be partial, so callers
    // give up.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at == end) return false;
      const unsigned char byte = *at++;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  std::size_t Left() const { return static_cast<std::size_t>(end - at); }

 private:
  const unsigned char* at;
  const unsigned char* end;
};

bool fits_int32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

bool fits_int32_step(int64_t step) {
  // 2147483647 - (-2147483648) = 4294967295, which a 32-bit int cannot hold, hence the 64-bit sum.
  constexpr int64_t widest = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) -
                             static_cast<int64_t>(std::numeric_limits<int32_t>::min());
  return step >= -widest && step <= widest;
}

// One frame, stored as changes from the frame before it.
bool read_frame(BodyReader& body, ReplayFrame& frame, std::string& error) {
  // `frame` arrives holding the frame before, and whatever the mask leaves out keeps that value.
  // It may be half changed on failure.
  unsigned mask = 0;
  if (!body.Byte(mask)) {
    error = "the file is cut short";
    return false;
  }
  uint64_t value = 0;
  if ((mask & PAD_CHANGED) != 0) {
    // The mask test runs on all 64 bits, before the cast below could drop high ones unnoticed.
    if (!body.Varint(value) || (value & ~static_cast<uint64_t>(REPLAY_PAD_MASK)) != 0) {
      error = "a frame holds pad bits the game does not have";
      return false;
    }
    frame.pad = static_cast<uint32_t>(value);
  }
  for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) {
    if ((mask & field_changed(f)) == 0) continue;
    if (!body.Varint(value)) {
      error = "the file is cut short";
      return false;
    }
    // A step as wide as 64 bits would overflow the sum itself: only a step
    // between two 32-bit values can be real.
    const int64_t step = unzigzag(value);
    // The step is tested first, so the sum on the right is evaluated only when it cannot overflow.
    if (!fits_int32_step(step) || !fits_int32(frame.digest.field[f] + step)) {
      error = std::string("a frame's ") + field_names[f] + " is out of range";
      return false;
    }
    // A score going from 100 to 70 is a step of -30, stored as 59 in one byte.
    frame.digest.field[f] = static_cast<int32_t>(frame.digest.field[f] + step);
  }
  return true;
}

bool check_envelope(const unsigned char* data, std::size_t size, std::string& error) {
  // Comes before any look at `data`, which may be null for an empty buffer.
  if (size == 0) {
    error = "the file is empty";
    return false;
  }
  if (size < MAGIC_SIZE || !std::equal(MAGIC, MAGIC + MAGIC_SIZE, data)) {
    error = "not a replay file";
    return false;
  }
  if (size < HEADER_SIZE) {
    error = "the file is cut short";
    return false;
  }
  const auto version = static_cast<uint16_t>(get_fixed(data + MAGIC_SIZE, VERSION_SIZE));
  // Judged before the checksum, so that a file of a later version is named as such rather than as
  // damaged.
  if (version == 0 || version > REPLAY_VERSION) {
    error = "replay version " + std::to_string(version) +
            " cannot be read (this game reads versions 1 to " + std::to_string(REPLAY_VERSION) +
            ")";
    return false;
  }
  // 6 + 8 + 1 + 4 = 19 bytes. Past this test, neither the subtraction below nor ParseReplay's body
  // length can wrap below zero.
  if (size < SMALLEST_FILE) {
    error = "the file is cut short";
    return false;
  }
  const std::size_t body_end = size - CHECKSUM_SIZE;
  if (ReplayChecksum(data, body_end) != get_fixed(data + body_end, CHECKSUM_SIZE)) {
    error = "the checksum does not match: the file is damaged or cut short";
    return false;
  }
  return true;
}

uint16_t version_of(const unsigned char* data) {
  // Reads without a length check, so check_envelope must have passed first.
  return static_cast<uint16_t>(get_fixed(data + MAGIC_SIZE, VERSION_SIZE));
}

void put_rules(std::vector<unsigned char>& out, const PlayRules& rules) {
  out.push_back(rules.hold_to_fire ? RULE_HOLD_TO_FIRE : 0);
  put_varint(out, static_cast<uint32_t>(rules.high_score_start));
}

bool read_rules(BodyReader& body, PlayRules& rules, std::string& error) {
  unsigned flags = 0;
  uint64_t high_score = 0;
  if (!body.Byte(flags) || !body.Varint(high_score)) {
    error = "the file is cut short";
    return false;
  }
  // An unknown flag is refused rather than ignored, since the session would otherwise be replayed
  // under other rules. The start must lie between 0 and 2147483647, so the cast below keeps its
  // value.
  if ((flags & ~RULE_HOLD_TO_FIRE) != 0 ||
      high_score > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    error = "its rules are not the game's";
    return false;
  }
  rules.hold_to_fire = (flags & RULE_HOLD_TO_FIRE) != 0;
  rules.high_score_start = static_cast<int32_t>(high_score);
  return true;
}

}  // namespace

std::string DescribePlayRules(const PlayRules& rules) {
  return std::string("fire by ") + (rules.hold_to_fire ? "hold" : "press") + ", high score from " +
         std::to_string(rules.high_score_start);
}

std::size_t LargestReplayFileBytes() {
  // The rules: their flags byte and the widest high score.
  const std::size_t largest_rules =
      1 + varint_size(static_cast<uint64_t>(std::numeric_limits<int32_t>::max()));
  // Counts the rules, so it covers version 1 files too, which lack them. The count of 2160000
  // frames takes four bytes, being just over 2^21, and the widest step takes five.
  return HEADER_SIZE + SEED_SIZE + largest_rules + varint_size(REPLAY_FRAME_LIMIT) +
         REPLAY_FRAME_LIMIT * LARGEST_FRAME + CHECKSUM_SIZE;
}

char const* DigestFieldName(int field) {
  return field >= 0 && field < DIGEST_FIELD_COUNT ? field_names[field] : "?";
}

uint32_t ReplayChecksum(const unsigned char* data, std::size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed very large buffers in parts.
  constexpr std::size_t PART = 1u << 30;
  // The running value goes back into crc32, so the parts give the same result as one call: 2.5 GiB
  // goes in as 1, 1 and 0.5.
  for (std::size_t done = 0; done < size; done += PART) {
    const std::size_t part = size - done < PART ? size - done : PART;
    crc = crc32(crc, data + done, static_cast<uInt>(part));
  }
  return static_cast<uint32_t>(crc);
}

std::vector<unsigned char> EncodeReplay(const Replay& replay) {
  std::vector<unsigned char> out(MAGIC, MAGIC + MAGIC_SIZE);
  put_fixed(out, REPLAY_VERSION, VERSION_SIZE);
  put_fixed(out, replay.seed, SEED_SIZE);
  put_rules(out, replay.rules);
  put_varint(out, replay.frames.size());
  // The first frame is stored as changes from a default one, the same start ParseReplay uses.
  ReplayFrame previous;
  for (const ReplayFrame& frame : replay.frames) {
    unsigned mask = frame.pad != previous.pad ? PAD_CHANGED : 0;
    // The mask has to be complete before any value is written, because it comes first in the file;
    // hence a second loop over the fields.
    for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) {
      if (frame.digest.field[f] != previous.digest.field[f]) mask |= field_changed(f);
    }
    out.push_back(static_cast<unsigned char>(mask));
    if ((mask & PAD_CHANGED) != 0) put_varint(out, frame.pad);
    for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) {
      if ((mask & field_changed(f)) == 0) continue;
      const int64_t step = static_cast<int64_t>(frame.digest.field[f]) -
                           static_cast<int64_t>(previous.digest.field[f]);
      put_varint(out, zigzag(step));
    }
    previous = frame;
  }
  // The checksum is computed before put_fixed appends to `out`, so it covers everything but
  // itself.
  put_fixed(out, ReplayChecksum(out.data(), out.size()), CHECKSUM_SIZE);
  return out;
}

bool ParseReplay(const unsigned char* data, std::size_t size, Replay& out, std::string& error) {
  if (!check_envelope(data, size, error)) return false;
  // The reader's end lies before the checksum, so no frame can consume trailer bytes.
  BodyReader body(data + HEADER_SIZE, size - HEADER_SIZE - CHECKSUM_SIZE);
  Replay replay;
  uint64_t count = 0;
  if (!body.Fixed(SEED_SIZE, replay.seed)) {
    error = "the file is cut short";
    return false;
  }
  // In a version 1 file the frame count follows the seed directly, and the rules keep their
  // defaults.
  if (version_of(data) >= FIRST_VERSION_WITH_RULES && !read_rules(body, replay.rules, error))
    return false;
  if (!body.Varint(count)) {
    error = "the file is cut short";
    return false;
  }
  // Every frame takes at least its mask byte: a larger count is a lie, and
  // must not make the parser reserve memory for it.
  if (count > body.Left()) {
    error = "the file is cut short";
    return false;
  }
  if (count > REPLAY_FRAME_LIMIT) {
    error = "holds " + std::to_string(count) + " frames, more than the " +
            std::to_string(REPLAY_FRAME_LIMIT) + " a replay may hold";
    return false;
  }
  replay.frames.reserve(static_cast<std::size_t>(count));
  // Declared outside the loop on purpose: each read_frame builds on what the last one left, and
  // the list receives copies.
  ReplayFrame frame;
  for (uint64_t i = 0; i < count; ++i) {
    if (!read_frame(body, frame, error)) return false;
    replay.frames.push_back(frame);
  }
  // A matching checksum does not prove the count right: leftover bytes mean that it and the stored
  // frames disagree.
  if (body.Left() != 0) {
    error = "the file has bytes after its last frame";
    return false;
  }
  out = std::move(replay);
  return true;
}
