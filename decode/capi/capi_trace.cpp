// A CAPI trace entry: the direction line, the dump of the message and the
// decoded message.
#include "decode/adapter/xlog.h"
#include "decode/capi/capi.h"
#include "base/hexdump.h"

namespace {
constexpr size_t kMessageOffset = 4;  // behind the code word and the length word
}

static void decodePadded(FILE* out, DecodeContext& ctx, ByteView e) {
  long total = static_cast<int16_t>(e.le16(2));
  std::fprintf(out, e.le16(0) == 0x0080 ? "CAPI20_PUT(%03ld)" : "CAPI20_GET(%03ld)", total);
  ByteView message = e.sub(kMessageOffset);
  long count = total - 2;
  // A length past the entry copy is shown and decoded only up to the copy's end.
  long shown = count < static_cast<long>(message.size) ? count : static_cast<long>(message.size);
  for (long o = 0; o < shown; o += 16) {
    // Through the view: the entry's zero padding is dumped as well.
    uint8_t line[16];
    for (size_t i = 0; i < sizeof line; ++i) line[i] = message.u8(static_cast<size_t>(o) + i);
    hexDumpLine(out, line, static_cast<unsigned>(o), shown - o);
  }
  std::fputc('\n', out);
  if (count > shown)
    std::fprintf(out, "    - Message longer than the trace entry, %ld bytes logged!\n", shown);
  capiDecodeMessage(out, ctx, message, shown);
}

void capiDecodeTrace(FILE* out, DecodeContext& ctx, ByteView entry) { decodePadded(out, ctx, xlogEntryView(entry)); }

void capiDecodeTrace(FILE* out, DecodeContext& ctx, const uint8_t* copy) {
  decodePadded(out, ctx, ByteView(copy, kEntryCopySize));
}
