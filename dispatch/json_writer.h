// The JSON writer the JSON Lines output composes with, and the helpers
// shared by its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <rapidjson/internal/itoa.h>
#include <rapidjson/stringbuffer.h>

#include "decode/events.h"

using JsonBuffer = rapidjson::StringBuffer;

// Copies n bytes: names and keys are short, and a library call for each
// would cost more than the copy. Overlapping fixed-size moves cover 4 to 32.
__attribute__((always_inline)) inline void copyShort(char* d, const char* s, size_t n) {
  uint64_t a, b;
  if (n >= 16 && n <= 32) {
    uint64_t c, e;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + 8, 8);
    std::memcpy(&c, s + n - 16, 8);
    std::memcpy(&e, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + 8, &b, 8);
    std::memcpy(d + n - 16, &c, 8);
    std::memcpy(d + n - 8, &e, 8);
  } else if (n >= 8 && n < 16) {
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t x, y;
    std::memcpy(&x, s, 4);
    std::memcpy(&y, s + n - 4, 4);
    std::memcpy(d, &x, 4);
    std::memcpy(d + n - 4, &y, 4);
  } else if (n < 4) {
    for (size_t k = 0; k < n; ++k) d[k] = s[k];
  } else {
    std::memcpy(d, s, n);
  }
}

// The composer of the JSON lines: values go straight into a RapidJSON
// buffer, with RapidJSON's number conversions. RapidJSON's own Writer keeps
// a level stack and checks the stream's room for every byte; the objects
// here are composed in one known order, so the writer keeps only whether a
// separator is due at each depth, and a member's name is written with its
// quotes and colon in one block. Strings from trace bytes go through
// jsonString, which escapes them; name() and raw() take the program's
// own constants, which need no escape.
class JsonWriter {
 public:
  explicit JsonWriter(JsonBuffer& os) : os_(&os) {}
  // Starts a new top-level value in os.
  void Reset(JsonBuffer& os) {
    os_ = &os;
    depth_ = 0;
    first_[0] = true;
    afterName_ = false;
  }
  JsonBuffer& stream() { return *os_; }

  void StartObject() { open('{'); }
  void EndObject() { close('}'); }
  void StartArray() { open('['); }
  void EndArray() { close(']'); }

  // A member name that needs no escape (the program's own constants).
  __attribute__((always_inline)) void name(const char* k, size_t n) {
    separate();
    char* out = os_->Push(n + 3);
    out[0] = '"';
    copyShort(out + 1, k, n);
    out[n + 1] = '"';
    out[n + 2] = ':';
    afterName_ = true;
  }
  template <size_t N>
  void name(const char (&k)[N]) {
    name(k, N - 1);
  }

  void Null() { raw("null", 4); }
  void Bool(bool b) { b ? raw("true", 4) : raw("false", 5); }
  void Uint(unsigned v) {
    if (v < 10) {  // most values of an element are small
      *beginRaw(1) = static_cast<char>('0' + v);
      return;
    }
    char* out = beginRaw(10);
    endRaw(10, static_cast<size_t>(rapidjson::internal::u32toa(v, out) - out));
  }
  void Int(int v) {
    char* out = beginRaw(11);
    endRaw(11, static_cast<size_t>(rapidjson::internal::i32toa(v, out) - out));
  }
  void Int64(int64_t v) {
    if (v >= 0 && v < 10) {
      *beginRaw(1) = static_cast<char>('0' + v);
      return;
    }
    char* out = beginRaw(20);
    endRaw(20, static_cast<size_t>(rapidjson::internal::i64toa(v, out) - out));
  }
  // A string of the program's own that needs no escape (a time stamp, a
  // fixed word).
  void String(const char* s, size_t n) {
    char* out = beginRaw(n + 2);
    out[0] = '"';
    std::memcpy(out + 1, s, n);
    out[n + 1] = '"';
  }
  void String(const char* s) { String(s, std::strlen(s)); }

  // Room for up to n bytes of one value, after its separator; commit the
  // bytes used with endRaw.
  __attribute__((always_inline)) char* beginRaw(size_t n) {
    separate();
    return os_->Push(n);
  }
  void endRaw(size_t reserved, size_t used) { os_->Pop(reserved - used); }
  void raw(const char* s, size_t n) { std::memcpy(beginRaw(n), s, n); }
  // After a raw block that opened an object and wrote members into it: the
  // members that follow come with their commas, and EndObject closes it.
  void continueObject() {
    if (depth_ < kMaxDepth) ++depth_;
    first_[depth_] = false;
  }

  // The names written before (jsonName): a name seen once is known by its
  // address, which stays valid as names live in constant tables. A slot
  // holds one name, and a name that needs an escape gets none.
  struct NameSlot {
    const char* name = nullptr;
    size_t length = 0;
  };
  NameSlot& nameSlot(const char* name) {
    const auto a = reinterpret_cast<uintptr_t>(name);
    return names_[(a ^ (a >> 9)) % kNameSlots];
  }

 private:
  static constexpr int kMaxDepth = 15;  // records nest four deep
  __attribute__((always_inline)) void separate() {
    if (afterName_) {
      afterName_ = false;
      return;
    }
    if (!first_[depth_]) os_->Put(',');
    first_[depth_] = false;
  }
  void open(char c) {
    separate();
    os_->Put(c);
    if (depth_ < kMaxDepth) ++depth_;
    first_[depth_] = true;
  }
  void close(char c) {
    os_->Put(c);
    if (depth_ > 0) --depth_;
  }
  static constexpr size_t kNameSlots = 509;
  NameSlot names_[kNameSlots];
  JsonBuffer* os_;
  int depth_ = 0;
  bool afterName_ = false;
  bool first_[kMaxDepth + 1] = {true};
};

// Bytes an escape may store past what it writes (whole blocks at a time).
constexpr size_t kJsonEscapeSlack = 32;

// Escapes n bytes of s into out, which has room for jsonTextBound(n) bytes
// less the quotes; returns the bytes written.
size_t jsonEscape(char* out, const char* s, size_t n);

// The most bytes a string of n bytes takes, quotes and escapes included.
constexpr size_t jsonTextBound(size_t n) { return 6 * n + 2 + kJsonEscapeSlack; }

// A constant name's length, and whether it stands in a string as it is; a
// plain name is remembered by its address (names live in constant tables).
size_t jsonNameLengthFirst(JsonWriter& w, const char* name, bool& plain);
inline size_t jsonNameLength(JsonWriter& w, const char* name, bool& plain) {
  const JsonWriter::NameSlot& slot = w.nameSlot(name);
  if (slot.name == name) {
    plain = true;
    return slot.length;
  }
  return jsonNameLengthFirst(w, name, plain);
}

inline size_t jsonNameBound(JsonWriter& w, const char* name) {
  if (!name) return 4;
  bool plain;
  return jsonTextBound(jsonNameLength(w, name, plain));
}

// A value composed in one block reserved from the writer (beginRaw) through
// a local cursor: the block's bound is summed first, and nothing is checked
// or reloaded while the bytes are stored. Commas are the composer's.
struct JsonCursor {
  char* p;

  template <size_t N>
  void lit(const char (&s)[N]) {
    std::memcpy(p, s, N - 1);
    p += N - 1;
  }
  // A constant of the program's own that needs no escape.
  void raw(const char* s) {
    const size_t n = std::strlen(s);
    std::memcpy(p, s, n);
    p += n;
  }
  // "key":
  void key(const char* k, size_t n) {
    *p++ = '"';
    copyShort(p, k, n);
    p += n;
    *p++ = '"';
    *p++ = ':';
  }
  void uint(uint64_t v) {
    if (v < 10) *p++ = static_cast<char>('0' + v);
    else p = rapidjson::internal::u64toa(v, p);
  }
  void int64(int64_t v) {
    if (v >= 0) uint(static_cast<uint64_t>(v));
    else p = rapidjson::internal::i64toa(v, p);
  }
  void text(const char* s, size_t n) {
    *p++ = '"';
    p += jsonEscape(p, s, n);
    *p++ = '"';
  }
  void name(JsonWriter& w, const char* s) {
    if (!s) {
      lit("null");
      return;
    }
    bool plain;
    const size_t n = jsonNameLength(w, s, plain);
    if (!plain) {
      text(s, n);
      return;
    }
    *p++ = '"';
    copyShort(p, s, n);
    p += n;
    *p++ = '"';
  }
  // ,"key":value members of values that may be absent.
  void intMember(EventKey k, const EventInt& v) {
    if (!v.present) return;
    *p++ = ',';
    key(k.text, k.length);
    int64(v.value);
  }
  template <size_t N>
  void textMember(EventKey k, const EventString<N>& s) {
    if (!s.present) return;
    *p++ = ',';
    key(k.text, k.length);
    text(s.bytes, s.len);
  }
  void nameMember(JsonWriter& w, EventKey k, const char* s) {
    if (!s) return;
    *p++ = ',';
    key(k.text, k.length);
    name(w, s);
  }
};

// Writes bytes as a JSON string: valid UTF-8, stray bytes as "\xHH" text.
void jsonString(JsonWriter& w, const char* s, size_t n);

// The lines of a text as an array of JSON strings, each without its '\n'; a
// last piece without one is a line too, and an empty text no line.
void jsonLines(JsonWriter& w, const char* text, size_t n);

// A constant name (in static storage: a table's or a literal), or null when
// there is none.
void jsonName(JsonWriter& w, const char* name);

// RFC 3339 UTC of a file time, null for a millisecond-counter time or none.
void jsonTime(JsonWriter& w, const EventTime& t);

// One decoded event as an object with its "type".
void jsonEvent(JsonWriter& w, const Event& e);
