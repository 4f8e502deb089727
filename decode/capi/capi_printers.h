// Message printers of the CAPI commands, called with the subcommand byte and
// the parameter list checked against the command's format (field 0 is the
// addressing parameter). Each acts only on the subcommands it decodes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/capi/capi_params.h"
#include "decode/decode_context.h"
#include "decode/capi/capi_subcommand.h"

using CapiPrinter = void (*)(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);

void capiPrintAlert(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnect(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectActive(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintDisconnect(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintListen(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintInfo(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintSelectBProtocol(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectB3Active(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintDisconnectB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintDataB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintResetB3(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintPortability(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintManufacturer(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
