// A PPP record: byte count, the decoded frame text and the hex dump.
#include "decode/ppp/ppp.h"

#include <cstring>

#include "decode/ppp/ppp_decode.h"
#include "decode/ppp/ppp_prefix.h"
#include "base/hexdump.h"
#include "base/textout.h"

void pppDecodeFrame(TextBuf& text, ByteView payload) {
  ByteView frame = payload.sub(pppAddressControlSize(payload));
  // A protocol field has one even and one odd byte.
  if (frame.size >= 4 && ((frame.u8(0) ^ frame.u8(1)) & 1)) pppDecodeProtocol(text, frame);
}

void pppDecodeRecord(FILE* out, const DebugRecord& rec) {
  FixedText<kPppFrameText> text;
  pppDecodeFrame(text, rec.view());
  if (text.cut) {
    // Keep whole lines only and say that the rest is missing; the hex dump
    // below still shows every byte.
    const char* last = std::strrchr(text.str(), '\n');
    if (last) text.truncate(static_cast<size_t>(last - text.str()));
  }
  writeFormatted(out, "%d bytes", rec.length);
  std::fputs(text.str(), out);
  if (text.cut) std::fputs("\n  ... (decoded text cut off)", out);
  hexDumpBlock(out, rec.payload, rec.length);
  std::fputc('\n', out);
}
