// Trace bytes copied as characters, made safe for a terminal. A trace can
// hold any byte; written raw, escape and control sequences would clear the
// screen, retitle the window or overwrite earlier lines. So C0 controls other
// than tab and newline, DEL and the C1 range 0x80-0x9F are written as "\xHH"
// (two upper-case hex digits), whatever the output is; every other byte,
// backslash included, stands as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/byteview.h"
#include "base/textbuf.h"

// True for a byte that is written as "\xHH".
constexpr bool safeTextEscapes(uint8_t b) {
  return (b < 0x20 && b != '\t' && b != '\n') || (b >= 0x7F && b <= 0x9F);
}

// Appends the bytes to t, escaped (cut off like any append when t is full,
// never inside an escape).
void safeTextAdd(TextBuf& t, ByteView bytes);
void safeTextAdd(TextBuf& t, const char* text);

// Writes the bytes to out, escaped.
void safeTextWrite(FILE* out, ByteView bytes);
void safeTextWrite(FILE* out, const char* text, size_t n);

// A file name as a diagnostic shows it: escaped, cut to the diagnostic line.
struct SafeName : FixedText<1024> {
  explicit SafeName(const char* name) { safeTextAdd(*this, name); }
};
