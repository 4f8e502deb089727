// Power management wakeup parameters of the FACILITY message.
#include "decode/capi/capi_structs.h"
#include "decode/capi/capi_subcommand.h"

void capiDecodePowerWakeup(TextBuf& text, uint8_t sub, ByteView content) {
  CapiParam f[3];
  if (sub == kCapiConf) {
    if (capiParseParams(content, "w", f))
      text.add("\n      Accepted awake request parameters: %d\n", f[0].word());
    else
      text.addText("        --> wrong format! (expected w)\n");
    return;
  }
  if (sub != kCapiReq) return;
  if (!capiParseParams(content, "w", f)) {
    text.addText("        --> wrong format! (expected w)\n");
    return;
  }
  text.add("\n      Number of awake request parameters: %d\n", f[0].word());
  size_t off = 2;
  while (off < content.size) {
    ByteView rest = content.sub(off);
    if (!capiParseParams(rest, "sd", f)) {
      text.addText("        --> wrong format! (expected sd)\n");
      return;
    }
    text.add("        Called Party Number (0x%lx): ", static_cast<unsigned long>(f[0].bytes.size));
    if (!f[0].bytes.empty()) capiPrintNumber(text, f[0].bytes, 0);
    uint32_t mask = f[1].dword();
    text.add("\n        CIP mask: 0x%lx ", static_cast<unsigned long>(mask));
    if (mask) {
      capiPrintFlags32(text, kCapiCipMask, mask);
      text.addChar('\n');
    } else {
      text.addText("(signalling of incoming calls disabled)\n");
    }
    off += capiStructSpan(rest) + 4;
  }
}
