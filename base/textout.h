// A formatted text written straight to a stream: composed by the own
// formatter in a text that spills to the stream, so it goes out in one write
// when it fits and whole in any case. For the lines of the record loop and
// the run modes; decoders compose in a TextBuf.
#pragma once

#include <cstdio>

#include "base/textbuf.h"

void writeFormatted(FILE* out, const char* fmt, ...) MARLOG_PRINTF(2, 3);
