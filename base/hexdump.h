#pragma once

#include <cstdint>
#include <cstdio>

#include "base/byteview.h"
#include "base/textbuf.h"

// One dump line of the first min(count, 16) bytes, labelled with offset: a
// newline, the offset, four groups of hex bytes and the character column. No
// trailing newline; nothing when count <= 0.
void addHexDumpLine(TextBuf& t, const uint8_t* bytes, unsigned offset, long count);
// The same line of the bytes of a view from `at` (its zero padding dumped as
// zeros).
void addHexDumpLine(TextBuf& t, ByteView bytes, size_t at, unsigned offset, long count);

// All dump lines of a block of n bytes (offsets 0, 16, ...).
void addHexDumpBlock(TextBuf& t, const uint8_t* bytes, unsigned n);
