// The OID pass: names every "OID_0x%08X_" reference in a text, whether the
// keyword expansion produced it or the driver wrote it that way.
#include <cstring>

#include "decode/wan/wan.h"
#include "decode/wan/wan_names.h"
#include "base/safetext.h"

namespace {

constexpr char kOidPrefix[] = "OID_0x";
constexpr size_t kOidPrefixLen = 6;
constexpr size_t kReferenceLen = 15;  // prefix, eight digits, underscore

}  // namespace

static_assert(sizeof(WanNameText::text) > kReferenceLen, "room for a reference");

const char* formatOidKeyword(uint32_t value, WanNameText& room) {
  std::snprintf(room.text, sizeof room.text, "OID_0x%08lX_", static_cast<unsigned long>(value));
  return room.text;
}

void wanExpandOids(FILE* out, const char* text) {
  size_t len = std::strlen(text);
  size_t start = 0;  // first character not yet written
  size_t scan = 0;
  while (scan < len) {
    auto* o = static_cast<const char*>(std::memchr(text + scan, 'O', len - scan));
    if (!o) break;
    size_t at = static_cast<size_t>(o - text);
    // A text that ends before the fifteenth character holds no reference.
    if (len - at >= kReferenceLen && std::memcmp(o, kOidPrefix, kOidPrefixLen) == 0 &&
        o[kReferenceLen - 1] == '_') {
      safeTextWrite(out, text + start, at - start);
      uint32_t value = wanReadHex(o + kOidPrefixLen, kReferenceLen - 1 - kOidPrefixLen);
      WanNameText room;
      std::fputs(oidName(value, room), out);
      start = scan = at + kReferenceLen;
    } else {
      scan = at + 1;
    }
  }
  safeTextWrite(out, text + start, len - start);
  std::fputc('\n', out);
}
