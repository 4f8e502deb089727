// The FACILITY message: selector, parameter length, and the handset, DTMF
// and V.42 bis parameters; other selectors go to their own decoders.
#include "decode/capi/capi_structs.h"
#include "decode/capi/capi_subcommand.h"
#include "decode/capi/capi_texts.h"

namespace {

constexpr NameEntry kSelectorRows[] = {
    {0, "Handset support"},
    {1, "DTMF"},
    {2, "V.42 bis"},
    {3, "Supplementary Services"},
    {4, "Power Management Wakeup"},
    {5, "Line Interconnect"},
    {6, "Broadband Extensions/Echo Cancellation"},
    {7, "Controller Events"},
    {8, "Echo Cancellation"},
};
constexpr NameEntry kDtmfFunctionRows[] = {
    {0, "Get compression info"},      {1, "Start DTMF listen"}, {2, "Stop DTMF listen"},
    {3, "Send DTMF digits"},          {4, "Start DTMF listen, detect edges"},
};
constexpr NameEntry kDtmfInfoRows[] = {
    {0, "DTMF command initiated"}, {1, "incorrect DTMF digit"}, {2, "unknown  DTMF request"}};
const CapiValueTable kSelector = capiTable16(kSelectorRows, "reserved");
const CapiValueTable kDtmfFunction = capiTable16(kDtmfFunctionRows, "reserved");
const CapiValueTable kDtmfInfo = capiTable16(kDtmfInfoRows, "unknown value");

void printBytesLine(TextBuf& text, ByteView content) {
  capiPrintHex(text, content);
  text.addChar('\n');
}

void printDtmfRequest(TextBuf& text, ByteView content) {
  CapiParam f[6];
  if (capiParseParams(content, "wwwsr", f)) {
    text.add("\n      Function: %s\n", capiTextOf(kDtmfFunction, f[0].word()));
    text.add("      Tone-Duration: %d ms\n", f[1].word());
    text.add("      Gap-Duration: %d ms\n", f[2].word());
    text.add("      DTMF-Digits (0x%lx): ", static_cast<unsigned long>(f[3].bytes.size));
    capiPrintChars(text, f[3].bytes);
    text.addChar('\n');
    if (f[4].bytes.empty()) return;
    CapiParam s[2];
    if (!capiParseParams(f[4].bytes, "s", s)) {
      text.addText("      --> wrong format! (expected s)\n");
      return;
    }
    text.add("      DTMF-Characteristics (0x%lx):\n", static_cast<unsigned long>(s[0].bytes.size));
    if (s[0].bytes.empty()) return;
    CapiParam w[2];
    if (capiParseParams(s[0].bytes, "w", w))
      text.add("        DTMF Selectivity: %d\n", w[0].word());
    else
      text.addText("      --> wrong format! (expected w)\n");
    return;
  }
  if (capiParseParams(content, "w", f))
    text.add("\n      Function: %s\n", capiTextOf(kDtmfFunction, f[0].word()));
  else
    text.addText("      --> wrong format! (expected wwws)\n");
}

void printFunctionWord(TextBuf& text, ByteView content) {
  CapiParam f[2];
  if (capiParseParams(content, "w", f))
    text.add("\n      Function: %s\n", capiTextOf(kDtmfFunction, f[0].word()));
  else
    text.addText("      --> wrong format! (expected w)\n");
}

void printDtmfConfirmation(TextBuf& text, ByteView content) {
  CapiParam f[2];
  if (capiParseParams(content, "w", f))
    text.add("\n      DTMF information: %s\n", capiTextOf(kDtmfInfo, f[0].word()));
  else
    text.addText("      --> wrong format! (expected w)\n");
}

void printV42Confirmation(TextBuf& text, ByteView content) {
  CapiParam f[10];
  if (!capiParseParams(content, "wwwwdddd", f)) {
    text.addText("      --> wrong format! (expected wwwwdddd)\n");
    return;
  }
  text.add("\n      V.42bis info: 0x%x\n", f[0].word());
  text.add("      Compression mode: 0x%x\n", f[1].word());
  text.add("      Code words: 0x%x\n", f[2].word());
  text.add("      Max string length: 0x%x\n", f[3].word());
  text.add("      Tx total: 0x%lx\n", static_cast<unsigned long>(f[4].dword()));
  text.add("      Tx compressed: 0x%lx\n", static_cast<unsigned long>(f[5].dword()));
  text.add("      Rx total: 0x%lx\n", static_cast<unsigned long>(f[6].dword()));
  text.add("      Rx uncompressed: 0x%lx\n", static_cast<unsigned long>(f[7].dword()));
}

void printDigits(TextBuf& text, const char* label, ByteView content) {
  text.addText(label);
  capiPrintChars(text, content);
  text.addChar('\n');
}

}  // namespace

void capiDecodeFacility(TextBuf& text, DecodeContext&, uint8_t sub, const CapiParam* params) {
  if (sub != kCapiReq && sub != kCapiConf && sub != kCapiInd && sub != kCapiResp) return;
  size_t at = 1;
  if (sub == kCapiConf) {
    text.add("    Info: %s\n", capiTextOf(kCapiInfo, params[1].word()));
    at = 2;
  }
  uint16_t selector = params[at].word();
  ByteView content = params[at + 1].bytes;
  text.add("    Facility selector: 0x%x %s\n", selector, capiTextOf(kSelector, selector));
  text.add("    Facility parameter (0x%lx): ", static_cast<unsigned long>(content.size));
  if (content.empty()) {
    text.addChar('\n');
    return;
  }
  if (selector == 3) {
    capiDecodeSupplementary(text, sub, content);
    return;
  }
  if (sub == kCapiResp) {
    printBytesLine(text, content);
    return;
  }
  switch (selector) {
    case 0:
      if (sub == kCapiInd)
        printDigits(text, "\n      Handset digits: ", content);
      else
        printBytesLine(text, content);
      return;
    case 1:
      if (sub == kCapiReq)
        printDtmfRequest(text, content);
      else if (sub == kCapiConf)
        printDtmfConfirmation(text, content);
      else
        printDigits(text, "\n      DTMF digits: ", content);
      return;
    case 2:
      if (sub == kCapiReq)
        printFunctionWord(text, content);
      else if (sub == kCapiConf)
        printV42Confirmation(text, content);
      else
        printBytesLine(text, content);
      return;
    case 4:
      if (sub == kCapiInd)
        printBytesLine(text, content);
      else
        capiDecodePowerWakeup(text, sub, content);
      return;
    case 5:
      capiDecodeLineInterconnect(text, sub, content);
      return;
    case 6:
    case 8:
      capiDecodeEchoCanceller(text, sub, content);
      return;
    default:
      printBytesLine(text, content);
      return;
  }
}
