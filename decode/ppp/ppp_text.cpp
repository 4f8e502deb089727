// Copies of frame bytes into the frame text.
#include "decode/ppp/ppp_decode.h"
#include "base/safetext.h"

void pppPrintable(TextBuf& text, ByteView bytes) {
  for (size_t i = 0; i < bytes.size && !text.cut; ++i) {
    uint8_t c = bytes.u8(i) & 0x7F;
    text.addChar((c < 0x20 || c == 0x7F) ? '.' : static_cast<char>(c));
  }
}

void pppAppendQuoted(TextBuf& text, ByteView bytes) {
  text.addText(" - '");
  pppPrintable(text, bytes);
  text.addChar('\'');
}

void pppAppendNameQuoted(TextBuf& text, ByteView bytes) {
  text.addText(" '");
  pppPrintable(text, bytes);
  text.addChar('\'');
}

void pppAppendRaw(TextBuf& text, ByteView bytes) {
  safeTextAdd(text, bytes.sub(0, bytes.strLen(0)));
}
