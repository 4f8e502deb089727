// The one table of hex digits, and the byte and number writers that put
// digits straight into a character array. Everything that turns numbers into
// text (the formatter, the digit writers of base/digits.h, the dumps) reads
// this table.
#pragma once

#include <cstdint>

// The lower-case digits, then the upper-case ones.
inline constexpr char kHexDigits[] = "0123456789abcdef0123456789ABCDEF";

constexpr char hexDigit(unsigned v, bool upper) { return kHexDigits[(v & 15u) + (upper ? 16u : 0u)]; }

// A byte's two hex digits at p; returns the place after them.
inline char* putHex2(char* p, uint8_t b, bool upper) {
  p[0] = hexDigit(b >> 4, upper);
  p[1] = hexDigit(b, upper);
  return p + 2;
}

// The last two decimal digits of v at p; returns the place after them.
inline char* putDec2(char* p, unsigned v) {
  p[0] = static_cast<char>('0' + v / 10 % 10);
  p[1] = static_cast<char>('0' + v % 10);
  return p + 2;
}

