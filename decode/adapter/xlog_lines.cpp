// One-line status entries: layer-2 primitives and errors, task transfers and
// messages, I/O requests, layer-1 states and plain texts.
#include <cstdio>

#include "decode/adapter/xlog_codes.h"
#include "decode/adapter/xlog_names.h"
#include "base/digits.h"
#include "base/safetext.h"

namespace {

// The zero-terminated text at off, never beyond the view.
void printText(TextBuf& text, ByteView e, size_t off) {
  safeTextAdd(text, e.sub(off, e.strLen(off)));
}

}  // namespace

void xlogPrintL2Primitive(TextBuf& text, ByteView e) {
  const char* kind = e.u8(0) == 6 ? "IND" : "REQ";
  const char* name = xlogL2PrimitiveName(e.le16(2));
  text.addText(name ? name : "UNKNOWN LL");
  text.addChar(' ');
  text.addText(kind);
}

void xlogPrintMdlError(TextBuf& text, ByteView e) {
  FixedText<256> line;
  safeTextAdd(line, e.sub(2, e.strLen(2) < 2 ? e.strLen(2) : 2));
  text.add("MDL-ERROR(%s)", line.str());
}

void xlogPrintTaskTransfer(TextBuf& text, ByteView e) {
  text.add(e.u8(0) == 10 ? "UTASK->PC(%02X)" : "PC->UTASK(%02X)", e.le16(2));
}

void xlogPrintTaskMessage(TextBuf& text, ByteView e) {
  text.add("TASK %02i: ", e.le16(2));
  if (e.size > 6) printText(text, e, 6);
}

void xlogPrintIoRequest(TextBuf& text, ByteView e) {
  text.addText(e.u8(0) == 18 ? "IO-REQ " : "IO-CON ");
  addHex(text, e.le16(2), 2, false);
}

void xlogPrintL1State(TextBuf& text, ByteView e) {
  unsigned state = e.le16(2);
  if (const char* name = xlogL1StateName(state))
    text.addText(name);
  else
    text.add("UNKNOWN L1 STATE (0x%04x)", state);
}

void xlogPrintText(TextBuf& text, ByteView e) {
  if (e.size > 2) printText(text, e, 2);
}
