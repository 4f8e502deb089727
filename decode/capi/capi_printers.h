// Message printers of the CAPI commands, called with the subcommand byte and
// the parameter list checked against the command's format (field 0 is the
// addressing parameter). Each acts only on the subcommands it decodes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/capi/capi_params.h"
#include "decode/capi/capi_subcommand.h"

using CapiPrinter = void (*)(TextBuf& text, uint8_t subcommand, const CapiParam* params);

void capiPrintAlert(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintConnect(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectActive(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintDisconnect(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintListen(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintInfo(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintSelectBProtocol(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectB3(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintConnectB3Active(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintDisconnectB3(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintDataB3(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintResetB3(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintPortability(TextBuf& text, uint8_t subcommand, const CapiParam* params);
void capiPrintManufacturer(TextBuf& text, uint8_t subcommand, const CapiParam* params);
