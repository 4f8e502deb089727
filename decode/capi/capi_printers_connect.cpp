// Printers of the call-control messages: ALERT, CONNECT, CONNECT_ACTIVE,
// DISCONNECT, LISTEN and SELECT_B_PROTOCOL.
#include "decode/capi/capi_conn.h"
#include "decode/capi/capi_printers.h"
#include "decode/capi/capi_structs.h"
#include "decode/capi/capi_texts.h"

void capiPrintAlert(FILE* out, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiReq) capiDecodeAdditionalInfo(out, p[1].bytes, false);
  else if (subcommand == kCapiConf) capiPrintInfoLine(out, p[1].word());
}

void capiPrintConnect(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  uint32_t addressing = p[0].dword();
  switch (subcommand) {
    case kCapiReq:
    case kCapiInd: {
      uint16_t cip = p[1].word();
      std::fprintf(out, "    CIP value: %d (%s)\n", cip, capiTextOf(kCapiCipValues, cip));
      capiPrintStructLine(out, "    Called Party Number", p[2].bytes, CapiShow::number0);
      capiPrintStructLine(out, "\n    Calling Party Number", p[3].bytes, CapiShow::number1);
      capiPrintStructLine(out, "\n    Called Party Subaddress", p[4].bytes, CapiShow::number0);
      capiPrintStructLine(out, "\n    Calling Party Subaddress", p[5].bytes, CapiShow::number0);
      std::fputc('\n', out);
      // The request carries the B protocol in front of BC; the indication has none.
      size_t f = 6;
      if (subcommand == kCapiReq)
        capiConnRememberB3(ctx.connections, addressing, capiDecodeBProtocol(out, p[f++].bytes, 0));
      capiPrintStructLine(out, "    BC", p[f].bytes, CapiShow::hex);
      capiPrintStructLine(out, "\n    LLC", p[f + 1].bytes, CapiShow::hex);
      capiPrintStructLine(out, "\n    HLC", p[f + 2].bytes, CapiShow::hex);
      std::fputc('\n', out);
      capiDecodeAdditionalInfo(out, p[f + 3].bytes, false);
      break;
    }
    case kCapiConf:
      capiPrintInfoLine(out, p[1].word());
      capiConnBind(ctx.connections, addressing);
      break;
    case kCapiResp:
      std::fprintf(out, "    Reject: %s\n", capiTextOf(kCapiReject, p[1].word()));
      capiConnRememberB3(ctx.connections, addressing, capiDecodeBProtocol(out, p[2].bytes, 0));
      capiPrintStructLine(out, "    Connected Number", p[3].bytes, CapiShow::number1);
      capiPrintStructLine(out, "\n    Connected Subaddress", p[4].bytes, CapiShow::number0);
      capiPrintStructLine(out, "\n    LLC", p[5].bytes, CapiShow::hex);
      std::fputc('\n', out);
      capiDecodeAdditionalInfo(out, p[6].bytes, false);
      break;
    default: break;
  }
}

void capiPrintConnectActive(FILE* out, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  if (subcommand != kCapiInd) return;
  capiPrintStructLine(out, "    Connected Number", p[1].bytes, CapiShow::number1);
  capiPrintStructLine(out, "\n    Connected Subaddress", p[2].bytes, CapiShow::number0);
  capiPrintStructLine(out, "\n    LLC", p[3].bytes, CapiShow::hex);
  std::fputc('\n', out);
}

void capiPrintDisconnect(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  switch (subcommand) {
    case kCapiReq: capiDecodeAdditionalInfo(out, p[1].bytes, false); break;
    case kCapiConf: capiPrintInfoLine(out, p[1].word()); break;
    case kCapiInd:
      std::fprintf(out, "    Reason: %s\n", capiPrintReason(p[1].word()));
      capiConnRelease(ctx.connections, p[0].dword());
      break;
    default: break;
  }
}

void capiPrintListen(FILE* out, DecodeContext&, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiConf) {
    capiPrintInfoLine(out, p[1].word());
    return;
  }
  if (subcommand != kCapiReq) return;
  uint32_t infoMask = p[1].dword(), cipMask = p[2].dword(), cipMask2 = p[3].dword();
  std::fprintf(out, "    Info mask: 0x%lx ", static_cast<unsigned long>(infoMask));
  capiPrintFlags32(out, kCapiInfoMask, infoMask);
  std::fprintf(out, "\n    CIP mask: 0x%lx ", static_cast<unsigned long>(cipMask));
  if (cipMask)
    capiPrintFlags32(out, kCapiCipMask, cipMask);
  else
    std::fputs("(signalling of incoming calls disabled)", out);
  std::fprintf(out, "\n    CIP mask 2: 0x%lx ", static_cast<unsigned long>(cipMask2));
  capiPrintFlags32(out, kCapiCipMask2, cipMask2);
  capiPrintStructLine(out, "\n    Calling Party Number", p[4].bytes, CapiShow::number1);
  capiPrintStructLine(out, "\n    Calling Party Subaddress", p[5].bytes, CapiShow::number0);
  std::fputc('\n', out);
}

void capiPrintSelectBProtocol(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* p) {
  if (subcommand == kCapiReq)
    capiConnRememberB3(ctx.connections, p[0].dword(), capiDecodeBProtocol(out, p[1].bytes, 0));
  else if (subcommand == kCapiConf) capiPrintInfoLine(out, p[1].word());
}
