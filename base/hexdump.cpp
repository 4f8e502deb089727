#include "base/hexdump.h"

#include <cstring>

namespace {

// Per byte value its two hex digits and the character shown for it: the
// low seven bits when printable, else a dot.
struct HexCells {
  char pair[256][2];
  char shown[256];
};

constexpr HexCells makeHexCells() {
  HexCells t{};
  const char digits[] = "0123456789ABCDEF";
  for (int b = 0; b < 256; ++b) {
    t.pair[b][0] = digits[b >> 4];
    t.pair[b][1] = digits[b & 15];
    int c = b & 0x7F;
    t.shown[b] = (c >= 0x20 && c != 0x7F) ? static_cast<char>(c) : '.';
  }
  return t;
}

constexpr HexCells kHexCells = makeHexCells();

// Column of byte i's digits: groups of four, one more space between groups.
constexpr unsigned char kDigitColumn[16] = {11, 14, 17, 20, 24, 27, 30, 33,
                                            37, 40, 43, 46, 50, 53, 56, 59};

}  // namespace

void hexDumpLine(FILE* out, const uint8_t* bytes, unsigned offset, long count) {
  if (count <= 0) return;
  char line[80];
  std::memset(line, ' ', sizeof line);
  // "\n  0x%04x  " by hand: the offset of a dumped payload stays below 0x10000.
  static const char lower[] = "0123456789abcdef";
  std::memcpy(line, "\n  0x", 5);
  for (int i = 0; i < 4; ++i) line[5 + i] = lower[(offset >> (12 - 4 * i)) & 15];
  int n = count < 16 ? static_cast<int>(count) : 16;
  for (int i = 0; i < n; ++i) {
    uint8_t b = bytes[i];
    std::memcpy(line + kDigitColumn[i], kHexCells.pair[b], 2);
    line[63 + i] = kHexCells.shown[b];
  }
  std::fwrite(line, 1, 79, out);
}

void hexDumpBlock(FILE* out, const uint8_t* bytes, unsigned n) {
  for (unsigned o = 0; o < n; o += 16) hexDumpLine(out, bytes + o, o, static_cast<long>(n - o));
}
