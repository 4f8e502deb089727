// The segment collector's state: what codes 21 and 22 have joined so far.
#pragma once

#include <cstddef>
#include <cstdint>

// Segment collector for codes 21 and 22; what the Q.931 decoder receives.
// Segments that would grow the collection past the capacity keep the bytes
// that fit; the rest is counted in `dropped` and the completed message is
// marked " cont".
constexpr size_t kXlogCollectCapacity = 2150;
struct XlogCollection {
  uint16_t codeWord = 0;
  uint16_t length = 0;  // collected bytes, never above kXlogCollectCapacity
  uint8_t bytes[kXlogCollectCapacity] = {};
  uint32_t dropped = 0;  // bytes lost to the capacity since the collection began
};

// Called with the collection just before a completed message or event goes
// to the signalling decoder (code 21 or 22, the completing W1); tests watch
// the hand-over through it.
using XlogHandoffObserver = void (*)(unsigned code, uint16_t w1, const XlogCollection& c);
