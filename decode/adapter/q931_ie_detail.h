// Field decode of the common Q.931 information elements: one plain struct
// per element, filled from the element's contents, and the indented detail
// lines that --detail prints below the element's line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/byteview.h"

struct TextBuf;

// Every reader returns true when the contents hold the element's mandatory
// octets; on false the struct says nothing and the printer shows the
// element as too short.

struct Q931Bearer {
  uint8_t coding = 0;      // coding standard, 0..3
  uint8_t capability = 0;  // information transfer capability
  uint8_t mode = 0;        // transfer mode, 0..3
  uint8_t rate = 0;        // information transfer rate
  bool hasMultiplier = false;
  uint8_t multiplier = 0;  // rate multiplier (multirate only)
  bool hasLayer1 = false;
  uint8_t layer1 = 0;      // user information layer 1 protocol
};
bool q931ReadBearer(ByteView content, Q931Bearer& b);

struct Q931Channel {
  bool primary = false;      // interface type: primary rate (else basic)
  bool interfaceId = false;  // an interface identifier follows octet 3
  bool exclusive = false;
  bool dChannel = false;
  uint8_t selection = 0;     // information channel selection, 0..3
  // Primary rate, selection 1: the channel number(s) or slot map.
  bool hasChannels = false;
  bool isMap = false;
  uint8_t channelType = 0;
  uint8_t number = 0;        // first channel number
  ByteView map;              // slot map bytes, or every channel number octet
};
bool q931ReadChannel(ByteView content, Q931Channel& c);
// The B-channel the element names: 1, 2 on a basic interface, the first
// channel number on a primary one; 0 when it names none (any, no channel, a map).
unsigned q931ChannelNumber(const Q931Channel& c);

struct Q931Progress {
  uint8_t coding = 0;
  uint8_t location = 0;
  uint8_t description = 0;
};
bool q931ReadProgress(ByteView content, Q931Progress& p);

// Called, calling, connected, redirecting and redirection numbers.
struct Q931Number {
  uint8_t type = 0;  // type of number, 0..7
  uint8_t plan = 0;  // numbering plan, 0..15
  bool hasPresentation = false;
  uint8_t presentation = 0;
  uint8_t screening = 0;
  bool hasReason = false;
  uint8_t reason = 0;  // redirection reason
  ByteView digits;
};
bool q931ReadNumber(ByteView content, Q931Number& n);

struct Q931Cause {
  uint8_t coding = 0;
  uint8_t location = 0;
  bool hasRecommendation = false;
  uint8_t recommendation = 0;
  uint8_t value = 0;
  ByteView diagnostics;
};
bool q931ReadCause(ByteView content, Q931Cause& c);

struct Q931DateTime {
  uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  bool hasSecond = false;
  uint8_t second = 0;
  bool valid = false;  // every field inside its calendar range
};
bool q931ReadDateTime(ByteView content, Q931DateTime& d);

struct Q931Hlc {
  uint8_t coding = 0;
  uint8_t interpretation = 0;
  uint8_t presentation = 0;
  uint8_t characteristics = 0;
  bool hasExtended = false;
  uint8_t extended = 0;
};
bool q931ReadHlc(ByteView content, Q931Hlc& h);

// One-octet value elements: the value with its top bit(s) taken away.
struct Q931CallState {
  uint8_t coding = 0;
  uint8_t state = 0;
};
bool q931ReadCallState(ByteView content, Q931CallState& s);
bool q931ReadNotification(ByteView content, uint8_t& description);
bool q931ReadSignal(ByteView content, uint8_t& signal);
bool q931ReadRestart(ByteView content, uint8_t& restartClass);

struct Q931UserUser {
  uint8_t protocol = 0;
  size_t length = 0;  // bytes of user information after the discriminator
};
bool q931ReadUserUser(ByteView content, Q931UserUser& u);

// Names shared with the call ledger.
const char* q931CapabilityName(uint8_t capability);  // nullptr when unknown
const char* q931LocationName(uint8_t location);      // nullptr when unknown

// Whether the element of this key (codeset * 256 + identifier) has detail
// lines.
bool q931HasDetail(unsigned key);

// Appends the detail lines of one element (each a newline and its indent)
// to text; content is the element's bytes after its length byte. Only
// Q.931 (PD 0x08) messages are decoded field by field.
void q931AddIeDetail(TextBuf& text, uint8_t pd, unsigned key, ByteView content);
