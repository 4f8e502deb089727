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

void wanExpandOids(TextBuf& text, const char* src) {
  size_t len = std::strlen(src);
  size_t start = 0;  // first character not yet composed
  size_t scan = 0;
  while (scan < len) {
    auto* o = static_cast<const char*>(std::memchr(src + scan, 'O', len - scan));
    if (!o) break;
    size_t at = static_cast<size_t>(o - src);
    // A text that ends before the fifteenth character holds no reference.
    if (len - at >= kReferenceLen && std::memcmp(o, kOidPrefix, kOidPrefixLen) == 0 &&
        o[kReferenceLen - 1] == '_') {
      safeTextAdd(text, ByteView(reinterpret_cast<const uint8_t*>(src) + start, at - start));
      uint32_t value = wanReadHex(o + kOidPrefixLen, kReferenceLen - 1 - kOidPrefixLen);
      WanNameText room;
      text.addText(oidName(value, room));
      start = scan = at + kReferenceLen;
    } else {
      scan = at + 1;
    }
  }
  safeTextAdd(text, ByteView(reinterpret_cast<const uint8_t*>(src) + start, len - start));
  text.addChar('\n');
}
