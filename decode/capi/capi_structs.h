// Printers of the CAPI structures with an inner layout of their own: B
// protocol, NCPI, Additional Info, and the FACILITY message's facility
// parameter with its selector decoders. Each prints one structure from its
// content (the bytes behind the length prefix); the length shown is the
// view's size.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/capi/capi_params.h"
#include "decode/decode_context.h"

// Flags of capiDecodeBProtocol.
constexpr unsigned kCapiBpNested = 2;    // inside a supplementary-service parameter

// Returns the B3 protocol it shows (0 when none), for the connection table.
unsigned capiDecodeBProtocol(TextBuf& text, ByteView content, unsigned flags);
// The NCPI of a B3 message, decoded by the B3 protocol remembered for the
// connection in ctx.
void capiDecodeNcpi(TextBuf& text, DecodeContext& ctx, uint32_t addressing, ByteView content);
void capiDecodeAdditionalInfo(TextBuf& text, ByteView content, bool nested);
// Bytes a structure takes at the start of at (length prefix and content);
// the structure must have been checked to fit.
inline size_t capiStructSpan(ByteView at) {
  return at.u8(0) == 0xFF ? 3 + size_t(at.le16(1)) : 1 + size_t(at.u8(0));
}

// Fax format table, shared by the B3 configuration and the NCPI.
extern const CapiValueTable kCapiFaxFormat;

// "(...)" list of a modem B1 configuration's options word.
void capiPrintModemOptions(TextBuf& text, uint16_t options);

// The FACILITY message printer: params is the message's parameter list
// (REQ/IND/RESP "dws", CONF "dwws").
void capiDecodeFacility(TextBuf& text, DecodeContext& ctx, uint8_t subcommand, const CapiParam* params);

// Selector decoders: each gets the facility parameter's content (never empty)
// and prints everything behind the "Facility parameter" line, final newline
// included.
void capiDecodePowerWakeup(TextBuf& text, uint8_t subcommand, ByteView content);
void capiDecodeLineInterconnect(TextBuf& text, uint8_t subcommand, ByteView content);
void capiDecodeEchoCanceller(TextBuf& text, uint8_t subcommand, ByteView content);
void capiDecodeSupplementary(TextBuf& text, uint8_t subcommand, ByteView content);
