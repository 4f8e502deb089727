// Printers of INFO, PORTABILITY and MANUFACTURER messages.
#include "decode/capi/capi_printers.h"
#include "decode/capi/capi_structs.h"
#include "decode/capi/capi_texts.h"

namespace {

// Bits 14-15 of an INFO_IND info number: what the element holds.
enum InfoKind : unsigned { kQ931Element = 0, kCharges = 1, kNetworkEvent = 2 };

void printInfoIndication(TextBuf& text, const CapiParam* p) {
  uint16_t number = p[1].word();
  unsigned kind = number >> 14;
  uint8_t low = number & 0xFF;
  text.add("    Info number: 0x%04x ", number);
  switch (kind) {
    case kQ931Element:
      text.addText("(Q.931 info element)\n");
      text.add("    Information type: 0x%x (%s)\n", low, capiTextOf(kCapiInfoElements, low));
      break;
    case kCharges:
      text.addText(low ? "(charges in national currency)\n" : "(charges in charging units)\n");
      break;
    case kNetworkEvent:
      text.addText("(Q.931 network event)\n");
      text.add("      Event: 0x%x (%s)\n", low, capiTextOf(kCapiNetworkEvents, low));
      break;
    default: break;
  }
  const ByteView& element = p[2].bytes;
  text.add("    Info element (0x%lx): ", static_cast<unsigned long>(element.size));
  if (!element.empty()) {
    // A charge element shorter than four bytes shows the bytes it has.
    if (kind == kCharges)
      text.add("%ld units", static_cast<long>(static_cast<int32_t>(element.le32(0))));
    else
      capiPrintHex(text, element);
  }
  text.addChar('\n');
}

}  // namespace

void capiPrintInfo(TextBuf& text, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq:
      capiPrintStructLine(text, "    Called Party Number", p[1].bytes, CapiShow::number0);
      text.addChar('\n');
      capiDecodeAdditionalInfo(text, p[2].bytes, false);
      break;
    case kCapiConf: capiPrintInfoLine(text, p[1].word()); break;
    case kCapiInd: printInfoIndication(text, p); break;
    default: break;
  }
}

void capiPrintPortability(TextBuf& text, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq:
      text.add("    Portability selector: %s\n", capiTextOf(kCapiPortability, p[1].word()));
      capiPrintStructLine(text, "    Call Identity", p[2].bytes, CapiShow::chars);
      text.addChar('\n');
      break;
    case kCapiConf: capiPrintInfoLine(text, p[1].word()); break;
    case kCapiInd: {
      uint16_t info = p[1].word();
      text.addText("    Info: ");
      if (info == 0)
        text.addText("accepted\n");
      else if ((info >> 8) == 0x34)
        text.add("0x%04x (%s)\n", info, capiCauseText(info));
      else
        text.add("0x%04x\n", info);
      text.add("    Portability selector: %s\n", capiTextOf(kCapiPortability, p[2].word()));
      break;
    }
    default: break;
  }
}

void capiPrintManufacturer(TextBuf& text, DecodeContext&, uint8_t, const CapiParam* p) {
  text.add("    Manu ID: 0x%08lx\n", static_cast<unsigned long>(p[1].dword()));
  capiPrintStructLine(text, "    Manufacturer specific", p[2].bytes, CapiShow::hex);
  text.addChar('\n');
}
