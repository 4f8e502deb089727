// Binary adapter records: malformed and raw entries and B-channel data are
// printed here; every other entry goes to the CAPI or the xlog decoder. Class-6 records carry their own time and processor and a
// text or an embedded adapter entry.
#include "dispatch/adapter_dispatch.h"

#include "decode/adapter/xlog.h"
#include "decode/adapter/xlog_names.h"
#include "decode/capi/capi.h"
#include "decode/events.h"
#include "base/hexdump.h"
#include "base/safetext.h"
#include "base/digits.h"

namespace {

constexpr unsigned kBChannelShown = 28;  // B-channel bytes shown per entry
constexpr size_t kBChannelData = 4;

void addBChannelData(TextBuf& text, ByteView p, bool compact) {
  char dir = p.u8(0) == 1 ? 'X' : 'R';
  int channel = p.s8(1);
  int16_t frameLength = static_cast<int16_t>(p.le16(2));
  // The frame length is compared unsigned, so a negative one never lowers k.
  uint32_t length = static_cast<uint32_t>(static_cast<int32_t>(frameLength));
  uint32_t k = static_cast<uint32_t>(p.size - kBChannelData);
  if (length < k) k = length;
  if (channel)
    text.add("B%d-%c(%03d) ", channel, dir, frameLength);
  else
    text.add("B-%c(%03d) ", dir, frameLength);
  if (k == 0) {
    text.addText(" 0 bytes\n");
    return;
  }
  if (k > kBChannelShown) k = kBChannelShown;
  const uint8_t* data = p.at(kBChannelData);
  if (compact) {
    // "XX " per byte.
    char cells[3 * kBChannelShown];
    for (uint32_t i = 0; i < k; ++i) putHex2(cells + 3 * i, data[i], true)[0] = ' ';
    text.addBytes(cells, 3 * k);
    if (length > k) text.addText("cont");
  } else {
    text.add("%d bytes", static_cast<int>(k));
    addHexDumpBlock(text, data, k);
  }
  text.addChar('\n');
}

void decodeEntry(FILE* out, DecodeContext& ctx, ByteView p) {
  uint8_t code = p.u8(0);
  if (code == 128 || code == 129)
    capiDecodeTrace(out, ctx, p);
  else
    xlogDecodeEntry(out, ctx, p);
}

void dispatchEntry(FILE* out, DecodeContext& ctx, const DebugRecord& rec, bool compact) {
  ByteView p = rec.view();
  size_t n = p.size;
  uint8_t code = p.u8(0);
  if (ctx.options.events && n >= 3) {
    AdapterEvent e;
    e.code = code;
    e.name = xlogEntryName(code);
    emitEvent(ctx.options.events, e);
  }
  if (n >= 3 && code != 0 && !(n >= 4 && (code == 1 || code == 2))) {
    decodeEntry(out, ctx, p);
    return;
  }
  StreamText<8192> text(out);
  if (n == 0) {
    text.addText("- malformed empty xlog format\n");
  } else if (n == 1) {
    text.add("- malformed xlog format: 0x%02X\n", p.u8(0));
  } else if (n == 2) {
    text.add("- malformed xlog format: 0x%02X 0x%02X\n", p.u8(0), p.u8(1));
  } else if (code != 0) {
    addBChannelData(text, p, compact);
  } else {
    text.add("%d bytes", static_cast<int>(n));
    addHexDumpBlock(text, p.data, static_cast<unsigned>(n));
    text.addChar('\n');
  }
}

}  // namespace

void adapterRecordDispatch(FILE* out, DecodeContext& ctx, const DebugRecord& rec) {
  dispatchEntry(out, ctx, rec, ctx.options.compactBChannel);
}

void class6RecordDispatch(FILE* out, DecodeContext& ctx, const DebugRecord& rec) {
  ByteView p = rec.view();
  uint32_t ms = (static_cast<uint32_t>(p.le16(2)) << 16) | p.le16(4);
  unsigned processor = p.u8(1);
  // "%lu:%04ld:%03ld - " and, with a processor, "P(%d) ".
  StreamText<512> head(out);
  addDec(head, ms / 3600000, 1);
  head.addChar(':');
  addDec(head, (ms / 1000) % 3600, 4);
  head.addChar(':');
  addDec(head, ms % 1000, 3);
  head.addText(" - ");
  if (processor) {
    head.addText("P(");
    addDec(head, processor, 1);
    head.addText(") ");
  }
  ByteView body = p.sub(6);
  switch (p.u8(0)) {
    case 1:
      safeTextAdd(head, body.sub(0, body.strLen(0)));
      head.addChar('\n');
      break;
    case 2: {
      // The embedded entry is read in place: a record view over the bytes
      // after the class-6 head (none when the record is shorter than it).
      DebugRecord entry;
      entry.length = static_cast<uint16_t>(body.size);
      entry.payload = body.data;
      // An embedded entry's B-channel data is always shown compact.
      head.flush();
      dispatchEntry(out, ctx, entry, true);
      break;
    }
    default:
      head.add("unknown message type 0x%02x\n", p.u8(0));
  }
}
