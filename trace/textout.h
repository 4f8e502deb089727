// Formatted writes to a stream, composed by the own formatter and handed to
// the stream in one write: the text is what fprintf writes, without its
// per-call machinery on the decoders' hot paths.
#pragma once

#include <cstdio>

#include "trace/textbuf.h"

void writeFormatted(FILE* out, const char* fmt, ...) MARLOG_PRINTF(2, 3);
