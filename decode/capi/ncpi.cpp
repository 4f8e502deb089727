// The NCPI structure, whose layout follows the B3 protocol remembered for
// its connection.
#include "decode/capi/capi_conn.h"
#include "decode/capi/capi_structs.h"
#include "base/safetext.h"

namespace {

constexpr NameEntry kFaxFormatRows[] = {
    {0, "SFF"},   {1, "Plain FAX format"}, {2, "PCX"},
    {3, "DCX"},   {4, "TIFF"},             {5, "ASCII"},
    {6, "Extended ANSI"}, {7, "Binary-File transfer"}, {8, "Native (JPEG/JBIG)"},
};
constexpr NameEntry kModemProtocolRows[] = {
    {0x1, "V.42/V.42bis"}, {0x2, "MNP4/MNP5"}, {0x4, "transparent mode"}, {0x10, "compression"}};
constexpr NameEntry kFaxOptionRows[] = {
    {0x1, "enable high resolution"},  {0x2, "faxpolling request/indication"},
    {0x4, "poll one more document"},  {0x400, "JPEG connection"},
    {0x800, "JBIG connection"},       {0x1000, "JBIG progr. used"},
    {0x2000, "MR compression used"},  {0x4000, "MMR compression used"},
    {0x8000, "not an ECM connection"},
};
const CapiValueTable kModemProtocol = capiTable16(kModemProtocolRows, "reserved");
const CapiValueTable kFaxOptions = capiTable16(kFaxOptionRows, "reserved");

unsigned long len(const ByteView& v) { return static_cast<unsigned long>(v.size); }

}  // namespace

const CapiValueTable kCapiFaxFormat = capiTable16(kFaxFormatRows, "unknown value");

void capiDecodeNcpi(TextBuf& text, DecodeContext& ctx, uint32_t addressing, ByteView content) {
  text.add("    NCPI (0x%lx): ", len(content));
  if (content.empty()) {
    text.addChar('\n');
    return;
  }
  unsigned b3 = capiConnB3Protocol(ctx.connections, addressing);
  CapiParam f[8];
  switch (b3) {
    case 2:
    case 3:
      if (!capiParseParams(content, "bbbr", f)) {
        text.addText("        --> wrong format! (expected bbbl)\n");
        break;
      }
      text.addText(f[0].byte() ? "\n      D-Bit: on\n" : "      D-Bit: off\n");
      text.add("      PVC group number: 0x%x\n", f[1].byte());
      text.add("      PVC number: 0x%x\n", f[2].byte());
      text.add("      Bytes following id field (0x%lx): ", len(f[3].bytes));
      capiPrintHex(text, f[3].bytes);
      text.addChar('\n');
      break;
    case 4:
    case 5:
      if (!capiParseParams(content, "wwwws", f)) {
        text.addText("        --> wrong format! (expected wwwws)\n");
        break;
      }
      text.add("\n        Rate: %d\n", f[0].word());
      if (b3 == 4) {
        text.add("        Resolution: 0x%x\n", f[1].word());
      } else {
        text.add("        Options: 0x%x ", f[1].word());
        capiPrintFlags16(text, kFaxOptions, f[1].word());
        text.addChar('\n');
      }
      text.add("        Format: 0x%x (%s)\n", f[2].word(), capiTextOf(kCapiFaxFormat, f[2].word()));
      text.add("        Pages: %d\n", f[3].word());
      text.add("        Receive ID (0x%lx): ", len(f[4].bytes));
      if (!f[4].bytes.empty()) {
        text.addChar('\'');
        safeTextAdd(text, f[4].bytes);
        text.addChar('\'');
      }
      text.addChar('\n');
      break;
    case 7:
      if (!capiParseParams(content, "ww", f)) {
        text.addText("        --> wrong format! (expected ww)\n");
        break;
      }
      text.add("\n        Rate: %d\n", f[0].word());
      text.add("        Protocol: 0x%x ", f[1].word());
      capiPrintFlags16(text, kModemProtocol, f[1].word());
      text.addChar('\n');
      break;
    default:
      capiPrintHex(text, content);
      text.addChar('\n');
      break;
  }
}
