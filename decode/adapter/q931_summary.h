// A collected layer-3 message read into a plain summary: protocol, call
// reference, message type, direction and what a call's record needs of its
// elements (numbers, bearer, channel, cause, charge). No text is composed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/byteview.h"
#include "decode/facility/etsi_aoc.h"

enum class Q931Direction : uint8_t { kUnknown, kReceived, kSent };

struct Q931Summary {
  Q931Direction dir = Q931Direction::kUnknown;
  uint8_t pd = 0;
  uint8_t crLength = 0;
  uint16_t cr = 0;       // call reference value without its flag
  bool crFlag = false;   // the call reference flag (bit 8 of its first byte)
  uint8_t type = 0;      // message type
  bool lengthError = false;  // an element ran past the message
  // Elements, present when their flag says so (first occurrence each).
  bool hasCalling = false, hasCalled = false;
  ByteView calling, called;  // digits
  bool hasBearer = false;
  uint8_t capability = 0;    // information transfer capability
  unsigned channel = 0;      // B-channel number, 0 when none named
  bool hasCause = false;
  uint8_t cause = 0, causeLocation = 0;
  bool hasCharge = false;
  AocCharge charge;          // the last charging argument of the facilities
};

// Reads the message of a completed signalling collection (bytes 0 and 1 the
// message kind, the layer-3 message from byte 4). False when the collection
// holds no layer-3 message (an event kind, fewer than 3 message bytes).
bool q931Summarize(ByteView collected, Q931Summary& s);
