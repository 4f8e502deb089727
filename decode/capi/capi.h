// CAPI 2.0 messages in the adapter trace (xlog codes 128 and 129).
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/byteview.h"
#include "base/textbuf.h"

struct DecodeContext;

// A CAPI trace entry; entry covers the entry's own bytes. With a sink in
// ctx.options.events, the message goes to it as an event too.
void capiDecodeTrace(FILE* out, DecodeContext& ctx, ByteView entry);
// The same for an entry already held as a zero-padded copy of
// kEntryCopySize bytes, all of them shown.
void capiDecodeTrace(FILE* out, DecodeContext& ctx, const uint8_t* copy);

// One message without its length word (application id first); count is the
// total length minus 2 and may be zero, negative or larger than the view
// (the view's end then ends the message).
void capiDecodeMessage(TextBuf& text, DecodeContext& ctx, ByteView message, long count);
