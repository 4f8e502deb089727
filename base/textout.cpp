#include "base/textout.h"

#include <cstdarg>
#include <cstring>

#include "base/format.h"

namespace {

// Decoded lines are short; a longer text goes to the stream by vfprintf.
constexpr size_t kLine = 512;
// Indents up to this many blanks are composed in the line itself.
constexpr size_t kBlankRun = 160;

constexpr struct LineBlanks {
  char s[1 + kBlankRun];
  constexpr LineBlanks() : s() {
    s[0] = '\n';
    for (size_t i = 1; i < sizeof s; ++i) s[i] = ' ';
  }
} kLineBlanks;

// Writes the composed text, or the whole format by vfprintf when the line
// could not hold it.
__attribute__((format(printf, 5, 0)))
void finish(FILE* out, char* line, size_t start, int n, const char* fmt, va_list whole) {
  if (n >= 0 && static_cast<size_t>(n) < kLine - start) {
    if (start + static_cast<size_t>(n)) std::fwrite(line, 1, start + static_cast<size_t>(n), out);
  } else {
    if (start) std::fwrite(line, 1, start, out);
    std::vfprintf(out, fmt, whole);
  }
}

}  // namespace

void writeFormatted(FILE* out, const char* fmt, ...) {
  char line[kLine];
  va_list ap, again, whole;
  va_start(ap, fmt);
  va_start(again, fmt);
  va_start(whole, fmt);
  finish(out, line, 0, formatText(line, sizeof line, fmt, ap, again), fmt, whole);
  va_end(whole);
  va_end(again);
  va_end(ap);
}

void writeLineFormatted(FILE* out, unsigned blanks, const char* fmt, ...) {
  char line[kLine];
  size_t start = 1 + static_cast<size_t>(blanks);
  if (start <= sizeof kLineBlanks.s) {
    std::memcpy(line, kLineBlanks.s, start);
  } else {
    writeLineBlanks(out, blanks);
    start = 0;
  }
  va_list ap, again, whole;
  va_start(ap, fmt);
  va_start(again, fmt);
  va_start(whole, fmt);
  finish(out, line, start, formatText(line + start, sizeof line - start, fmt, ap, again), fmt, whole);
  va_end(whole);
  va_end(again);
  va_end(ap);
}

void writeLineText(FILE* out, unsigned blanks, const char* text) {
  const size_t start = 1 + static_cast<size_t>(blanks);
  const size_t n = std::strlen(text);
  if (start > sizeof kLineBlanks.s || start + n > kLine) {
    writeLineBlanks(out, blanks);
    std::fputs(text, out);
    return;
  }
  char line[kLine];
  std::memcpy(line, kLineBlanks.s, start);
  std::memcpy(line + start, text, n);
  std::fwrite(line, 1, start + n, out);
}

void writeText(FILE* out, const TextBuf& t) {
  if (t.len) std::fwrite(t.buf, 1, t.len, out);
}

void writeBlanks(FILE* out, size_t n) {
  while (n) {
    size_t k = n < kBlankRun ? n : kBlankRun;
    std::fwrite(kLineBlanks.s + 1, 1, k, out);
    n -= k;
  }
}

void writeLineBlanks(FILE* out, size_t n) {
  size_t k = n < kBlankRun ? n : kBlankRun;
  std::fwrite(kLineBlanks.s, 1, 1 + k, out);
  writeBlanks(out, n - k);
}
