#include "base/digits.h"

#include <cstdarg>
#include <cstring>

namespace {

// Digits of v in `base`, written backwards ending at end, at least `digits`
// of them and never before start.
char* backwards(char* end, char* start, unsigned v, unsigned base, bool upper, unsigned digits) {
  char* b = end;
  do {
    *--b = hexDigit(v % base, upper);
    v /= base;
  } while (v && b > start);
  while (static_cast<unsigned>(end - b) < digits && b > start) *--b = '0';
  return b;
}

// Indents are composed from this run; longer ones take it several times.
constexpr size_t kBlankRun = 160;

constexpr struct LineBlanks {
  char s[1 + kBlankRun];
  constexpr LineBlanks() : s() {
    s[0] = '\n';
    for (size_t i = 1; i < sizeof s; ++i) s[i] = ' ';
  }
} kLineBlanks;

}  // namespace

void addHex(TextBuf& t, unsigned v, unsigned digits, bool upper) {
  char text[40];
  char* b = backwards(text + sizeof text, text, v, 16, upper, digits);
  t.addBytes(b, static_cast<size_t>(text + sizeof text - b));
}

void addDec(TextBuf& t, unsigned v, unsigned digits) {
  char text[40];
  char* b = backwards(text + sizeof text, text, v, 10, false, digits);
  t.addBytes(b, static_cast<size_t>(text + sizeof text - b));
}

void addSignedDec(TextBuf& t, int v, unsigned width) {
  if (v >= 0) {
    addDec(t, static_cast<unsigned>(v), width);
    return;
  }
  t.addChar('-');
  addDec(t, 0u - static_cast<unsigned>(v), width > 1 ? width - 1 : 0);
}

void addHexRun(TextBuf& t, ByteView bytes, bool upper) {
  // Straight into the text when the whole run fits; else in blocks.
  if (char* cell = bytes.size < 4096 ? t.claim(3 * bytes.size) : nullptr) {
    const size_t held = bytes.filled < bytes.size ? bytes.filled : bytes.size;
    for (size_t i = 0; i < held; ++i, cell += 3) {
      cell[0] = ' ';
      putHex2(cell + 1, bytes.data[i], upper);
    }
    for (size_t i = held; i < bytes.size; ++i, cell += 3) {
      cell[0] = ' ';
      cell[1] = '0';
      cell[2] = '0';
    }
    t.commit(3 * bytes.size);
    return;
  }
  char block[3 * 64];
  size_t used = 0;
  for (size_t i = 0; i < bytes.size; ++i) {
    char* cell = block + used;
    cell[0] = ' ';
    putHex2(cell + 1, bytes.u8(i), upper);
    used += 3;
    if (used == sizeof block) {
      t.addBytes(block, used);
      used = 0;
    }
  }
  if (used) t.addBytes(block, used);
}

void addLineBlanks(TextBuf& t, size_t n) {
  if (char* p = n < kBlankRun ? t.claim(1 + n) : nullptr) {
    p[0] = '\n';
    std::memset(p + 1, ' ', n);
    t.commit(1 + n);
    return;
  }
  size_t k = n < kBlankRun ? n : kBlankRun;
  t.addBytes(kLineBlanks.s, 1 + k);
  for (n -= k; n; n -= k) {
    k = n < kBlankRun ? n : kBlankRun;
    t.addBytes(kLineBlanks.s + 1, k);
  }
}

void addLine(TextBuf& t, size_t n, const char* fmt, ...) {
  addLineBlanks(t, n);
  va_list ap;
  va_start(ap, fmt);
  t.vadd(fmt, ap);
  va_end(ap);
}
