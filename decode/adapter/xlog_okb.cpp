// OKB requests, return codes and indications. W1: OKB tag (high byte), A
// value (low byte); W2: channel (high byte), entity Id (low byte); W3: entity
// class (high byte) and code (low byte); W4: return kind or delivery kind.
#include <cstdio>

#include "decode/adapter/adapter_names.h"
#include "decode/adapter/xlog_codes.h"
#include "decode/adapter/xlog_names.h"
#include "base/digits.h"

namespace {

struct OkbFields {
  unsigned a, tag, id, channel, code, entityClass, w4Low, w4High;
};

OkbFields okbFields(ByteView e) {
  return {e.u8(2), e.u8(3), e.u8(4), e.u8(5), e.u8(6), e.u8(7), e.u8(8), e.u8(9)};
}

constexpr unsigned kSigClass = 0x00;
constexpr unsigned kNlClass = 0x20;
constexpr unsigned kManClass = 0xE0;

// "OKB[%02x] "
void addOkbHead(TextBuf& line, unsigned tag) {
  line.addText("OKB[");
  addHex(line, tag, 2, false);
  line.addText("] ");
}

void addEntityId(TextBuf& line, unsigned id) {
  if (const char* name = xlogEntityIdName(id))
    line.addText(name);
  else
    addHex(line, id, 2, false);
}

// The network-layer name, or "N-UNKNOWN NS(%02x)".
void addNlName(TextBuf& line, const char* name, unsigned code) {
  if (name) {
    line.addText(name);
  } else {
    line.addText("N-UNKNOWN NS(");
    addHex(line, code, 2, false);
    line.addChar(')');
  }
}

// "?-(%02x)" for an entity class without names.
void addUnknownClass(TextBuf& line, unsigned code) {
  line.addText("?-(");
  addHex(line, code, 2, false);
  line.addChar(')');
}

// " A(%02x)"
void addAValue(TextBuf& line, unsigned a) {
  line.addText(" A(");
  addHex(line, a, 2, false);
  line.addChar(')');
}

}  // namespace

void xlogPrintOkbRequest(TextBuf& text, ByteView e) {
  OkbFields f = okbFields(e);
  addOkbHead(text, f.tag);
  switch (f.entityClass) {
    case kSigClass:
      if (f.id == 0)
        text.addText("S-ASSIGN");
      else
        adapterSigName(text, f.code, true);
      break;
    case kNlClass:
      addNlName(text,
                (f.code == 1 && f.id == 0x20) ? "N-ASSIGN"
                : f.code == 0xFF              ? "N-REMOVE"
                : f.code == 0x0F              ? "N-XON"
                : f.code == 0xFE              ? "N-UREMOVE"
                                              : adapterNlName(f.code),
                f.code);
      break;
    case kManClass:
      adapterManName(text, f.code, true);
      break;
    default:
      addUnknownClass(text, f.code);
  }
  text.addText(" REQ Id:");
  addEntityId(text, f.id);
  text.addText(", Ch:");
  addHex(text, f.channel, 2, false);
  text.addChar(',');
  addAValue(text, f.a);
}

void xlogPrintOkbReturnCode(TextBuf& text, ByteView e) {
  OkbFields f = okbFields(e);
  addOkbHead(text, f.tag);
  text.addText(f.entityClass == kSigClass   ? "S-"
               : f.entityClass == kNlClass  ? "N-"
               : f.entityClass == kManClass ? "MAN-"
                                            : "");
  text.addText("RC=");
  if (f.code == 0xFD)
    text.addText("READY_INT");
  else
    adapterRcName(text, f.code);
  text.addText(" Id:");
  const char* errorId = f.id == 0x3F   ? "NL_ID+GL_ERR_ID"
                        : f.id == 0x1F ? "DSIG_ID+GL_ERR_ID"
                        : f.id == 0xFF ? "MAN_ID+GL_ERR_ID"
                                       : nullptr;
  if (errorId)
    text.addText(errorId);
  else
    addHex(text, f.id, 2, false);
  text.addText(", Ch:");
  addHex(text, f.channel, 2, false);
  static constexpr const char* kReturnKinds[] = {" DELIVERY", " CALLBACK", " ASSIGN"};
  if (f.w4Low < 3) text.addText(kReturnKinds[f.w4Low]);
  addAValue(text, f.a);
}

void xlogPrintOkbIndication(TextBuf& text, ByteView e) {
  OkbFields f = okbFields(e);
  addOkbHead(text, f.tag);
  switch (f.entityClass) {
    case kSigClass:
      adapterSigName(text, f.code, false);
      break;
    case kNlClass:
      addNlName(text, f.code == 0x0F ? "N-CDATA" : adapterNlName(f.code), f.code);
      break;
    case kManClass:
      adapterManName(text, f.code, false);
      break;
    default:
      addUnknownClass(text, f.code);
  }
  text.addText(" IND Id:");
  addEntityId(text, f.id);
  text.addText(", Ch:");
  addHex(text, f.channel, 2, false);
  text.addChar(' ');
  // Delivery kinds by the high byte of W4; 1 carries a count in the low byte.
  static constexpr const char* kDeliveryKinds[] = {"DELIVERY", "RNR=", "RNum=0", "COMPLETE"};
  if (f.w4High < 4) text.addText(kDeliveryKinds[f.w4High]);
  if (f.w4High == 1) addSignedDec(text, static_cast<int>(f.w4Low), 1);
  addAValue(text, f.a);
}
