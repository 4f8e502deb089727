// Formatted writes to a stream, composed by the own formatter and handed to
// the stream in one write: the text is what fprintf writes, without its
// per-call machinery on the decoders' hot paths.
#pragma once

#include <cstdio>

#include "base/textbuf.h"

void writeFormatted(FILE* out, const char* fmt, ...) MARLOG_PRINTF(2, 3);
// A new line indented by `blanks` blanks and the formatted text after it, in
// one write: the decoders' nested lines start this way.
void writeLineFormatted(FILE* out, unsigned blanks, const char* fmt, ...) MARLOG_PRINTF(3, 4);
// A new line indented by `blanks` blanks and the text, in one write.
void writeLineText(FILE* out, unsigned blanks, const char* text);
// The text composed in t, in one write.
void writeText(FILE* out, const TextBuf& t);
// n blanks, written from a constant run instead of composed.
void writeBlanks(FILE* out, size_t n);
// A newline and n blanks.
void writeLineBlanks(FILE* out, size_t n);
