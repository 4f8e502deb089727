// Adapter trace (xlog) entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "decode/adapter/xlog_collection.h"
#include "base/byteview.h"
#include "base/textbuf.h"

struct DecodeContext;

// The entry decoders see every entry as kEntryCopySize bytes: what the entry
// holds, at most kEntryCopySize - 1 bytes, then zeros. Count fields are
// checked against that extent, not against the entry's own length.
constexpr size_t kEntryCopySize = 2150;
inline ByteView xlogEntryView(ByteView entry) {
  size_t n = entry.size < kEntryCopySize - 1 ? entry.size : kEntryCopySize - 1;
  return ByteView::zeroPadded(entry.data, n, kEntryCopySize);
}

// How one code-21 or code-22 segment left a collection.
enum class XlogSegmentResult {
  kRejected,  // a continuation that matched nothing: the collection was dropped
  kMore,      // appended; more segments follow
  kComplete,  // appended; the message is complete
};
// Joins segment e (an entry of code 21 or 22) to c by the collector's rules;
// the decoder's collector and the pcapng exporter's both run on it. missing
// receives the bytes the segment's count claims beyond e. After kComplete the
// caller reads the message and then calls xlogCollectRestart.
XlogSegmentResult xlogCollectStep(XlogCollection& c, ByteView e, size_t& missing);
void xlogCollectRestart(XlogCollection& c);

// Frame dumps show at most this many bytes.
constexpr unsigned kXlogDumpLimit = 30;

// Printed at the end of an entry's text when a count field claims more bytes
// than the entry copy holds: the bytes inside the copy are shown, the rest
// never reached the trace.
constexpr const char* kXlogLengthError = " length error";

// Prints one entry, ending with "\n"; entry covers the entry's own bytes.
// The segment collector and the register area live in ctx.
void xlogDecodeEntry(FILE* out, DecodeContext& ctx, ByteView entry);
// The same for an entry already held as a zero-padded copy of
// kEntryCopySize bytes, all of them shown (nullptr: no entry).
void xlogDecodeEntry(FILE* out, DecodeContext& ctx, const uint8_t* copy);

// The bounded dump: min(n, 30) bytes as " %02X", then " cont" when n is
// larger; nothing for n = 0.
void xlogDumpBytes(TextBuf& text, ByteView data, unsigned n);
