#include "trace/textbuf.h"

#include <cstring>

#include "trace/format.h"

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

void TextBuf::addChar(char c) { addBytes(&c, 1); }

void TextBuf::addText(const char* s) { addBytes(s, std::strlen(s)); }

void TextBuf::addBytes(const char* s, size_t n) {
  if (cap == 0) {
    cut = cut || n;
    return;
  }
  if (n == 0) return;
  size_t r = room();
  if (n > r) {
    n = r;
    cut = true;
  }
  std::memcpy(buf + len, s, n);
  len += n;
  buf[len] = 0;
}

void TextBuf::truncate(size_t n) {
  if (n < len) {
    len = n;
    buf[len] = 0;
  }
}
