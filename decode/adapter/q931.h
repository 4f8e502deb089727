// Q.931 (and 1TR6, CORNET, DKZE) signalling messages and events.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/adapter/xlog.h"
#include "decode/decode_options.h"

// None of these ends its output with a newline; the xlog decoder does.
void q931DecodeSigMessage(TextBuf& text, const XlogCollection& c, const DecodeOptions& options);
void q931DecodeCallEvent(TextBuf& text, const XlogCollection& c, uint16_t eventWord, const DecodeOptions& options);
void q931DecodeSpidEvent(TextBuf& text, const XlogCollection& c, uint16_t eventWord);

// Q.931 cause text for a cause value 0..127 (values without a name show as
// their decimal number). Also used by the CAPI decoder.
const char* q931CauseText(unsigned cause);

// 1TR6 cause text for a cause value 0..127, in the same form.
const char* q931Cause1tr6Text(unsigned cause);

// The same texts, nullptr for a value without one.
const char* q931CauseName(unsigned cause);
const char* q931Cause1tr6Name(unsigned cause);

// The layer-3 decode of a collected message (21 blanks, protocol, call
// reference, message type, one line per information element).
void q931DecodeMessage(TextBuf& text, const XlogCollection& c, const DecodeOptions& options);
