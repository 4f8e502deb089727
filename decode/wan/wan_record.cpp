// The WAN-miniport record decoder: keyword expansion, then the OID pass.
//
// Names are longer than the keywords they replace, so the expanded text is
// larger than the payload. Its storage is fixed and sized for the worst case:
// a keyword with a known prefix is at least 8 characters with its backquotes
// and no name is longer than 47, so a full payload grows at most 6-fold; the
// text would be cut off safely, never overrun, should that ever change. The
// OID pass composes into a text that spills to the stream when it outgrows
// its storage, so the final line is never cut.
#include <cstring>

#include "decode/events.h"
#include "decode/wan/wan.h"
#include "decode/wan/wan_names.h"
#include "base/textbuf.h"

namespace {

// A constant-text name function in the table's form; it needs no room.
template <const char* (*Name)(uint32_t)>
const char* constantName(uint32_t value, WanNameText&) {
  return Name(value);
}

}  // namespace

const WanKeyword wanKeywordTable[] = {
    {"OID_0x", 6, formatOidKeyword},
    {"AST_0x", 6, constantName<lineAddressStateName>},
    {"CST_0x", 6, constantName<lineCallStateName>},
    {"CIS_0x", 6, constantName<lineCallInfoStateName>},
    {"DST_0x", 6, constantName<lineDevStateName>},
    {"LDM_0x", 6, constantName<lineDisconnectModeName>},
    {"LAF_0x", 6, constantName<lineAddrFeatureName>},
    {"LBM_0x", 6, constantName<lineBearerModeName>},
    {"LCF_0x", 6, constantName<lineCallFeatureName>},
    {"LCP_0x", 6, constantName<lineCallPrivilegeName>},  // call privilege, not PPP's LCP
    {"LMM_0x", 6, constantName<lineMediaModeName>},
    {"ISDN_EV_0x", 10, constantName<isdnEventName>},
    {"ISDN_CAUSE_0x", 13, constantName<isdnCauseName>},
    {nullptr, 0, nullptr},
};

namespace {

constexpr size_t kExpandedSize = 8 * kMaxPayload + 1;

// Appends the replacement of the keyword kw (n characters, backquotes
// excluded): the value's name for a known prefix, else the keyword itself.
void appendKeyword(TextBuf& text, const char* kw, size_t n, WanEvent* event) {
  for (const WanKeyword* row = wanKeywordTable; row->prefix; ++row) {
    if (n >= row->length && std::memcmp(kw, row->prefix, row->length) == 0) {
      const uint32_t value = wanReadHex(kw + row->length, n - row->length);
      WanNameText room;
      const char* name = row->name(value, room);
      text.addText(name);
      // The kind is the prefix without its "_0x"; an object identifier's
      // name is looked up here, the text names it in its OID pass.
      if (event) {
        WanNameText oidRoom;
        event->add(row->prefix, row->length - 3, value,
                   row->name == formatOidKeyword ? oidName(value, oidRoom) : name);
      }
      return;
    }
  }
  text.addBytes(kw, n);
}

}  // namespace

void wanDecodeRecord(FILE* out, const DebugRecord& rec, EventSink* events) {
  WanEvent event;
  WanEvent* ev = events ? &event : nullptr;
  ByteView v = rec.view();
  // The payload need not end with a zero byte; one inside it ends the text.
  size_t n = v.strLen(0);
  const char* src = n ? reinterpret_cast<const char*>(v.data) : "";

  FixedText<kExpandedSize> expanded;
  size_t cur = 0;
  while (cur < n) {
    auto* open = static_cast<const char*>(std::memchr(src + cur, '`', n - cur));
    if (!open) break;
    size_t o = static_cast<size_t>(open - src);
    auto* close = static_cast<const char*>(std::memchr(src + o + 1, '`', n - o - 1));
    if (!close) break;  // a lone backquote stays, with all that follows it
    size_t c = static_cast<size_t>(close - src);
    expanded.addBytes(src + cur, o - cur);
    appendKeyword(expanded, src + o + 1, c - o - 1, ev);
    cur = c + 1;
  }
  expanded.addBytes(src + cur, n - cur);
  StreamText<2 * kExpandedSize> line(out);
  wanExpandOids(line, expanded.str());
  if (ev && ev->keywordCount) emitEvent(events, *ev);
}
