// A CAPI trace entry: the direction line, the dump of the message and the
// decoded message.
#include "decode/adapter/xlog.h"
#include "decode/capi/capi.h"
#include "base/hexdump.h"

namespace {

constexpr size_t kMessageOffset = 4;  // behind the code word and the length word
// The whole text of an entry is composed here and written once; a text
// longer than this (a long message fully decoded) goes out in pieces.
constexpr size_t kEntryText = 32768;

void decodePadded(TextBuf& text, DecodeContext& ctx, ByteView e) {
  long total = static_cast<int16_t>(e.le16(2));
  text.add(e.le16(0) == 0x0080 ? "CAPI20_PUT(%03ld)" : "CAPI20_GET(%03ld)", total);
  ByteView message = e.sub(kMessageOffset);
  long count = total - 2;
  // A length past the entry copy is shown and decoded only up to the copy's end.
  long shown = count < static_cast<long>(message.size) ? count : static_cast<long>(message.size);
  // Through the view: the entry's zero padding is dumped as well.
  for (long o = 0; o < shown; o += 16)
    addHexDumpLine(text, message, static_cast<size_t>(o), static_cast<unsigned>(o), shown - o);
  text.addChar('\n');
  if (count > shown)
    text.add("    - Message longer than the trace entry, %ld bytes logged!\n", shown);
  capiDecodeMessage(text, ctx, message, shown);
}

}  // namespace

void capiDecodeTrace(FILE* out, DecodeContext& ctx, ByteView entry) {
  StreamText<kEntryText> text(out);
  decodePadded(text, ctx, xlogEntryView(entry));
}

void capiDecodeTrace(FILE* out, DecodeContext& ctx, const uint8_t* copy) {
  StreamText<kEntryText> text(out);
  decodePadded(text, ctx, ByteView(copy, kEntryCopySize));
}
