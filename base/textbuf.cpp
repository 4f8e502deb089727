#include "base/textbuf.h"

#include <cstring>

#include "base/format.h"

namespace {

void account(TextBuf& t, int n, size_t avail) {
  if (n < 0) return;
  if (static_cast<size_t>(n) >= avail) {
    t.len = t.cap - 1;
    t.cut = true;
  } else {
    t.len += static_cast<size_t>(n);
  }
}

}  // namespace

void TextBuf::vadd(const char* fmt, va_list ap) {
  if (cap == 0) {
    cut = true;
    return;
  }
  size_t avail = cap - len;  // includes room for the zero
  account(*this, formatText(buf + len, avail, fmt, ap), avail);
}

void TextBuf::add(const char* fmt, ...) {
  if (cap == 0) {
    cut = true;
    return;
  }
  va_list ap, again;
  va_start(ap, fmt);
  va_start(again, fmt);
  size_t avail = cap - len;
  account(*this, formatText(buf + len, avail, fmt, ap, again), avail);
  va_end(again);
  va_end(ap);
}

void TextBuf::addText(const char* s) { addBytes(s, std::strlen(s)); }

// How many of n bytes fit; marks the text cut when not all do.
size_t TextBuf::fitting(size_t n) {
  size_t r = room();
  if (n > r) {
    cut = true;
    return r;
  }
  return n;
}

void TextBuf::addBytes(const char* s, size_t n) {
  n = fitting(n);
  if (n == 0) return;
  std::memcpy(buf + len, s, n);
  len += n;
  buf[len] = 0;
}

void TextBuf::addFill(char c, size_t n) {
  n = fitting(n);
  if (n == 0) return;
  std::memset(buf + len, c, n);
  len += n;
  buf[len] = 0;
}

namespace {

// Digits of v in `base`, written backwards ending at end, at least `digits`.
char* backwards(char* end, char* start, unsigned v, unsigned base, bool upper, unsigned digits) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char* b = end;
  do {
    *--b = set[v % base];
    v /= base;
  } while (v && b > start);
  while (static_cast<unsigned>(end - b) < digits && b > start) *--b = '0';
  return b;
}

}  // namespace

void TextBuf::addHex(unsigned v, unsigned digits, bool upper) {
  char text[40];
  char* b = backwards(text + sizeof text, text, v, 16, upper, digits);
  addBytes(b, static_cast<size_t>(text + sizeof text - b));
}

void TextBuf::addDecimal(unsigned v, unsigned digits) {
  char text[40];
  char* b = backwards(text + sizeof text, text, v, 10, false, digits);
  addBytes(b, static_cast<size_t>(text + sizeof text - b));
}

void TextBuf::truncate(size_t n) {
  if (n < len) {
    len = n;
    buf[len] = 0;
  }
}
