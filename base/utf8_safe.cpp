#include "base/utf8_safe.h"

#include <cstdint>
#include <cstring>

namespace {

// Length of the well-formed sequence at p (n bytes left), 0 when p[0]
// starts none.
size_t sequenceAt(const uint8_t* p, size_t n) {
  const uint8_t b = p[0];
  if (b < 0x80) return 1;
  size_t len;
  uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;  // overlong
    if (b == 0xED) hi = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;  // overlong
    if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (n < len) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if ((p[k] & 0xC0) != 0x80) return 0;
  return len;
}

}  // namespace

size_t utf8ValidPrefix(const char* s, size_t n) {
  const auto* p = reinterpret_cast<const uint8_t*>(s);
  size_t i = 0;
  while (i < n) {
    // Decoded text is nearly all ASCII: eight bytes are tested at once.
    uint64_t word;
    if (n - i >= sizeof word) {
      std::memcpy(&word, p + i, sizeof word);
      if (!(word & 0x8080808080808080ULL)) {
        i += sizeof word;
        continue;
      }
    }
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t len = sequenceAt(p + i, n - i);
    if (!len) break;
    i += len;
  }
  return i;
}

size_t utf8Repair(const char* s, size_t n, char* out) {
  static const char digits[] = "0123456789ABCDEF";
  const auto* p = reinterpret_cast<const uint8_t*>(s);
  size_t i = 0, o = 0;
  while (i < n) {
    const size_t run = utf8ValidPrefix(s + i, n - i);
    std::memcpy(out + o, s + i, run);
    o += run;
    i += run;
    if (i >= n) break;
    out[o++] = '\\';
    out[o++] = 'x';
    out[o++] = digits[p[i] >> 4];
    out[o++] = digits[p[i] & 15];
    ++i;
  }
  return o;
}
