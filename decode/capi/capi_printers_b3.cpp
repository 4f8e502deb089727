// Printers of the B3 (data connection) messages: CONNECT_B3,
// CONNECT_B3_ACTIVE, CONNECT_B3_T90_ACTIVE, DISCONNECT_B3, DATA_B3, RESET_B3.
#include "decode/capi/capi_printers.h"
#include "decode/capi/capi_structs.h"
#include "decode/capi/capi_texts.h"

void capiPrintConnectB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq:
    case kCapiInd: capiDecodeNcpi(text, ctx, p[0].dword(), p[1].bytes); break;
    case kCapiConf: capiPrintInfoLine(text, p[1].word()); break;
    case kCapiResp:
      text.add("    Reject: %s\n", capiTextOf(kCapiReject, p[1].word()));
      capiDecodeNcpi(text, ctx, p[0].dword(), p[2].bytes);
      break;
    default: break;
  }
}

void capiPrintConnectB3Active(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiInd) capiDecodeNcpi(text, ctx, p[0].dword(), p[1].bytes);
}

void capiPrintDisconnectB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq: capiDecodeNcpi(text, ctx, p[0].dword(), p[1].bytes); break;
    case kCapiConf: capiPrintInfoLine(text, p[1].word()); break;
    case kCapiInd:
      text.add("    Reason_B3: %s\n", capiTextOf(kCapiReasonB3, p[1].word()));
      capiDecodeNcpi(text, ctx, p[0].dword(), p[2].bytes);
      break;
    default: break;
  }
}

void capiPrintDataB3(TextBuf& text, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq:
    case kCapiInd: {
      uint32_t data = p[1].dword();
      uint16_t flags = p[4].word();
      text.add("    Data: 0x%08lx\n", static_cast<unsigned long>(data));
      text.add("    Data length: %d\n", p[2].word());
      text.add("    Data handle: 0x%04x\n", p[3].word());
      text.add("    Flags: 0x%x ", flags);
      capiPrintFlags16(text, subcommand == kCapiReq ? kCapiDataB3ReqFlags : kCapiDataB3IndFlags, flags);
      text.addChar('\n');
      // A zero 32-bit pointer means the 64-bit pointer behind the flags is used.
      if (data == 0) {
        const ByteView& rest = p[5].bytes;
        if (rest.size >= 8)
          text.add("    Data64: 0x%08lx%08lx\n", static_cast<unsigned long>(rest.le32(4)),
                       static_cast<unsigned long>(rest.le32(0)));
        else
          text.addText("      --> wrong format! (expected ddwwwq)\n");
      }
      break;
    }
    case kCapiConf:
      text.add("    Data handle: 0x%04x\n", p[1].word());
      capiPrintInfoLine(text, p[2].word());
      break;
    case kCapiResp: text.add("    Data handle: 0x%04x\n", p[1].word()); break;
    default: break;
  }
}

void capiPrintResetB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiReq || subcommand == kCapiInd) capiDecodeNcpi(text, ctx, p[0].dword(), p[1].bytes);
  else if (subcommand == kCapiConf) capiPrintInfoLine(text, p[1].word());
}
