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

// A formatted piece that did not fit: with a spill stream the text before it
// goes out and the piece is composed again at the start of the storage, or
// written straight out when even the whole storage cannot hold it.
void TextBuf::respill(size_t start, const char* fmt, va_list ap, va_list whole) {
  len = start;
  buf[len] = 0;
  flush();
  int n = formatText(buf, cap, fmt, ap);
  if (n >= 0 && static_cast<size_t>(n) < cap) {
    len = static_cast<size_t>(n);
  } else {
    buf[0] = 0;
    std::vfprintf(spill, fmt, whole);
  }
}

void TextBuf::vadd(const char* fmt, va_list ap) {
  if (cap == 0) {
    cut = true;
    return;
  }
  size_t avail = cap - len;  // includes room for the zero
  va_list retry, whole;
  va_copy(retry, ap);
  va_copy(whole, ap);
  int n = formatText(buf + len, avail, fmt, ap);
  if (spill && n >= 0 && static_cast<size_t>(n) >= avail) respill(len, fmt, retry, whole);
  else account(*this, n, avail);
  va_end(whole);
  va_end(retry);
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
  int n = formatText(buf + len, avail, fmt, ap, again);
  va_end(again);
  va_end(ap);
  if (spill && n >= 0 && static_cast<size_t>(n) >= avail) {
    va_list retry, whole;
    va_start(retry, fmt);
    va_start(whole, fmt);
    respill(len, fmt, retry, whole);
    va_end(whole);
    va_end(retry);
  } else {
    account(*this, n, avail);
  }
}

void TextBuf::flush() {
  if (spill && len) std::fwrite(buf, 1, len, spill);
  len = 0;
  if (cap) buf[0] = 0;
}

// How many of n bytes fit; marks the text cut when not all do.
size_t TextBuf::fitting(size_t n) {
  size_t r = room();
  if (n > r && spill && cap) {
    flush();
    r = room();
    if (n > r) return r;
  }
  if (n > r) {
    cut = true;
    return r;
  }
  return n;
}

// The bytes that do not fit in what is left of the storage.
void TextBuf::addBytesOver(const char* s, size_t n) {
  if (spill && n > room()) {
    flush();
    if (n > room()) {
      // More than the whole storage: straight through.
      std::fwrite(s, 1, n, spill);
      return;
    }
  }
  n = fitting(n);
  if (n == 0) return;
  std::memcpy(buf + len, s, n);
  len += n;
  buf[len] = 0;
}

void TextBuf::addFill(char c, size_t n) {
  while (n) {
    size_t k = fitting(n);
    if (k == 0) return;
    std::memset(buf + len, c, k);
    len += k;
    buf[len] = 0;
    n -= k;
    if (!spill) return;
  }
}

void TextBuf::truncate(size_t n) {
  if (n < len) {
    len = n;
    buf[len] = 0;
  }
}
