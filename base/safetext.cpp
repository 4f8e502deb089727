#include "base/safetext.h"

#include <cstring>

#include "base/hexdigits.h"

namespace {

// "\xHH" of one byte.
void escape(uint8_t b, char (&text)[4]) {
  text[0] = '\\';
  text[1] = 'x';
  putHex2(text + 2, b, true);
}

// Length of the run of bytes at the start that stand as they are.
size_t plainRun(const uint8_t* p, size_t n) {
  size_t i = 0;
  while (i < n && !safeTextEscapes(p[i])) ++i;
  return i;
}

// Bytes of a view that lie at data; past them a padded view reads as zero.
size_t heldBytes(ByteView bytes) { return bytes.filled < bytes.size ? bytes.filled : bytes.size; }

}  // namespace

void safeTextAdd(TextBuf& t, ByteView bytes) {
  const uint8_t* p = bytes.data;
  size_t n = heldBytes(bytes);
  size_t zeros = bytes.size - n;
  while (n > 0 && !t.cut) {
    size_t run = plainRun(p, n);
    if (run) {
      t.addBytes(reinterpret_cast<const char*>(p), run);
      p += run;
      n -= run;
      continue;
    }
    char text[4];
    escape(*p, text);
    if (!t.spill && t.room() < sizeof text) {
      t.cut = true;
      break;
    }
    t.addBytes(text, sizeof text);
    ++p;
    --n;
  }
  for (; zeros > 0 && !t.cut; --zeros) {
    char text[4];
    escape(0, text);
    if (!t.spill && t.room() < sizeof text) {
      t.cut = true;
      break;
    }
    t.addBytes(text, sizeof text);
  }
}

void safeTextAdd(TextBuf& t, const char* text) {
  if (text) safeTextAdd(t, ByteView(reinterpret_cast<const uint8_t*>(text), std::strlen(text)));
}

void safeTextWrite(FILE* out, ByteView bytes) {
  const uint8_t* p = bytes.data;
  size_t n = heldBytes(bytes);
  size_t zeros = bytes.size - n;
  while (n > 0) {
    size_t run = plainRun(p, n);
    if (run) {
      std::fwrite(p, 1, run, out);
      p += run;
      n -= run;
      continue;
    }
    char text[4];
    escape(*p, text);
    std::fwrite(text, 1, sizeof text, out);
    ++p;
    --n;
  }
  for (; zeros > 0; --zeros) {
    char text[4];
    escape(0, text);
    std::fwrite(text, 1, sizeof text, out);
  }
}

void safeTextWrite(FILE* out, const char* text, size_t n) {
  safeTextWrite(out, ByteView(reinterpret_cast<const uint8_t*>(text), n));
}
