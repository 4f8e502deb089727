// Printers of the call-control messages: ALERT, CONNECT, CONNECT_ACTIVE,
// DISCONNECT, LISTEN and SELECT_B_PROTOCOL.
#include "decode/capi/capi_conn.h"
#include "decode/capi/capi_printers.h"
#include "decode/capi/capi_structs.h"
#include "decode/capi/capi_texts.h"

void capiPrintAlert(TextBuf& text, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiReq) capiDecodeAdditionalInfo(text, p[1].bytes, false);
  else if (subcommand == kCapiConf) capiPrintInfoLine(text, p[1].word());
}

void capiPrintConnect(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  uint32_t addressing = p[0].dword();
  switch (subcommand) {
    case kCapiReq:
    case kCapiInd: {
      uint16_t cip = p[1].word();
      text.add("    CIP value: %d (%s)\n", cip, capiTextOf(kCapiCipValues, cip));
      capiPrintStructLine(text, "    Called Party Number", p[2].bytes, CapiShow::number0);
      capiPrintStructLine(text, "\n    Calling Party Number", p[3].bytes, CapiShow::number1);
      capiPrintStructLine(text, "\n    Called Party Subaddress", p[4].bytes, CapiShow::number0);
      capiPrintStructLine(text, "\n    Calling Party Subaddress", p[5].bytes, CapiShow::number0);
      text.addChar('\n');
      // The request carries the B protocol in front of BC; the indication has none.
      size_t f = 6;
      if (subcommand == kCapiReq)
        capiConnRememberB3(ctx.connections, addressing, capiDecodeBProtocol(text, p[f++].bytes, 0));
      capiPrintStructLine(text, "    BC", p[f].bytes, CapiShow::hex);
      capiPrintStructLine(text, "\n    LLC", p[f + 1].bytes, CapiShow::hex);
      capiPrintStructLine(text, "\n    HLC", p[f + 2].bytes, CapiShow::hex);
      text.addChar('\n');
      capiDecodeAdditionalInfo(text, p[f + 3].bytes, false);
      break;
    }
    case kCapiConf:
      capiPrintInfoLine(text, p[1].word());
      capiConnBind(ctx.connections, addressing);
      break;
    case kCapiResp:
      text.add("    Reject: %s\n", capiTextOf(kCapiReject, p[1].word()));
      capiConnRememberB3(ctx.connections, addressing, capiDecodeBProtocol(text, p[2].bytes, 0));
      capiPrintStructLine(text, "    Connected Number", p[3].bytes, CapiShow::number1);
      capiPrintStructLine(text, "\n    Connected Subaddress", p[4].bytes, CapiShow::number0);
      capiPrintStructLine(text, "\n    LLC", p[5].bytes, CapiShow::hex);
      text.addChar('\n');
      capiDecodeAdditionalInfo(text, p[6].bytes, false);
      break;
    default: break;
  }
}

void capiPrintConnectActive(TextBuf& text, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  if (subcommand != kCapiInd) return;
  capiPrintStructLine(text, "    Connected Number", p[1].bytes, CapiShow::number1);
  capiPrintStructLine(text, "\n    Connected Subaddress", p[2].bytes, CapiShow::number0);
  capiPrintStructLine(text, "\n    LLC", p[3].bytes, CapiShow::hex);
  text.addChar('\n');
}

void capiPrintDisconnect(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq: capiDecodeAdditionalInfo(text, p[1].bytes, false); break;
    case kCapiConf: capiPrintInfoLine(text, p[1].word()); break;
    case kCapiInd:
      text.add("    Reason: %s\n", capiPrintReason(p[1].word()));
      capiConnRelease(ctx.connections, p[0].dword());
      break;
    default: break;
  }
}

void capiPrintListen(TextBuf& text, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiConf) {
    capiPrintInfoLine(text, p[1].word());
    return;
  }
  if (subcommand != kCapiReq) return;
  uint32_t infoMask = p[1].dword(), cipMask = p[2].dword(), cipMask2 = p[3].dword();
  text.add("    Info mask: 0x%lx ", static_cast<unsigned long>(infoMask));
  capiPrintFlags32(text, kCapiInfoMask, infoMask);
  text.add("\n    CIP mask: 0x%lx ", static_cast<unsigned long>(cipMask));
  if (cipMask)
    capiPrintFlags32(text, kCapiCipMask, cipMask);
  else
    text.addText("(signalling of incoming calls disabled)");
  text.add("\n    CIP mask 2: 0x%lx ", static_cast<unsigned long>(cipMask2));
  capiPrintFlags32(text, kCapiCipMask2, cipMask2);
  capiPrintStructLine(text, "\n    Calling Party Number", p[4].bytes, CapiShow::number1);
  capiPrintStructLine(text, "\n    Calling Party Subaddress", p[5].bytes, CapiShow::number0);
  text.addChar('\n');
}

void capiPrintSelectBProtocol(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiReq)
    capiConnRememberB3(ctx.connections, p[0].dword(), capiDecodeBProtocol(text, p[1].bytes, 0));
  else if (subcommand == kCapiConf) capiPrintInfoLine(text, p[1].word());
}
