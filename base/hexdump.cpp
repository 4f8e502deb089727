#include "base/hexdump.h"

#include <cstring>

#include "base/hexdigits.h"

namespace {

// Per byte value the character shown for it: the low seven bits when
// printable, else a dot.
struct ShownChars {
  char shown[256];
};

constexpr ShownChars makeShownChars() {
  ShownChars t{};
  for (int b = 0; b < 256; ++b) {
    int c = b & 0x7F;
    t.shown[b] = (c >= 0x20 && c != 0x7F) ? static_cast<char>(c) : '.';
  }
  return t;
}

constexpr ShownChars kShown = makeShownChars();

// Column of byte i's digits: groups of four, one more space between groups.
constexpr unsigned char kDigitColumn[16] = {11, 14, 17, 20, 24, 27, 30, 33,
                                            37, 40, 43, 46, 50, 53, 56, 59};
constexpr size_t kLineLength = 79;

// The line's blanks, "\n  0x" and the offset ("\n  0x%04x  ": the offset of a
// dumped payload stays below 0x10000).
void lineHead(char (&line)[80], unsigned offset) {
  std::memset(line, ' ', sizeof line);
  std::memcpy(line, "\n  0x", 5);
  for (int i = 0; i < 4; ++i) line[5 + i] = hexDigit(offset >> (12 - 4 * i), false);
}

void putCell(char (&line)[80], int i, uint8_t b) {
  putHex2(line + kDigitColumn[i], b, true);
  line[63 + i] = kShown.shown[b];
}

}  // namespace

void addHexDumpLine(TextBuf& t, const uint8_t* bytes, unsigned offset, long count) {
  if (count <= 0) return;
  char line[80];
  lineHead(line, offset);
  int n = count < 16 ? static_cast<int>(count) : 16;
  for (int i = 0; i < n; ++i) putCell(line, i, bytes[i]);
  t.addBytes(line, kLineLength);
}

void addHexDumpLine(TextBuf& t, ByteView bytes, size_t at, unsigned offset, long count) {
  if (count <= 0) return;
  char line[80];
  lineHead(line, offset);
  int n = count < 16 ? static_cast<int>(count) : 16;
  for (int i = 0; i < n; ++i) putCell(line, i, bytes.u8(at + static_cast<size_t>(i)));
  t.addBytes(line, kLineLength);
}

void addHexDumpBlock(TextBuf& t, const uint8_t* bytes, unsigned n) {
  for (unsigned o = 0; o < n; o += 16) addHexDumpLine(t, bytes + o, o, static_cast<long>(n - o));
}
