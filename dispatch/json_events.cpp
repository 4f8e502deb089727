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

// Length of the run at the start of p that stands as it is in a string.
size_t plainRun(const uint8_t* p, size_t n) {
  size_t i = 0;
#ifdef __SSE2__
  // 16 bytes at a time: a signed compare below 0x20 also catches 0x80-0xFF.
  const __m128i space = _mm_set1_epi8(0x20), quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit = _mm_or_si128(_mm_cmplt_epi8(v, space),
                                     _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
    if (const int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(mask));
  }
#endif
  while (i < n && kByteClasses.of[p[i]] == 0) ++i;
  return i;
}

}  // namespace

// The quoted string composed straight into the writer's stream: one pass
// checks the UTF-8 and escapes, and runs that need neither are copied whole.
void jsonString(JsonWriter& w, const char* s, size_t n, std::string&) {
  static const char digits[] = "0123456789ABCDEF";
  const size_t room = 6 * n + 2;  // a control character takes six
  char* out = w.beginRaw(rapidjson::kStringType, room);
  size_t o = 0;
  out[o++] = '"';
  const auto* p = reinterpret_cast<const uint8_t*>(s);
  size_t i = 0;
  while (i < n) {
    const size_t run = i;
    i += plainRun(p + i, n - i);
    std::memcpy(out + o, s + run, i - run);
    o += i - run;
    if (i >= n) break;
    const uint8_t b = p[i];
    switch (kByteClasses.of[b]) {
      case 1:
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
        break;
      case 2:
        out[o++] = '\\';
        out[o++] = static_cast<char>(b);
        ++i;
        break;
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
  out[o++] = '"';
  w.endRaw(room, o);
}

void jsonName(JsonWriter& w, const char* name) {
  std::string unused;
  if (name) jsonString(w, name, std::strlen(name), unused);
  else w.Null();
}

void jsonTime(JsonWriter& w, const EventTime& t) {
  char text[kRfc3339Size];
  if (t.present && t.isFileTime && fileTimeToRfc3339(t.fileTime, text))
    w.String(text, kRfc3339Size - 1);
  else
    w.Null();
}

namespace {

void intField(JsonWriter& w, const char* key, const EventInt& v) {
  if (!v.present) return;
  w.name(key);
  w.Int64(v.value);
}

template <size_t N>
void textField(JsonWriter& w, const char* key, const EventString<N>& s, std::string& scratch) {
  if (!s.present) return;
  w.name(key);
  jsonString(w, s.bytes, s.len, scratch);
}

void nameField(JsonWriter& w, const char* key, const char* name) {
  if (!name) return;
  w.name(key);
  w.String(name);
}

constexpr const char* kComponentNames[] = {"invoke", "return_result", "return_error", "reject"};

void q931(JsonWriter& w, const Q931Event& q, std::string& scratch) {
  w.name("dir");
  jsonName(w, q.dir == Q931Dir::Rx ? "rx" : q.dir == Q931Dir::Tx ? "tx" : "unknown");
  w.name("pd");
  w.Uint(q.pd);
  w.name("cr");
  w.Uint(q.cr);
  w.name("cr_flag");
  w.Uint(q.crFlag ? 1 : 0);
  if (!q.noType) {  // a message cut before its type has neither
    w.name("msg_type");
    w.Uint(q.msgType);
    w.name("msg");
    jsonName(w, q.msg);
  }
  if (q.failedCall) {
    w.name("failed_call");
    w.Bool(true);
  }
  if (q.cut) {
    w.name("cut");
    w.Bool(true);
  }
  w.name("ies");
  w.StartArray();
  for (size_t k = 0; k < q.ieCount; ++k) {
    const Q931Ie& ie = q.ies[k];
    w.StartObject();
    w.name("id");
    w.Uint(ie.id);
    w.name("name");
    jsonName(w, ie.name);
    if (ie.truncated) {
      w.name("truncated");
      w.Bool(true);
    }
    for (size_t f = 0; f < ie.fieldCount; ++f) {
      const Q931IeField& field = ie.fields[f];
      w.name(field.key);
      if (field.isText) jsonString(w, q.fieldText(field), field.textLength, scratch);
      else w.Int64(field.number);
    }
    w.EndObject();
  }
  w.EndArray();
  if (q.iesCut) {
    w.name("ies_cut");
    w.Bool(true);
  }
  textField(w, "called", q.called, scratch);
  textField(w, "calling", q.calling, scratch);
  intField(w, "cause", q.cause);
  nameField(w, "cause_text", q.causeText);
  intField(w, "cause_location", q.causeLocation);
  if (q.componentCount) {
    w.name("facility");
    w.StartArray();
    for (size_t k = 0; k < q.componentCount; ++k) {
      const FacilityComponent& c = q.components[k];
      w.StartObject();
      w.name("component");
      jsonName(w, kComponentNames[static_cast<size_t>(c.component) & 3]);
      intField(w, "invoke_id", c.invokeId);
      intField(w, "op", c.op);
      nameField(w, "op_name", c.opName);
      intField(w, "error", c.error);
      textField(w, "currency", c.currency, scratch);
      intField(w, "amount", c.amount);
      intField(w, "multiplier", c.multiplier);
      intField(w, "units", c.units);
      w.EndObject();
    }
    w.EndArray();
  }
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

void wan(JsonWriter& w, const WanEvent& e, std::string& scratch) {
  w.name("keywords");
  w.StartArray();
  for (size_t k = 0; k < e.keywordCount; ++k) {
    const WanKeywordValue& v = e.keywords[k];
    w.StartObject();
    w.name("kind");
    jsonString(w, v.kind, v.kindLength, scratch);
    w.name("value");
    w.Uint(v.value);
    w.name("name");
    jsonString(w, v.name.bytes, v.name.len, scratch);
    w.EndObject();
  }
  w.EndArray();
  if (e.keywordsCut) {
    w.name("keywords_cut");
    w.Bool(true);
  }
}

void timeField(JsonWriter& w, const char* key, const EventTime& t) {
  w.name(key);
  jsonTime(w, t);
}

void intOrNull(JsonWriter& w, const char* key, const EventInt& v) {
  w.name(key);
  if (v.present) w.Int64(v.value);
  else w.Null();
}

template <size_t N>
void textOrNull(JsonWriter& w, const char* key, const EventString<N>& s, std::string& scratch) {
  w.name(key);
  if (s.present) jsonString(w, s.bytes, s.len, scratch);
  else w.Null();
}

void call(JsonWriter& w, const CallEvent& c, std::string& scratch) {
  w.name("driver");
  w.Uint(c.driver);
  w.name("cr");
  w.Uint(c.cr);
  w.name("cr_flag");
  w.Uint(c.crFlag ? 1 : 0);
  w.name("dir");
  w.String(c.dir == CallDir::In ? "in" : "out");
  textOrNull(w, "calling", c.calling, scratch);
  textOrNull(w, "called", c.called, scratch);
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
  textOrNull(w, "charge_currency", c.chargeCurrency, scratch);
  intOrNull(w, "charge_amount", c.chargeAmount);
  intOrNull(w, "charge_multiplier", c.chargeMultiplier);
  w.name("charge");
  jsonName(w, c.charge);
  w.name("state");
  jsonName(w, c.state);
}

constexpr const char* kTypeNames[] = {"q931", "capi", "ppp", "adapter", "wan", "call"};

}  // namespace

void jsonEvent(JsonWriter& w, const Event& e, std::string& scratch) {
  w.StartObject();
  w.name("type");
  jsonName(w, kTypeNames[static_cast<size_t>(e.type)]);
  switch (e.type) {
    case EventType::Q931: q931(w, e.q931(), scratch); break;
    case EventType::Capi: capi(w, e.capi()); break;
    case EventType::Ppp: ppp(w, e.ppp()); break;
    case EventType::Adapter:
      w.name("code");
      w.Uint(e.adapter().code);
      w.name("name");
      jsonName(w, e.adapter().name);
      break;
    case EventType::Wan: wan(w, e.wan(), scratch); break;
    case EventType::Call: call(w, e.call(), scratch); break;
  }
  w.EndObject();
}
