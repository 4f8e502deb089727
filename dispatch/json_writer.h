// The JSON writer the JSON Lines output composes with (RapidJSON's Writer
// into a growing buffer), and the helpers shared by its files.
#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "decode/events.h"

using JsonBuffer = rapidjson::StringBuffer;
using JsonWriter = rapidjson::Writer<JsonBuffer>;

// Writes bytes as a JSON string: valid UTF-8, stray bytes as "\xHH" text.
// scratch is reused room for the repaired copy.
void jsonString(JsonWriter& w, const char* s, size_t n, std::string& scratch);

// A constant name, or null when there is none.
inline void jsonName(JsonWriter& w, const char* name) {
  if (name) w.String(name);
  else w.Null();
}

// RFC 3339 UTC of a file time, null for a millisecond-counter time or none.
void jsonTime(JsonWriter& w, const EventTime& t);

// One decoded event as an object with its "type".
void jsonEvent(JsonWriter& w, const Event& e, std::string& scratch);
