// Decoded events as JSON objects. Fields whose value the message does not
// carry are left out; names from the constant tables are ASCII, texts from
// trace bytes go through jsonString.
#include "dispatch/json_writer.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "base/utc_time.h"
#include "base/utf8_safe.h"

namespace {

// What a byte becomes inside a JSON string: 0 stands as it is, 1 is a
// control character (\u00XX or its short form), 2 needs a backslash, 3
// may begin a multi-byte sequence.
constexpr struct ByteClasses {
  uint8_t of[256] = {};
  constexpr ByteClasses() {
    for (int b = 0; b < 0x20; ++b) of[b] = 1;
    of[static_cast<uint8_t>('"')] = 2;
    of[static_cast<uint8_t>('\\')] = 2;
    for (int b = 0x80; b < 0x100; ++b) of[b] = 3;
  }
} kByteClasses;

#ifdef __SSE2__
// The bytes of v that do not stand as they are, as a bit mask: a signed
// compare below 0x20 also catches 0x80-0xFF.
inline int escapeMask(__m128i v) {
  const __m128i hit =
      _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                   _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
  return _mm_movemask_epi8(hit);
}
#endif

constexpr size_t kEscapeSlack = kJsonEscapeSlack;

// Writes the escaped form of the byte (or UTF-8 sequence) at s[i] to out[o],
// advancing both. With splitLines a newline ends one string of an array and
// starts the next (`","`).
template <bool splitLines>
inline void escapeOne(char* out, size_t& o, const char* s, size_t& i, size_t n) {
  static const char digits[] = "0123456789ABCDEF";
  const uint8_t b = static_cast<uint8_t>(s[i]);
  switch (kByteClasses.of[b]) {
    case 1:
      if (splitLines && b == '\n') {
        std::memcpy(out + o, "\",\"", 3);
        o += 3;
        ++i;
        return;
      }
      out[o++] = '\\';
      switch (b) {
        case '\n': out[o++] = 'n'; break;
        case '\t': out[o++] = 't'; break;
        case '\r': out[o++] = 'r'; break;
        case '\b': out[o++] = 'b'; break;
        case '\f': out[o++] = 'f'; break;
        default:
          std::memcpy(out + o, "u00", 3);
          o += 3;
          out[o++] = digits[b >> 4];
          out[o++] = digits[b & 15];
      }
      ++i;
      return;
    case 2:
      out[o++] = '\\';
      out[o++] = static_cast<char>(b);
      ++i;
      return;
    default: {
      const size_t len = utf8ValidPrefix(s + i, utf8SequenceLength(b) <= n - i ? utf8SequenceLength(b) : n - i);
      if (len) {
        std::memcpy(out + o, s + i, len);
        o += len;
        i += len;
      } else {
        // A stray byte: the text "\xHH", its backslash escaped.
        std::memcpy(out + o, "\\\\x", 3);
        o += 3;
        out[o++] = digits[b >> 4];
        out[o++] = digits[b & 15];
        ++i;
      }
    }
  }
}

// Escapes n bytes of s into out and returns the bytes written; out has room
// for 6 * n + kEscapeSlack bytes. One pass checks the UTF-8 and escapes:
// each block of 16 bytes is stored whole and kept up to its first byte that
// needs either.
template <bool splitLines>
size_t escapeInto(char* out, const char* s, size_t n) {
  size_t o = 0;
  size_t i = 0;
#ifdef __SSE2__
  alignas(16) char tail[16];
  while (i < n) {
    const size_t left = n - i;
    if (left >= 32) {
      // Two blocks a step: lines are a few blocks long.
      const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), v0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 16), v1);
      const unsigned mask =
          static_cast<unsigned>(escapeMask(v0)) | (static_cast<unsigned>(escapeMask(v1)) << 16);
      if (!mask) {
        i += 32;
        o += 32;
        continue;
      }
      const size_t run = static_cast<size_t>(__builtin_ctz(mask));
      i += run;
      o += run;
      escapeOne<splitLines>(out, o, s, i, n);
      continue;
    }
    __m128i v;
    if (left >= 16) {
      v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    } else {
      // The last bytes, padded with a plain byte that no mask reports.
      std::memset(tail, 'a', sizeof tail);
      std::memcpy(tail, s + i, left);
      v = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), v);
    const int mask = escapeMask(v);
    if (!mask) {
      const size_t step = left < 16 ? left : 16;
      i += step;
      o += step;
      continue;
    }
    const size_t run = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += run;
    o += run;
    escapeOne<splitLines>(out, o, s, i, n);
  }
#else
  while (i < n) {
    if (kByteClasses.of[static_cast<uint8_t>(s[i])] == 0) out[o++] = s[i++];
    else escapeOne<splitLines>(out, o, s, i, n);
  }
#endif
  return o;
}

}  // namespace

// The quoted string composed straight into the writer's stream.
void jsonString(JsonWriter& w, const char* s, size_t n) {
  const size_t room = 6 * n + 2 + kEscapeSlack;  // a control character takes six
  char* out = w.beginRaw(room);
  out[0] = '"';
  size_t o = 1 + escapeInto<false>(out + 1, s, n);
  out[o++] = '"';
  w.endRaw(room, o);
}

// The whole text in one pass: each newline closes a string and opens the
// next, and the newline that ends the text closes the last.
void jsonLines(JsonWriter& w, const char* text, size_t n) {
  const size_t room = 6 * n + 4 + kEscapeSlack;
  char* out = w.beginRaw(room);
  size_t o = 0;
  out[o++] = '[';
  if (n) {
    out[o++] = '"';
    o += escapeInto<true>(out + o, text, n);
    if (text[n - 1] == '\n') o -= 2;  // the '","' of the last newline opened no string
    else out[o++] = '"';
  }
  out[o++] = ']';
  w.endRaw(room, o);
}

size_t jsonEscape(char* out, const char* s, size_t n) { return escapeInto<false>(out, s, n); }

size_t jsonNameLengthFirst(JsonWriter& w, const char* name, bool& plain) {
  JsonWriter::NameSlot& slot = w.nameSlot(name);
  const size_t n = std::strlen(name);
  plain = true;
  for (size_t k = 0; k < n && plain; ++k) plain = kByteClasses.of[static_cast<uint8_t>(name[k])] == 0;
  if (plain) {
    slot.name = name;
    slot.length = n;
  }
  return n;
}

// Names come from the program's tables and need no escape as a rule; one
// that would need an escape is escaped (JsonCursor::name).
void jsonName(JsonWriter& w, const char* name) {
  const size_t bound = jsonNameBound(w, name);
  char* const start = w.beginRaw(bound);
  JsonCursor c{start};
  c.name(w, name);
  w.endRaw(bound, static_cast<size_t>(c.p - start));
}

void jsonTime(JsonWriter& w, const EventTime& t) {
  char text[kRfc3339Size];
  if (t.present && t.isFileTime && fileTimeToRfc3339(t.fileTime, text))
    w.String(text, kRfc3339Size - 1);
  else
    w.Null();
}

namespace {

void intField(JsonWriter& w, EventKey key, const EventInt& v) {
  if (!v.present) return;
  w.name(key.text, key.length);
  w.Int64(v.value);
}

template <size_t N>
void textField(JsonWriter& w, EventKey key, const EventString<N>& s) {
  if (!s.present) return;
  w.name(key.text, key.length);
  jsonString(w, s.bytes, s.len);
}

void nameField(JsonWriter& w, EventKey key, const char* name) {
  if (!name) return;
  w.name(key.text, key.length);
  jsonName(w, name);
}

// ---------------------------------------------------------------- q931
// A message event is composed in one reserved block through a local cursor:
// its bound is summed first, and nothing is checked or reloaded while the
// bytes are stored. Messages come with every signalling record, and their
// elements make them the largest events.

constexpr const char* kComponentNames[] = {"invoke", "return_result", "return_error", "reject"};
constexpr size_t kMemberBound = 32 + 21;  // a member with an integer: ,"key": and its digits

size_t q931Bound(JsonWriter& w, const Q931Event& q) {
  size_t bound = 384 + kEscapeSlack + jsonNameBound(w, q.msg);
  for (size_t k = 0; k < q.ieCount; ++k) {
    const Q931Ie& ie = q.ies[k];
    bound += 64 + jsonNameBound(w, ie.name);
    for (size_t f = 0; f < ie.fieldCount; ++f) {
      const Q931IeField& field = ie.fields[f];
      bound += field.keyLength + 4u + (field.isText ? jsonTextBound(field.textLength) : 21u);
    }
  }
  bound += 2 * 16 + jsonTextBound(q.called.len) + jsonTextBound(q.calling.len);
  bound += 3 * kMemberBound + jsonNameBound(w, q.causeText);
  bound += 16;
  for (size_t k = 0; k < q.componentCount; ++k) {
    const FacilityComponent& c = q.components[k];
    bound += 48 + 7 * kMemberBound +
             jsonNameBound(w, c.opName) + jsonTextBound(c.currency.len);
  }
  return bound;
}

void q931Event(JsonWriter& w, const Q931Event& q) {
  const size_t bound = q931Bound(w, q);
  char* const start = w.beginRaw(bound);
  JsonCursor c{start};
  c.lit("{\"type\":\"q931\",\"dir\":");
  if (q.dir == Q931Dir::Rx) c.lit("\"rx\"");
  else if (q.dir == Q931Dir::Tx) c.lit("\"tx\"");
  else c.lit("\"unknown\"");
  c.lit(",\"pd\":");
  c.uint(q.pd);
  c.lit(",\"cr\":");
  c.uint(q.cr);
  c.lit(",\"cr_flag\":");
  c.uint(q.crFlag ? 1 : 0);
  if (!q.noType) {  // a message cut before its type has neither
    c.lit(",\"msg_type\":");
    c.uint(q.msgType);
    c.lit(",\"msg\":");
    c.name(w, q.msg);
  }
  if (q.failedCall) c.lit(",\"failed_call\":true");
  if (q.cut) c.lit(",\"cut\":true");
  c.lit(",\"ies\":[");
  for (size_t k = 0; k < q.ieCount; ++k) {
    const Q931Ie& ie = q.ies[k];
    if (k) *c.p++ = ',';
    c.lit("{\"id\":");
    c.uint(ie.id);
    c.lit(",\"name\":");
    c.name(w, ie.name);
    if (ie.truncated) c.lit(",\"truncated\":true");
    for (size_t f = 0; f < ie.fieldCount; ++f) {
      const Q931IeField& field = ie.fields[f];
      *c.p++ = ',';
      c.key(field.key, field.keyLength);
      if (field.isText) c.text(q.fieldText(field), field.textLength);
      else c.int64(field.number);
    }
    *c.p++ = '}';
  }
  *c.p++ = ']';
  if (q.iesCut) c.lit(",\"ies_cut\":true");
  c.textMember("called", q.called);
  c.textMember("calling", q.calling);
  c.intMember("cause", q.cause);
  c.nameMember(w, "cause_text", q.causeText);
  c.intMember("cause_location", q.causeLocation);
  if (q.componentCount) {
    c.lit(",\"facility\":[");
    for (size_t k = 0; k < q.componentCount; ++k) {
      const FacilityComponent& f = q.components[k];
      if (k) *c.p++ = ',';
      c.lit("{\"component\":\"");
      c.raw(kComponentNames[static_cast<size_t>(f.component) & 3]);
      *c.p++ = '"';
      c.intMember("invoke_id", f.invokeId);
      c.intMember("op", f.op);
      c.nameMember(w, "op_name", f.opName);
      c.intMember("error", f.error);
      c.textMember("currency", f.currency);
      c.intMember("amount", f.amount);
      c.intMember("multiplier", f.multiplier);
      c.intMember("units", f.units);
      *c.p++ = '}';
    }
    *c.p++ = ']';
  }
  *c.p++ = '}';
  w.endRaw(bound, static_cast<size_t>(c.p - start));
}

void capi(JsonWriter& w, const CapiEvent& c) {
  w.name("command");
  jsonName(w, c.command);
  w.name("subcommand");
  jsonName(w, c.subcommand);
  w.name("command_code");
  w.Uint(c.commandCode);
  w.name("subcommand_code");
  w.Uint(c.subcommandCode);
  intField(w, "app_id", c.appId);
  intField(w, "msg_num", c.msgNum);
  intField(w, "controller", c.controller);
  intField(w, "plci", c.plci);
  intField(w, "ncci", c.ncci);
  intField(w, "info", c.info);
  intField(w, "reason", c.reason);
}

void ppp(JsonWriter& w, const PppEvent& p) {
  w.name("protocol");
  w.Uint(p.protocol);
  w.name("protocol_name");
  jsonName(w, p.protocolName);
  intField(w, "code", p.code);
  nameField(w, "code_name", p.codeName);
  intField(w, "id", p.id);
  intField(w, "length", p.length);
  w.name("options");
  w.StartArray();
  for (size_t k = 0; k < p.optionCount; ++k) w.Uint(p.options[k]);
  w.EndArray();
}

void wan(JsonWriter& w, const WanEvent& e) {
  w.name("keywords");
  w.StartArray();
  for (size_t k = 0; k < e.keywordCount; ++k) {
    const WanKeywordValue& v = e.keywords[k];
    w.StartObject();
    w.name("kind");
    jsonString(w, v.kind, v.kindLength);
    w.name("value");
    w.Uint(v.value);
    w.name("name");
    jsonString(w, v.name.bytes, v.name.len);
    w.EndObject();
  }
  w.EndArray();
  if (e.keywordsCut) {
    w.name("keywords_cut");
    w.Bool(true);
  }
}

void timeField(JsonWriter& w, EventKey key, const EventTime& t) {
  w.name(key.text, key.length);
  jsonTime(w, t);
}

void intOrNull(JsonWriter& w, EventKey key, const EventInt& v) {
  w.name(key.text, key.length);
  if (v.present) w.Int64(v.value);
  else w.Null();
}

template <size_t N>
void textOrNull(JsonWriter& w, EventKey key, const EventString<N>& s) {
  w.name(key.text, key.length);
  if (s.present) jsonString(w, s.bytes, s.len);
  else w.Null();
}

void call(JsonWriter& w, const CallEvent& c) {
  w.name("driver");
  w.Uint(c.driver);
  w.name("cr");
  w.Uint(c.cr);
  w.name("cr_flag");
  w.Uint(c.crFlag ? 1 : 0);
  w.name("dir");
  w.String(c.dir == CallDir::In ? "in" : "out");
  textOrNull(w, "calling", c.calling);
  textOrNull(w, "called", c.called);
  w.name("bearer");
  jsonName(w, c.bearer);
  intOrNull(w, "channel", c.channel);
  timeField(w, "setup_ts", c.setupTs);
  timeField(w, "alert_ts", c.alertTs);
  timeField(w, "connect_ts", c.connectTs);
  timeField(w, "end_ts", c.endTs);
  intOrNull(w, "duration_ms", c.durationMs);
  w.name("cleared_by");
  if (c.clearedBy == CallClearedBy::None) w.Null();
  else w.String(c.clearedBy == CallClearedBy::Local ? "local" : "remote");
  intOrNull(w, "cause", c.cause);
  w.name("cause_text");
  jsonName(w, c.causeText);
  intOrNull(w, "cause_location", c.causeLocation);
  intOrNull(w, "charge_units", c.chargeUnits);
  textOrNull(w, "charge_currency", c.chargeCurrency);
  intOrNull(w, "charge_amount", c.chargeAmount);
  intOrNull(w, "charge_multiplier", c.chargeMultiplier);
  w.name("charge");
  jsonName(w, c.charge);
  w.name("state");
  jsonName(w, c.state);
}

constexpr const char* kTypeNames[] = {"q931", "capi", "ppp", "adapter", "wan", "call"};

}  // namespace

void jsonEvent(JsonWriter& w, const Event& e) {
  if (e.type == EventType::Q931) {
    q931Event(w, e.q931());
    return;
  }
  if (e.type == EventType::Adapter) {  // one with every adapter record: a block too
    const size_t bound = 48 + jsonNameBound(w, e.adapter().name);
    char* const start = w.beginRaw(bound);
    JsonCursor c{start};
    c.lit("{\"type\":\"adapter\",\"code\":");
    c.uint(e.adapter().code);
    c.lit(",\"name\":");
    c.name(w, e.adapter().name);
    *c.p++ = '}';
    w.endRaw(bound, static_cast<size_t>(c.p - start));
    return;
  }
  w.StartObject();
  w.name("type");
  jsonName(w, kTypeNames[static_cast<size_t>(e.type)]);
  switch (e.type) {
    case EventType::Q931: break;     // above
    case EventType::Capi: capi(w, e.capi()); break;
    case EventType::Ppp: ppp(w, e.ppp()); break;
    case EventType::Adapter: break;  // above
    case EventType::Wan: wan(w, e.wan()); break;
    case EventType::Call: call(w, e.call()); break;
  }
  w.EndObject();
}
