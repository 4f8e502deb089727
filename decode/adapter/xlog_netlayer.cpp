// Network-layer indications, requests, return codes and receiver-not-ready
// entries. W1: code (low byte), channel (high byte); W2: entity Id (low
// byte), tag (high byte).
#include <cstdio>

#include "decode/adapter/adapter_names.h"
#include "decode/adapter/xlog_codes.h"
#include "base/digits.h"

namespace {

struct NlFields {
  unsigned code, channel, id, tag;
};

NlFields nlFields(ByteView e) { return {e.u8(2), e.u8(3), e.u8(4), e.u8(5)}; }

constexpr unsigned kNlEntityId = 0x20;
constexpr unsigned kNlErrorEntityId = 0x3F;

// "[%02x] "
void addTag(TextBuf& line, unsigned tag) {
  line.addChar('[');
  addHex(line, tag, 2, false);
  line.addText("] ");
}

// " Id:%02x, Ch:%02x" (or the Id as a text)
void addIdAndChannel(TextBuf& line, const char* idText, unsigned id, unsigned channel) {
  line.addText(" Id:");
  if (idText)
    line.addText(idText);
  else
    addHex(line, id, 2, false);
  line.addText(", Ch:");
  addHex(line, channel, 2, false);
}

// "[tag] NAME KIND Id:.., Ch:.." or "[tag] N-UNKNOWN NS KIND(code) Id:.., Ch:.."
void printPrimitive(TextBuf& text, const NlFields& f, const char* name, const char* kind) {
  addTag(text, f.tag);
  if (name) {
    text.addText(name);
    text.addChar(' ');
    text.addText(kind);
  } else {
    text.addText("N-UNKNOWN NS ");
    text.addText(kind);
    text.addChar('(');
    addHex(text, f.code, 2, false);
    text.addChar(')');
  }
  addIdAndChannel(text, nullptr, f.id, f.channel);
}

}  // namespace

void xlogPrintNlIndication(TextBuf& text, ByteView e) {
  NlFields f = nlFields(e);
  printPrimitive(text, f, f.code == 0x0F ? "N-CDATA" : adapterNlName(f.code), "IND");
}

void xlogPrintNlRequest(TextBuf& text, ByteView e) {
  NlFields f = nlFields(e);
  // An assignment goes to the network-layer entity itself, whatever its code.
  if (f.id == kNlEntityId) {
    addTag(text, f.tag);
    text.addText("N-ASSIGN REQ");
    addIdAndChannel(text, "NL_ID", f.id, f.channel);
    return;
  }
  const char* name = f.code == 0xFF   ? "N-REMOVE"
                     : f.code == 0x0F ? "N-XON"
                     : f.code == 0xFE ? "N-UREMOVE"
                                      : adapterNlName(f.code);
  printPrimitive(text, f, name, "REQ");
}

void xlogPrintNlReturnCode(TextBuf& text, ByteView e) {
  NlFields f = nlFields(e);
  addTag(text, f.tag);
  text.addText("N-RC=");
  adapterRcName(text, f.code);
  addIdAndChannel(text, f.id == kNlErrorEntityId ? "NL_ID+GL_ERR_ID" : nullptr, f.id, f.channel);
}

void xlogPrintNlNotReady(TextBuf& text, ByteView e) {
  NlFields f = nlFields(e);
  addTag(text, f.tag);
  text.addText("N-RNR");
  addIdAndChannel(text, nullptr, f.id, f.channel);
}
