// The decoded fields of an information element as event fields (the JSON
// `ies` entries): the same readers as the --detail lines, numbers under
// fixed keys, texts (digits, display, diagnostics) in the message's pool.
#pragma once

#include <cstdint>

#include "base/byteview.h"
#include "decode/events.h"

// Adds the fields of one element (content: the bytes after its length byte)
// to ie. Only Q.931 (PD 0x08) elements with a field decode get fields;
// contents too short for them add "too_short": 1 and nothing else.
void q931AddIeFields(Q931Event& ev, Q931Ie& ie, uint8_t pd, unsigned key, const ByteView& content);
