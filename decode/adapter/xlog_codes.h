// The line printers of the xlog decoder, one per entry family. Each prints
// the text of one entry (the view covers the whole entry copy) without the
// final newline, which the decoder adds.
#pragma once

#include <cstdio>

#include "decode/decode_context.h"
#include "base/byteview.h"
#include "base/digits.h"

// Frames and byte dumps.
void xlogPrintBChannel(TextBuf& text, ByteView e);   // 1, 2
void xlogPrintFrame(TextBuf& text, ByteView e);      // 3, 4, 12, 13
void xlogPrintSigEvent(TextBuf& text, ByteView e);   // 5
void xlogPrintDebugCode(TextBuf& text, ByteView e);  // 8

// Short status lines.
void xlogPrintL2Primitive(TextBuf& text, ByteView e);  // 6, 7
void xlogPrintMdlError(TextBuf& text, ByteView e);     // 9
void xlogPrintTaskTransfer(TextBuf& text, ByteView e); // 10, 11
void xlogPrintTaskMessage(TextBuf& text, ByteView e);  // 16
void xlogPrintIoRequest(TextBuf& text, ByteView e);    // 18, 19
void xlogPrintL1State(TextBuf& text, ByteView e);      // 20
void xlogPrintText(TextBuf& text, ByteView e);         // 24

// Network layer.
void xlogPrintNlIndication(TextBuf& text, ByteView e);  // 14
void xlogPrintNlRequest(TextBuf& text, ByteView e);     // 15
void xlogPrintNlReturnCode(TextBuf& text, ByteView e);  // 201
void xlogPrintNlNotReady(TextBuf& text, ByteView e);    // 202

// Segment collector.
void xlogCollectSegment(TextBuf& text, DecodeContext& ctx, ByteView e);  // 21, 22

// Samples.
void xlogPrintEyeSamples(TextBuf& text, ByteView e);    // 23
void xlogPrintAudioSamples(TextBuf& text, ByteView e);  // 25

// CAPI 1.1 short form.
void xlogPrintCapi11(TextBuf& text, ByteView e);  // 130, 131

// OKB requests, return codes and indications.
void xlogPrintOkbRequest(TextBuf& text, ByteView e);     // 220
void xlogPrintOkbReturnCode(TextBuf& text, ByteView e);  // 221
void xlogPrintOkbIndication(TextBuf& text, ByteView e);  // 222


// Count of the n bytes at off that lie inside the entry view e; sets *cut
// when some lie beyond it.
size_t xlogBoundedCount(ByteView e, size_t off, size_t n, bool* cut);

// The bounded dump of xlogDumpBytes, appended to a line being composed.
struct TextBuf;
void xlogAddDump(TextBuf& line, ByteView data, unsigned n);
