// Arbitrary bytes as collected signalling messages: each input is split at
// the byte pair 0xFF 0xFE into messages (message kind and layer-3 bytes, as
// a collection holds them). Each goes through the element field decode (the
// --detail lines and the event fields) and the call ledger, whose counts
// must account for every message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "decode/adapter/q931_ie_detail.h"
#include "decode/adapter/q931_ie_fields.h"
#include "decode/adapter/q931_summary.h"
#include "decode/facility/etsi_aoc.h"
#include "dispatch/call_ledger.h"
#include "base/textbuf.h"

static FILE* g_out = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_out = std::fopen("/dev/null", "w");
  if (!g_out) std::abort();
  return 0;
}

// Every element of the message through both field decodes.
static void decodeElements(ByteView m) {
  auto ev = std::make_unique<Q931Event>();
  const uint8_t pd = m.u8(0);
  for (size_t pos = 3 + m.u8(1); pos < m.size;) {
    const uint8_t id = m.u8(pos);
    if (id & 0x80) {
      ++pos;
      continue;
    }
    const size_t length = m.u8(pos + 1) + 2u;
    if (pos + length > m.size) break;
    const ByteView content = m.sub(pos + 2, length - 2);
    FixedText<4096> t;
    q931AddIeDetail(t, pd, id, content);
    if (Q931Ie* ie = ev->addIe(id, nullptr)) q931AddIeFields(*ev, *ie, pd, id, content);
    if (id == 0x1C) {
      AocCharge c;
      aocFindCharge(content, c);
      t.clear();
      aocAddFacilityDetail(t, content);
    }
    pos += length;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CallLedger ledger;
  uint64_t messages = 0;
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && !(i + 1 < size && data[i] == 0xFF && data[i + 1] == 0xFE)) continue;
    // A heap copy of exactly the message, so that ASan sees any read past it.
    const size_t n = i - start;
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(n ? n : 1));
    if (n) std::memcpy(copy, data + start, n);
    const ByteView collected(copy, n);
    Q931Summary s;
    if (q931Summarize(collected, s)) {
      ++messages;
      decodeElements(collected.sub(4));
      LedgerTime t;
      t.present = true;
      t.ms = static_cast<int64_t>(i);
      callLedgerMessage(ledger, g_out, static_cast<uint16_t>(n & 3), t, s);
    }
    std::free(copy);
    start = i + 2;
    ++i;
  }
  const LedgerCounts& k = ledger.counts;
  if (k.messages != messages) std::abort();
  if (k.answered + k.unanswered > k.callsIn + k.callsOut) std::abort();
  callLedgerFinish(ledger, g_out);
  return 0;
}
