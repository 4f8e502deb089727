// Decoded events: what the decoders found in a record, as plain values for
// listeners other than the text (JSON lines, the call ledger).
//
// Every event is a fixed-size struct filled on the decoder's stack and handed
// to the sink at once; the sink copies what it keeps, so nothing here is
// allocated and no pointer into an event outlives the call. Names are
// pointers into the constant name tables (static lifetime) or nullptr when a
// value has no name; texts taken from trace bytes are copied into fixed
// arrays (EventString), cut at their room and flagged when cut.
//
// A decoder fills events only when its context carries a sink (a null sink
// means nobody listens, and the decoder does no extra work).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A constant key (a string literal) with its length, so that a writer need
// not measure it for every value.
struct EventKey {
  const char* text;
  uint8_t length;
  template <size_t N>
  constexpr EventKey(const char (&k)[N]) : text(k), length(static_cast<uint8_t>(N - 1)) {
    static_assert(N - 1 < 256, "a key is short");
  }
};

// An integer that may be absent (JSON null).
struct EventInt {
  int64_t value = 0;
  bool present = false;

  void set(int64_t v) {
    value = v;
    present = true;
  }
};

// Bytes copied from a trace (digits, display texts, currencies), cut at N
// bytes. The bytes are kept as they are; a writer escapes them for its form.
template <size_t N>
struct EventString {
  char bytes[N];
  uint16_t len = 0;
  bool present = false;
  bool cut = false;  // the source was longer than N bytes

  void set(const char* text, size_t n) {
    const size_t take = n < N ? n : N;
    if (take) std::memcpy(bytes, text, take);
    len = static_cast<uint16_t>(take);
    cut = n > N;
    present = true;
  }
  void set(const char* text) { set(text, std::strlen(text)); }
  void clear() {
    len = 0;
    present = false;
    cut = false;
  }
};

// A record's time stamp as the record carries it: a file time (100-ns
// intervals since 1601-01-01 UTC) or the millisecond counter.
struct EventTime {
  uint64_t fileTime = 0;
  uint32_t uptimeMs = 0;
  bool isFileTime = false;
  bool present = false;
};

// The record an event came from; set by the record loop in the sink before a
// record is decoded and copied into every event it emits.
struct EventOrigin {
  uint32_t seq = 0;
  uint16_t driver = 0;
  uint8_t driverClass = 0;
  int8_t proc = -1;  // -1: the record names no processor
  EventTime time;
};

enum class EventType : uint8_t { Q931, Capi, Ppp, Adapter, Wan, Call };

// ---------------------------------------------------------------- Q.931

constexpr size_t kEventDigits = 40;       // party numbers (digits only)
constexpr size_t kEventText = 96;         // cause and other short texts
constexpr size_t kQ931MaxIes = 32;        // elements per message
constexpr size_t kQ931MaxIeFields = 8;    // decoded fields per element
constexpr size_t kQ931TextPool = 1024;    // text of all decoded fields of a message
constexpr size_t kQ931MaxComponents = 8;  // facility components per message
constexpr size_t kEventCurrency = 16;

// One decoded field of an element: an integer or a text (kept in the
// message's text pool), under a constant key ("type_of_number", "digits"...).
// Left uninitialised until Q931Event::addNumber/addText fills it, so an event
// costs nothing for the room it does not use.
struct Q931IeField {
  const char* key;
  uint8_t keyLength;
  int64_t number;
  uint16_t textAt;
  uint16_t textLength;
  bool isText;
  bool textCut;  // the text did not fit the pool whole
};

struct Q931Ie {
  uint16_t id;         // codeset * 256 + identifier (the element's key)
  const char* name;    // element name, nullptr when unnamed
  bool truncated;      // the element ran past the message end
  bool fieldsCut;      // more decoded fields than kQ931MaxIeFields
  uint8_t fieldCount;
  Q931IeField fields[kQ931MaxIeFields];
};

enum class FacilityComponentKind : uint8_t { Invoke, ReturnResult, ReturnError, Reject };

struct FacilityComponent {
  FacilityComponentKind component = FacilityComponentKind::Invoke;
  EventInt invokeId;
  EventInt op;                   // local operation value
  const char* opName = nullptr;  // nullptr when unnamed
  EventInt error;                // return error: the error value
  // Charging operations, where decoded.
  EventString<kEventCurrency> currency;
  EventInt amount;
  EventInt multiplier;
  EventInt units;
};

enum class Q931Dir : uint8_t { Rx, Tx, Unknown };

struct Q931Event {
  Q931Dir dir = Q931Dir::Unknown;
  uint8_t pd = 0;
  uint32_t cr = 0;        // call reference value without its flag
  bool crFlag = false;    // bit 8 of the call reference's first byte
  uint8_t crLength = 0;
  uint8_t msgType = 0;
  const char* msg = nullptr;  // message name, nullptr when unnamed
  bool failedCall = false;    // carried by a failed-call event, not sent or received
  bool cut = false;           // the collection lost bytes: the message is shown as far as it goes
  bool noType = false;        // the message ends before its message type (msgType, msg unset)

  uint8_t ieCount = 0;
  bool iesCut = false;  // more elements than kQ931MaxIes
  Q931Ie ies[kQ931MaxIes];

  EventString<kEventDigits> called;
  EventString<kEventDigits> calling;
  EventInt cause;
  const char* causeText = nullptr;
  EventInt causeLocation;

  uint8_t componentCount = 0;
  bool componentsCut = false;
  FacilityComponent components[kQ931MaxComponents];

  uint16_t textUsed = 0;
  char textPool[kQ931TextPool];

  // The next free element, or nullptr (and iesCut set) when full.
  Q931Ie* addIe(uint16_t id, const char* name) {
    if (ieCount >= kQ931MaxIes) {
      iesCut = true;
      return nullptr;
    }
    Q931Ie& ie = ies[ieCount++];
    ie.id = id;
    ie.name = name;
    ie.truncated = false;
    ie.fieldsCut = false;
    ie.fieldCount = 0;
    return &ie;
  }

  // Decoded fields of an element; false (nothing added, fieldsCut set) when
  // the element's room is full. A text longer than the pool's rest is cut.
  bool addNumber(Q931Ie& ie, EventKey key, int64_t v) {
    Q931IeField* f = nextField(ie, key);
    if (!f) return false;
    f->number = v;
    return true;
  }
  bool addText(Q931Ie& ie, EventKey key, const char* text, size_t n) {
    Q931IeField* f = nextField(ie, key);
    if (!f) return false;
    const size_t room = kQ931TextPool - textUsed;
    const size_t take = n < room ? n : room;
    if (take) std::memcpy(textPool + textUsed, text, take);
    f->isText = true;
    f->textAt = textUsed;
    f->textLength = static_cast<uint16_t>(take);
    f->textCut = take < n;
    textUsed = static_cast<uint16_t>(textUsed + take);
    return true;
  }
  const char* fieldText(const Q931IeField& f) const { return textPool + f.textAt; }
  FacilityComponent* addComponent(FacilityComponentKind kind) {
    if (componentCount >= kQ931MaxComponents) {
      componentsCut = true;
      return nullptr;
    }
    FacilityComponent& c = components[componentCount++];
    c = FacilityComponent{};
    c.component = kind;
    return &c;
  }

 private:
  Q931IeField* nextField(Q931Ie& ie, EventKey key) {
    if (ie.fieldCount >= kQ931MaxIeFields) {
      ie.fieldsCut = true;
      return nullptr;
    }
    Q931IeField& f = ie.fields[ie.fieldCount++];
    f.key = key.text;
    f.keyLength = key.length;
    f.number = 0;
    f.isText = false;
    f.textAt = 0;
    f.textLength = 0;
    f.textCut = false;
    return &f;
  }
};

// ---------------------------------------------------------------- CAPI

struct CapiEvent {
  const char* command = nullptr;     // "CONNECT", nullptr when unknown
  const char* subcommand = nullptr;  // "REQ", "CONF", "IND", "RESP"
  uint8_t commandCode = 0;
  uint8_t subcommandCode = 0;
  EventInt appId;
  EventInt msgNum;
  EventInt controller;
  EventInt plci;
  EventInt ncci;
  EventInt info;
  EventInt reason;
};

// ---------------------------------------------------------------- PPP

constexpr size_t kPppMaxOptions = 32;

// One control packet (LCP, IPCP, CHAP...); a frame with nested packets gives
// one event per packet.
struct PppEvent {
  uint16_t protocol = 0;
  const char* protocolName = nullptr;
  EventInt code;
  const char* codeName = nullptr;
  EventInt id;
  EventInt length;
  uint8_t optionCount = 0;
  bool optionsCut = false;
  uint8_t options[kPppMaxOptions];

  void addOption(uint8_t type) {
    if (optionCount < kPppMaxOptions) options[optionCount++] = type;
    else optionsCut = true;
  }
};

// ---------------------------------------------------------------- adapter, WAN

// An adapter trace (xlog) entry.
struct AdapterEvent {
  uint16_t code = 0;
  const char* name = nullptr;
};

constexpr size_t kWanMaxKeywords = 16;
constexpr size_t kWanName = 48;  // the longest value name is 47 characters

// One backquoted keyword of a WAN-miniport text: its kind (the prefix
// without "_0x", e.g. "CST" for a TAPI call state), the value and its name.
struct WanKeywordValue {
  const char* kind;  // constant; kindLength characters
  uint8_t kindLength;
  uint32_t value;
  EventString<kWanName> name;
};

// A WAN-miniport event text: the keywords it carries, in order.
struct WanEvent {
  uint8_t keywordCount = 0;
  bool keywordsCut = false;
  WanKeywordValue keywords[kWanMaxKeywords];

  void add(const char* kind, size_t kindLength, uint32_t value, const char* name) {
    if (keywordCount >= kWanMaxKeywords) {
      keywordsCut = true;
      return;
    }
    WanKeywordValue& k = keywords[keywordCount++];
    k.kind = kind;
    k.kindLength = static_cast<uint8_t>(kindLength);
    k.value = value;
    k.name.set(name);
  }
};

// ---------------------------------------------------------------- calls

enum class CallDir : uint8_t { In, Out };
enum class CallClearedBy : uint8_t { None, Local, Remote };

// A call of the ledger, written when it ends (or open at the end of a run).
struct CallEvent {
  uint16_t driver = 0;
  uint32_t cr = 0;
  bool crFlag = false;
  CallDir dir = CallDir::In;
  EventString<kEventDigits> calling;
  EventString<kEventDigits> called;
  const char* bearer = nullptr;
  EventInt channel;
  EventTime setupTs;
  EventTime alertTs;
  EventTime connectTs;
  EventTime endTs;
  EventInt durationMs;
  CallClearedBy clearedBy = CallClearedBy::None;
  EventInt cause;
  const char* causeText = nullptr;
  EventInt causeLocation;
  EventInt chargeUnits;
  EventString<kEventCurrency> chargeCurrency;
  const char* charge = nullptr;  // "units", "currency", "free", "not_available"; nullptr: none came
  EventInt chargeAmount;  // the amount as sent, in units of the multiplier
  EventInt chargeMultiplier;  // index 0 to 6 of 1/1000 to 1000
  const char* state = "ended";
};

// ---------------------------------------------------------------- sink

// One event as the sink sees it: its type, the record it came from and a
// pointer to the typed value (valid during the call only).
struct Event {
  EventType type = EventType::Adapter;
  EventOrigin origin;
  const void* value = nullptr;

  const Q931Event& q931() const { return *static_cast<const Q931Event*>(value); }
  const CapiEvent& capi() const { return *static_cast<const CapiEvent*>(value); }
  const PppEvent& ppp() const { return *static_cast<const PppEvent*>(value); }
  const AdapterEvent& adapter() const { return *static_cast<const AdapterEvent*>(value); }
  const WanEvent& wan() const { return *static_cast<const WanEvent*>(value); }
  const CallEvent& call() const { return *static_cast<const CallEvent*>(value); }
};

// Whoever listens to the decoded events. The decode context carries a pointer
// to one; null means nobody listens.
struct EventSink {
  void (*event)(void* self, const Event& e) = nullptr;
  void* self = nullptr;
  EventOrigin origin;  // the record being decoded
};

// Hands one event to the sink (nothing when the sink is null).
template <typename T>
inline void emitEvent(EventSink* sink, EventType type, const T& value) {
  if (!sink || !sink->event) return;
  Event e;
  e.type = type;
  e.origin = sink->origin;
  e.value = &value;
  sink->event(sink->self, e);
}

inline void emitEvent(EventSink* sink, const Q931Event& v) { emitEvent(sink, EventType::Q931, v); }
inline void emitEvent(EventSink* sink, const CapiEvent& v) { emitEvent(sink, EventType::Capi, v); }
inline void emitEvent(EventSink* sink, const PppEvent& v) { emitEvent(sink, EventType::Ppp, v); }
inline void emitEvent(EventSink* sink, const AdapterEvent& v) { emitEvent(sink, EventType::Adapter, v); }
inline void emitEvent(EventSink* sink, const WanEvent& v) { emitEvent(sink, EventType::Wan, v); }
inline void emitEvent(EventSink* sink, const CallEvent& v) { emitEvent(sink, EventType::Call, v); }
