// Frames on the B, D and X channels, signalling events with data and
// firmware debug codes: a head text, then the bounded frame dump.
#include <cstdio>

#include "decode/adapter/xlog.h"
#include "decode/adapter/xlog_codes.h"
#include "base/digits.h"

namespace {

// "-%c(%03d)", after the channel letter (and number).
void addFrameHead(TextBuf& line, char dir, unsigned n) {
  char head[3] = {'-', dir, '('};
  line.addBytes(head, 3);
  addSignedDec(line, static_cast<int>(n), 3);
  line.addChar(')');
}

}  // namespace

void xlogAddDump(TextBuf& line, ByteView data, unsigned n) {
  ByteView shown = data.sub(0, n < kXlogDumpLimit ? n : kXlogDumpLimit);
  addHexRun(line, shown, true);
  if (n > kXlogDumpLimit) line.addText(" cont");
}

void xlogDumpBytes(TextBuf& text, ByteView data, unsigned n) {
  xlogAddDump(text, data, n);
}

void xlogPrintBChannel(TextBuf& text, ByteView e) {
  char dir = e.u8(0) == 1 ? 'X' : 'R';
  int channel = e.s8(1);
  unsigned n = e.le16(2);
  text.addChar('B');
  if (channel) text.add("%d", channel);
  addFrameHead(text, dir, n);
  xlogAddDump(text, e.sub(4), n);
}

void xlogPrintFrame(TextBuf& text, ByteView e) {
  uint8_t code = e.u8(0);
  char channel = code <= 4 ? 'D' : 'X';
  char dir = (code == 3 || code == 12) ? 'X' : 'R';  // sent : received
  unsigned n = e.le16(2);
  text.addChar(channel);
  addFrameHead(text, dir, n);
  xlogAddDump(text, e.sub(4), n);
}

void xlogPrintSigEvent(TextBuf& text, ByteView e) {
  unsigned n = e.le16(4);
  text.addText("SIG-EVENT(");
  addSignedDec(text, static_cast<int>(n), 3);
  text.addChar(')');
  addHex(text, e.le16(2), 4, true);
  text.addText(" -");
  xlogAddDump(text, e.sub(6), n);
}

void xlogPrintDebugCode(TextBuf& text, ByteView e) {
  text.addText("DEBUG");
  addHex(text, e.le16(2), 4, true);
  text.addText(" -");
  xlogAddDump(text, e.sub(6), e.le16(4));
}
