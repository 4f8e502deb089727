// Message printers of the CAPI commands, called with the subcommand byte and
// the parameter list checked against the command's format (field 0 is the
// addressing parameter). Each acts only on the subcommands it decodes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/capi/capi_params.h"
#include "decode/decode_context.h"
#include "decode/capi/capi_subcommand.h"

using CapiPrinter = void (*)(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);

void capiPrintAlert(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnect(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectActive(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintDisconnect(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintListen(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintInfo(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintSelectBProtocol(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectB3(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectB3Active(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintDisconnectB3(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintDataB3(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintResetB3(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintPortability(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
void capiPrintManufacturer(FILE* out, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);
