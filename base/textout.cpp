#include "base/textout.h"

#include <cstdarg>

void writeFormatted(FILE* out, const char* fmt, ...) {
  StreamText<512> line(out);
  va_list ap;
  va_start(ap, fmt);
  line.vadd(fmt, ap);
  va_end(ap);
}
