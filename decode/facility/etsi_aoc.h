// ETSI advice-of-charge arguments (EN 300 182: AOC-S, AOC-D and AOC-E) and
// the QSIG-style charge operations, read from the invoke components of a
// Facility element.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/byteview.h"

struct TextBuf;

// What one charging argument says. Amounts and units are the 24-bit values
// of the argument; multiplier 0..6 names oneThousandth .. thousand.
struct AocCharge {
  enum Kind : uint8_t { kNone, kNotAvailable, kFree, kCurrency, kUnits };
  Kind kind = kNone;
  uint16_t operation = 0;  // ETSI operation value (31..36), or 61/62 for the QSIG-style ones
  bool final = false;      // AOC-E or a final charge: the call's total
  char currency[11] = {};  // IA5 text, up to 10 characters
  uint32_t amount = 0;
  uint8_t multiplier = 0;
  uint32_t units = 0;      // AOC-D/E units: the sum of the recorded units
  bool hasTypeOfCharging = false;
  uint8_t typeOfCharging = 0;  // AOC-D: 0 subTotal, 1 total
  int billingId = -1;          // -1 when absent
  bool hasChargeIdentifier = false;
  int32_t chargeIdentifier = 0;
};

// Facility contents (the bytes after the element's length byte, protocol
// profile first): the last charge any invoke of it carries. False when none.
bool aocFindCharge(ByteView facility, AocCharge& charge);

// Appends one indented line per charging argument found in the facility
// contents (each a newline and its indent), AOC-S lists one line per entry.
void aocAddFacilityDetail(TextBuf& text, ByteView facility);

extern const char* const kAocMultiplierNames[7];
