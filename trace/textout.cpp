#include "trace/textout.h"

#include <cstdarg>

#include "trace/format.h"

void writeFormatted(FILE* out, const char* fmt, ...) {
  // Decoded lines are short; a longer text goes to the stream by vfprintf.
  char line[512];
  va_list ap, again, whole;
  va_start(ap, fmt);
  va_start(again, fmt);
  va_start(whole, fmt);
  int n = formatText(line, sizeof line, fmt, ap, again);
  if (n >= 0 && static_cast<size_t>(n) < sizeof line) {
    if (n) std::fwrite(line, 1, static_cast<size_t>(n), out);
  } else {
    std::vfprintf(out, fmt, whole);
  }
  va_end(whole);
  va_end(again);
  va_end(ap);
}
