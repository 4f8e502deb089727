// Arbitrary bytes into the record loop twice, as text and as JSON lines,
// from the same decoder state. Every JSON line must parse (nlohmann-json) as
// an object with the record fields in their types, and the notes and text
// arrays of all objects, in order, must be the text's lines (made valid
// UTF-8, the pause marks "--" aside). The first byte selects -c (bit 0) and
// -q (bit 1), the rest is raw debug data.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <memory>

#include "base/utf8_safe.h"
#include "dispatch/interp.h"
#include "dispatch/json_export.h"
#include "dispatch/session.h"

namespace {

char g_textPath[] = "/tmp/marlog-json-fuzz-text.XXXXXX";
char g_jsonPath[] = "/tmp/marlog-json-fuzz-json.XXXXXX";

std::string readAll(const char* path) {
  std::string s;
  FILE* f = std::fopen(path, "rb");
  if (!f) std::abort();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < s.size()) {
    size_t end = s.find('\n', at);
    if (end == std::string::npos) end = s.size();
    lines.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

void check(bool ok) {
  if (!ok) std::abort();
}

bool isIntOrNull(const nlohmann::json& v) { return v.is_null() || v.is_number_integer(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  int t = mkstemp(g_textPath);
  int j = mkstemp(g_jsonPath);
  if (t < 0 || j < 0) std::abort();
  close(t);
  close(j);
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // nothing may reach it
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  RecordLoopOptions options;
  options.decode.compactBChannel = (data[0] & 1) != 0;
  options.decode.facilityDecoding = (data[0] & 2) != 0;

  // The text, from a fresh session.
  auto text = std::make_unique<Session>();
  text->out = std::fopen(g_textPath, "w");
  check(text->out != nullptr);
  std::vector<uint8_t> buf(data + 1, data + size);
  size_t left = buf.size();
  const RecordLoopStatus textStatus = recordLoop(*text, buf.data(), left, options);
  std::fclose(text->out);

  // The JSON lines from another fresh session, no text beside them.
  auto lines = std::make_unique<Session>();
  lines->out = stdout;
  check(jsonExportOpen(lines->json, g_jsonPath));
  options.json = &lines->json;
  options.text = false;
  std::vector<uint8_t> buf2(data + 1, data + size);
  size_t left2 = buf2.size();
  const RecordLoopStatus jsonStatus = recordLoop(*lines, buf2.data(), left2, options);
  check(jsonExportFinish(lines->json));
  check(left2 == left && jsonStatus.corrupt == textStatus.corrupt);

  std::string joined;
  for (const std::string& line : splitLines(readAll(g_jsonPath))) {
    const nlohmann::json o = nlohmann::json::parse(line, nullptr, false);
    check(!o.is_discarded() && o.is_object());
    check(o.at("seq").is_number_unsigned() && o.at("driver").is_number_unsigned());
    check(o.at("class").is_number_unsigned() && o.at("letter").is_string());
    check(isIntOrNull(o.at("proc")) && isIntOrNull(o.at("epoch_ms")) && isIntOrNull(o.at("uptime_ms")));
    check(o.at("ts").is_null() || (o.at("ts").is_string() && o.at("ts").get<std::string>().size() == 24));
    check(o.at("kind").is_string() && o.at("text").is_array() && o.at("events").is_array());
    for (const auto& e : o.at("events")) check(e.is_object() && e.at("type").is_string());
    if (o.contains("notes"))
      for (const auto& l : o.at("notes")) joined += l.get<std::string>() + "\n";
    for (const auto& l : o.at("text")) joined += l.get<std::string>() + "\n";
  }
  // The text's lines as the JSON carries them.
  std::string expected;
  for (const std::string& line : splitLines(readAll(g_textPath))) {
    if (line == "--") continue;
    std::string repaired(utf8RepairRoom(line.size()), '\0');
    repaired.resize(utf8Repair(line.data(), line.size(), repaired.data()));
    expected += repaired + "\n";
  }
  check(joined == expected);
  return 0;
}
