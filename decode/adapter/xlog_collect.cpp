// The segment collector of codes 21 (signalling message) and 22 (signalling
// event): segments are joined until one with a non-zero W1 completes the
// message, which then goes to the signalling decoder or is dumped.
//
// Entry layout: qualifier = segment flags (bit 0: continuation, bits 1..7: a
// first segment), W1 = message kind or event word (0 while more segments
// follow), W2 = n, data at 6.
#include <cstdio>
#include <cstring>

#include "decode/adapter/q931.h"
#include "decode/adapter/xlog.h"
#include "decode/adapter/xlog_codes.h"

namespace {

void handOff(const DecodeContext& ctx, unsigned code, uint16_t w1) {
  if (ctx.observer) ctx.observer(code, w1, ctx.collection);
}

void printCompleted(TextBuf& text, DecodeContext& ctx, unsigned code, uint16_t w1) {
  const XlogCollection& c = ctx.collection;
  unsigned kind = w1 & 0xFF;
  if (code == 21 && kind == 1) {
    handOff(ctx, code, w1);
    q931DecodeSigMessage(text, c, ctx.options);
  } else if (code == 22 && kind == 1) {
    handOff(ctx, code, w1);
    q931DecodeCallEvent(text, c, w1, ctx.options);
  } else if (code == 22 && kind == 2) {
    handOff(ctx, code, w1);
    q931DecodeSpidEvent(text, c, w1);
  } else {
    text.add(code == 21 ? "MSG%04X -" : "EVENT%04X -", w1);
    addHexRun(text, ByteView(c.bytes, c.length), true);
  }
  if (c.dropped) text.addText(" cont");
}

}  // namespace

// Appends what fits into the collector and counts the rest as dropped.
static void append(XlogCollection& c, ByteView data) {
  size_t room = kXlogCollectCapacity - c.length;
  size_t take = data.size < room ? data.size : room;
  // The bytes past those the entry holds are its zero padding.
  size_t held = data.filled < take ? data.filled : take;
  if (held) std::memcpy(c.bytes + c.length, data.data, held);
  if (take > held) std::memset(c.bytes + c.length + held, 0, take - held);
  c.length = static_cast<uint16_t>(c.length + take);
  c.dropped += static_cast<uint32_t>(data.size - take);
}

void xlogCollectRestart(XlogCollection& c) {
  c.length = 0;
  c.dropped = 0;
}

XlogSegmentResult xlogCollectStep(XlogCollection& c, ByteView e, size_t& missing) {
  uint16_t codeWord = e.le16(0);
  uint8_t flags = e.u8(1);
  missing = 0;
  if ((flags & 1) && codeWord != (c.codeWord | 0x0100)) {
    // A continuation of some other message: what was collected is dropped.
    c.codeWord = e.u8(0);
    xlogCollectRestart(c);
    return XlogSegmentResult::kRejected;
  }
  if (!(flags & 1) && (flags & 0xFE)) xlogCollectRestart(c);
  bool cut = false;
  size_t claimed = e.le16(4);
  size_t n = xlogBoundedCount(e, 6, claimed, &cut);
  missing = claimed - n;
  append(c, e.sub(6, n));
  c.codeWord = codeWord;
  return e.le16(2) == 0 ? XlogSegmentResult::kMore : XlogSegmentResult::kComplete;
}

void xlogCollectSegment(TextBuf& text, DecodeContext& ctx, ByteView e) {
  XlogCollection& c = ctx.collection;
  size_t missing = 0;
  switch (xlogCollectStep(c, e, missing)) {
    case XlogSegmentResult::kRejected:
      text.addText("MORE");
      return;
    case XlogSegmentResult::kMore:
      text.addText("MORE");
      break;
    case XlogSegmentResult::kComplete:
      printCompleted(text, ctx, e.u8(0), e.le16(2));
      xlogCollectRestart(c);
      break;
  }
  if (missing) text.addText(kXlogLengthError);
}
