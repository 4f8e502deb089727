// The supplementary-services facility (selector 3): common head, requests,
// confirmations and responses. Indications are in supplementary_ind.cpp.
#include "decode/capi/supplementary.h"

#include "decode/capi/capi_subcommand.h"
#include "decode/capi/supplementary_tables.h"
#include "base/safetext.h"

void suppWrong(TextBuf& text, const char* format) {
  text.add("        --> wrong format! (expected %s)\n", format);
}

void suppNumber(TextBuf& text, const char* label, const CapiParam& f, int extra) {
  static constexpr CapiShow kShows[] = {CapiShow::number0, CapiShow::number1, CapiShow::number2};
  capiPrintStructLine(text, label, f.bytes, kShows[extra]);
}

void suppBytes(TextBuf& text, const char* label, const CapiParam& f) {
  capiPrintStructLine(text, label, f.bytes, CapiShow::hex);
}

void suppQuoted(TextBuf& text, const char* label, const CapiParam& f) {
  text.add("%s (0x%lx): ", label, static_cast<unsigned long>(f.bytes.size));
  if (f.bytes.empty()) return;
  text.addChar('\'');
  safeTextAdd(text, f.bytes);
  text.addChar('\'');
}

void suppCfType(TextBuf& text, const char* indent, uint16_t type) {
  text.add("%sCall-Forwarding type: 0x%x ", indent, type);
  capiPrintFlags16(text, kSuppCfType, type);
}

static void handle(TextBuf& text, const CapiParam& f) {
  text.add("        Handle: 0x%lx\n", static_cast<unsigned long>(f.dword()));
}

// CF activate, deactivate and interrogate parameters: the shorter format's
// lines, then the one more number of the longer format when it fits.
static void printCfRequest(TextBuf& text, uint16_t function, ByteView p) {
  CapiParam f[kSuppParams];
  const char* shortFormat = function == 9 ? "dwwsss" : "dwws";
  const char* longFormat = function == 9 ? "dwwssss" : "dwwss";
  if (!capiParseParams(p, shortFormat, f)) {
    suppWrong(text, function == 9 ? "dwwsss or dwwssss" : "dwws or dwwss");
    return;
  }
  handle(text, f[0]);
  suppCfType(text, "        ", f[1].word());
  text.add("\n        Basic Service: 0x%x\n", f[2].word());
  suppNumber(text, "        Served User Number:", f[3], 2);
  if (function == 9) {
    suppNumber(text, "\n        Forwarded-to-Number:", f[4], 2);
    suppNumber(text, "\n        Forwarded-to-Subaddress:", f[5], 0);
  }
  text.addChar('\n');
  if (!capiParseParams(p, longFormat, f)) return;
  const char* label = function == 9    ? "        Activating User Number:"
                      : function == 10 ? "        Deactivating User Number:"
                                       : "        Interrogating User Number:";
  suppNumber(text, label, f[function == 9 ? 6 : 4], 2);
  text.addChar('\n');
}

static void printRequest(TextBuf& text, uint16_t function, ByteView p) {
  CapiParam f[kSuppParams];
  switch (function) {
    case 1:
      if (!capiParseParams(p, "d", f)) return suppWrong(text, "d");
      text.add("        Notification mask: 0x%lx ", static_cast<unsigned long>(f[0].dword()));
      capiPrintFlags32(text, kSuppNotificationMask, f[0].dword());
      text.addChar('\n');
      return;
    case 4:
    case 5:
      if (!capiParseParams(p, "s", f)) return suppWrong(text, "s");
      suppNumber(text, "        Call Identity:", f[0], 0);
      text.addChar('\n');
      return;
    case 6:
    case 7:
    case 8:
    case 24:
      if (!capiParseParams(p, "d", f)) return suppWrong(text, "d");
      text.add("        PLCI: 0x%08lx\n", static_cast<unsigned long>(f[0].dword()));
      return;
    case 9:
    case 10:
    case 11:
      return printCfRequest(text, function, p);
    case 12:
      if (!capiParseParams(p, "d", f)) return suppWrong(text, "d");
      return handle(text, f[0]);
    case 13:
      if (!capiParseParams(p, "wss", f)) return suppWrong(text, "wss");
      text.add("        Presentation Allowed: 0x%x ", f[0].word());
      capiPrintFlags16(text, kSuppPresentation, f[0].word());
      suppNumber(text, "\n        Deflected-to-Number:", f[1], 2);
      suppNumber(text, "\n        Deflected-to-Subaddress:", f[2], 0);
      text.addChar('\n');
      return;
    case 15:
    case 21:
    case 16:
      if (!capiParseParams(p, "dw", f)) return suppWrong(text, "dw");
      handle(text, f[0]);
      text.add(function == 16 ? "        CCBS Reference: 0x%x\n" : "        CCBS Call Linkage ID: 0x%x\n",
                   f[1].word());
      return;
    case 17:
    case 22:
      if (!capiParseParams(p, "dws", f)) return suppWrong(text, "dw");
      handle(text, f[0]);
      text.add("        CCBS Reference: 0x%x\n", f[1].word());
      suppNumber(text, "        Served User Number:", f[2], 2);
      text.addChar('\n');
      return;
    case 18:
      if (!capiParseParams(p, "wwwsssss", f)) return;
      text.add("        CCBS Reference: 0x%x\n", f[0].word());
      text.add("        CIP Value: 0x%x\n", f[1].word());
      text.add("        Reserved: 0x%x\n", f[2].word());
      capiDecodeBProtocol(text, f[3].bytes, kCapiBpNested);
      suppBytes(text, "        BC", f[4]);
      suppBytes(text, "\n        LLC", f[5]);
      suppBytes(text, "\n        HLC", f[6]);
      text.addChar('\n');
      capiDecodeAdditionalInfo(text, f[7].bytes, true);
      return;
    case 19:
      if (!capiParseParams(p, "wdwwwssss", f)) return suppWrong(text, "wdwwwssss");
      text.add("        Basic Service: 0x%x\n", f[0].word());
      text.add("        Number of Messages: 0x%lx\n", static_cast<unsigned long>(f[1].dword()));
      text.add("        Message Status: 0x%x\n", f[2].word());
      text.add("        Message Reference: 0x%x\n", f[3].word());
      text.add("        Invocation Mode: 0x%x\n", f[4].word());
      suppNumber(text, "        Receiving User Number:", f[5], 2);
      suppNumber(text, "\n        Controlling User Number:", f[6], 2);
      suppNumber(text, "\n        Controlling User Provided Number:", f[7], 2);
      suppQuoted(text, "\n        Time:", f[8]);
      text.addChar('\n');
      return;
    case 20:
      if (!capiParseParams(p, "wwss", f)) return suppWrong(text, "wwss");
      text.add("        Basic Service: 0x%x\n", f[0].word());
      text.add("        Invocation Mode: 0x%x\n", f[1].word());
      suppNumber(text, "        Receiving User Number:", f[2], 2);
      suppNumber(text, "\n        Controlling User Number:", f[3], 2);
      text.addChar('\n');
      return;
    case 23:
    case 25:
    case 26:
    case 27:
    case 28:
      if (!capiParseParams(p, "d", f)) return suppWrong(text, "b");
      text.add(function == 23 ? "        Conference Size: (0x%lx): \n" : "        Party Identifier: (0x%lx): \n",
                   static_cast<unsigned long>(f[0].dword()));
      return;
    default:
      return;
  }
}

static void printConfirmation(TextBuf& text, uint16_t function, ByteView p) {
  CapiParam f[4];
  if (function == 0) {
    if (!capiParseParams(p, "wd", f)) return suppWrong(text, "wd");
    text.add("        Info: 0x%x\n", f[0].word());
    text.add("        Supported Services: 0x%lx ", static_cast<unsigned long>(f[1].dword()));
    capiPrintFlags32(text, kSuppSupportedServices, f[1].dword());
    text.addChar('\n');
  } else if (function >= 1 && function <= 28) {
    if (!capiParseParams(p, "w", f)) return suppWrong(text, "w");
    text.add("        Info: 0x%x\n", f[0].word());
  }
}

void capiDecodeSupplementary(TextBuf& text, uint8_t sub, ByteView content) {
  CapiParam head[3];
  if (!capiParseParams(content, "ws", head)) {
    text.addText("      --> wrong format! (expected ws)\n");
    return;
  }
  uint16_t function = head[0].word();
  ByteView p = head[1].bytes;
  text.add("\n      Function: %s\n", capiTextOf(kSuppFunction, function));
  text.add("      Supplementary Service parameter (0x%lx):\n", static_cast<unsigned long>(p.size));
  if (p.empty()) return;
  switch (sub) {
    case kCapiReq: printRequest(text, function, p); break;
    case kCapiConf: printConfirmation(text, function, p); break;
    case kCapiInd: suppPrintIndication(text, function, p); break;
    case kCapiResp:
      if (function == 0x800E) {
        CapiParam f[2];
        if (capiParseParams(p, "w", f)) text.add("        CCBS Status Report: 0x%x\n", f[0].word());
      }
      break;
    default: break;
  }
}
