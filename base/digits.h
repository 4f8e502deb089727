// Digits, hex cells and hex runs composed into a text: how numbers and bytes
// become characters in the decoded lines. Built on the one digit table
// (base/hexdigits.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/byteview.h"
#include "base/hexdigits.h"
#include "base/textbuf.h"

// What "%0*x" ("%0*X") writes: v with at least `digits` digits (up to 32).
void addHex(TextBuf& t, unsigned v, unsigned digits, bool upper);
// What "%0*u" writes: v with at least `digits` digits (up to 32).
void addDec(TextBuf& t, unsigned v, unsigned digits);
// What "%0*d" writes: a negative value's sign comes before the zeros.
void addSignedDec(TextBuf& t, int v, unsigned width);
// " XX": one hex cell.
inline void addHexCell(TextBuf& t, uint8_t b, bool upper) {
  char cell[3] = {' ', hexDigit(b >> 4, upper), hexDigit(b, upper)};
  t.addBytes(cell, sizeof cell);
}
// A hex cell for every byte the view covers (its zero padding shows as 00),
// composed in blocks.
void addHexRun(TextBuf& t, ByteView bytes, bool upper);
// A new line and n blanks: how the decoders' nested lines start.
void addLineBlanks(TextBuf& t, size_t n);
// A new line, n blanks and the formatted text.
void addLine(TextBuf& t, size_t n, const char* fmt, ...) MARLOG_PRINTF(3, 4);
