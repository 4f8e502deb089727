// Tables and element printer shared by the Q.931 decoder's files.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/decode_options.h"
#include "base/byteview.h"
#include "base/textbuf.h"

// Protocol label (7 characters) for a protocol discriminator, or nullptr.
const char* q931ProtocolLabel(uint8_t pd);
const char* q931MessageTypeName(uint8_t type);
// Element name by key (codeset * 256 + identifier), or nullptr.
const char* q931ElementName(unsigned key);
// Call state and timer names for states 0..25 (empty when unnamed); nullptr
// above 25.
const char* q931CallStateName(unsigned state);
const char* q931TimerName(unsigned state);

struct Q931Event;
struct Q931Ie;

// Contents of one element: `element` starts at its length byte. With an
// event, facility components decoded go into it too.
void q931DecodeIe(TextBuf& text, uint8_t pd, unsigned key, const ByteView& element, const DecodeOptions& options,
                  Q931Event* event = nullptr);

// What the event keeps of an element's content: cause and party numbers at
// the message's top level.
void q931NoteElement(Q931Event& event, Q931Ie& ie, uint8_t pd, unsigned key, const ByteView& content);

// The layer-3 decode; failedCall marks a message that a failed-call event
// carries (it was not sent or received as such).
struct XlogCollection;
void q931DecodeMessageAs(TextBuf& text, const XlogCollection& c, const DecodeOptions& options, bool failedCall);


// Collected bytes of a collection, cut at its length.
struct XlogCollection;
ByteView q931CollectedBytes(const XlogCollection& c);
