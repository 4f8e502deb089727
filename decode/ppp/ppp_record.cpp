// A PPP record: byte count, the decoded frame text and the hex dump.
#include "decode/ppp/ppp.h"

#include <cstring>

#include "decode/ppp/ppp_decode.h"
#include "decode/ppp/ppp_prefix.h"
#include "base/hexdump.h"

void pppDecodeFrame(TextBuf& text, ByteView payload) {
  ByteView frame = payload.sub(pppAddressControlSize(payload));
  // A protocol field has one even and one odd byte.
  if (frame.size >= 4 && ((frame.u8(0) ^ frame.u8(1)) & 1)) pppDecodeProtocol(text, frame);
}

void pppDecodeRecord(FILE* out, const DebugRecord& rec, EventSink* events) {
  pppNoteEvents(events, rec.view());
  FixedText<kPppFrameText> text;
  pppDecodeFrame(text, rec.view());
  if (text.cut) {
    // Keep whole lines only and say that the rest is missing; the hex dump
    // below still shows every byte.
    const char* last = std::strrchr(text.str(), '\n');
    if (last) text.truncate(static_cast<size_t>(last - text.str()));
  }
  // The count, the decoded text and the dump, written once.
  StreamText<kPppFrameText + 8192> record(out);
  record.add("%d bytes", rec.length);
  record.addBytes(text.buf, text.len);
  if (text.cut) record.addText("\n  ... (decoded text cut off)");
  addHexDumpBlock(record, rec.payload, rec.length);
  record.addChar('\n');
}
