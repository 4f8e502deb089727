#include <cstdio>

#include "decode/adapter/xlog.h"
#include "decode/adapter/xlog_codes.h"

size_t xlogBoundedCount(ByteView e, size_t off, size_t n, bool* cut) {
  size_t avail = off < e.size ? e.size - off : 0;
  if (n > avail) {
    *cut = true;
    return avail;
  }
  return n;
}
