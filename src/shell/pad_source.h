// Where BasicSystem's read_pad takes each frame's pad bits from when the
// devices alone do not decide them (a replay that records or replaces them).
#pragma once

#include <cstdint>

class PadSource {
 public:
  virtual ~PadSource() = default;

  // This frame's pad bits, given the bits the keyboard and joystick give.
  virtual uint32_t PadForFrame(uint32_t live) = 0;

 protected:
  PadSource() = default;
  PadSource(const PadSource&) = default;
  PadSource& operator=(const PadSource&) = default;
};
