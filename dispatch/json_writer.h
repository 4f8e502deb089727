// The JSON writer the JSON Lines output composes with (RapidJSON's Writer
// into a growing buffer), and the helpers shared by its files.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Runs of characters that need no escape are found 16 bytes at a time.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "decode/events.h"

using JsonBuffer = rapidjson::StringBuffer;

// RapidJSON's Writer, with its stream at hand for values composed whole:
// rawValue places a value's separator as the writer would and then copies
// the bytes in one block (the writer's own raw output goes byte by byte).
class JsonWriter : public rapidjson::Writer<JsonBuffer> {
 public:
  using Writer::Writer;
  JsonBuffer& stream() { return *os_; }
  // Room for up to n bytes of a value of this type; commit the bytes used.
  char* beginRaw(rapidjson::Type type, size_t n) {
    RawValue("", 0, type);
    return stream().Push(n);
  }
  void endRaw(size_t reserved, size_t used) { stream().Pop(reserved - used); }
  // A member name that needs no escape (the program's own constants).
  void name(const char* k, size_t n) {
    char* out = beginRaw(rapidjson::kStringType, n + 2);
    out[0] = '"';
    std::memcpy(out + 1, k, n);
    out[n + 1] = '"';
  }
  template <size_t N>
  void name(const char (&k)[N]) {
    name(k, N - 1);
  }
  void name(const char* k) { name(k, std::strlen(k)); }
};

// Writes bytes as a JSON string: valid UTF-8, stray bytes as "\xHH" text.
// scratch is reused room for the repaired copy.
void jsonString(JsonWriter& w, const char* s, size_t n, std::string& scratch);

// A constant name, or null when there is none.
void jsonName(JsonWriter& w, const char* name);

// RFC 3339 UTC of a file time, null for a millisecond-counter time or none.
void jsonTime(JsonWriter& w, const EventTime& t);

// One decoded event as an object with its "type".
void jsonEvent(JsonWriter& w, const Event& e, std::string& scratch);
