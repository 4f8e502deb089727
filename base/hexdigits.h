// The one table of hex digits, and the byte and number writers that put
// digits straight into a character array. Everything that turns numbers into
// text (the formatter, the digit writers of base/digits.h, the dumps) reads
// this table.
#pragma once

#include <cstdint>

// The lower-case digits, then the upper-case ones.
inline constexpr char kHexDigits[] = "0123456789abcdef0123456789ABCDEF";

constexpr char hexDigit(unsigned v, bool upper) { return kHexDigits[(v & 15u) + (upper ? 16u : 0u)]; }

// Every byte's two digits, lower case then upper case, taken from the table
// above when compiling: a byte costs one two-byte copy.
struct HexPairs {
  char pair[2][256][2];
};
constexpr HexPairs makeHexPairs() {
  HexPairs t{};
  for (unsigned u = 0; u < 2; ++u)
    for (unsigned b = 0; b < 256; ++b) {
      t.pair[u][b][0] = hexDigit(b >> 4, u != 0);
      t.pair[u][b][1] = hexDigit(b, u != 0);
    }
  return t;
}
inline constexpr HexPairs kHexPairs = makeHexPairs();

// A byte's two hex digits at p; returns the place after them.
inline char* putHex2(char* p, uint8_t b, bool upper) {
  const char* d = kHexPairs.pair[upper ? 1 : 0][b];
  p[0] = d[0];
  p[1] = d[1];
  return p + 2;
}

// The last two decimal digits of v at p; returns the place after them.
inline char* putDec2(char* p, unsigned v) {
  p[0] = static_cast<char>('0' + v / 10 % 10);
  p[1] = static_cast<char>('0' + v % 10);
  return p + 2;
}

