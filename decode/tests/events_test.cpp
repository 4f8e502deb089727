#include "decode/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixed rooms of an event fill up without writing past them, and say so.
TEST(Events, RoomsFillAndSayWhenCut) {
  static Q931Event ev;  // large; kept off the test's stack
  ev = Q931Event{};
  for (size_t k = 0; k < kQ931MaxIes; ++k) ASSERT_NE(ev.addIe(0x70, "Called Party Number"), nullptr);
  EXPECT_EQ(ev.addIe(0x6C, nullptr), nullptr);
  EXPECT_TRUE(ev.iesCut);
  EXPECT_EQ(ev.ieCount, kQ931MaxIes);

  Q931Ie& ie = ev.ies[0];
  for (size_t k = 0; k < kQ931MaxIeFields; ++k) ASSERT_TRUE(ev.addNumber(ie, "n", int64_t(k)));
  EXPECT_FALSE(ev.addNumber(ie, "n", 99));
  EXPECT_FALSE(ev.addText(ie, "t", "x", 1));
  EXPECT_TRUE(ie.fieldsCut);

  // Texts share the message's pool; the one that does not fit is cut at the
  // pool's end and flagged, later ones are empty and flagged.
  const std::string big(kQ931TextPool - 10, 'a');
  ASSERT_TRUE(ev.addText(ev.ies[1], "display", big.data(), big.size()));
  ASSERT_TRUE(ev.addText(ev.ies[1], "digits", "0123456789012", 13));
  ASSERT_TRUE(ev.addText(ev.ies[1], "more", "z", 1));
  const Q931IeField& cut = ev.ies[1].fields[1];
  EXPECT_EQ(std::string(ev.fieldText(cut), cut.textLength), "0123456789");
  EXPECT_TRUE(cut.textCut);
  EXPECT_EQ(ev.ies[1].fields[2].textLength, 0);
  EXPECT_TRUE(ev.ies[1].fields[2].textCut);
  EXPECT_FALSE(ev.ies[1].fields[0].textCut);

  for (size_t k = 0; k < kQ931MaxComponents; ++k)
    ASSERT_NE(ev.addComponent(FacilityComponentKind::Invoke), nullptr);
  EXPECT_EQ(ev.addComponent(FacilityComponentKind::Reject), nullptr);
  EXPECT_TRUE(ev.componentsCut);

  EventString<4> s;
  s.set("123456");
  EXPECT_EQ(std::string(s.bytes, s.len), "1234");
  EXPECT_TRUE(s.cut);
}

// Events reach the sink with the origin of the record being decoded; a null
// sink takes nothing.
TEST(Events, SinkGetsTypedEventWithOrigin) {
  struct Seen {
    std::vector<EventType> types;
    std::vector<uint32_t> seqs;
    uint16_t code = 0;
  } seen;
  EventSink sink;
  sink.self = &seen;
  sink.event = [](void* self, const Event& e) {
    auto* s = static_cast<Seen*>(self);
    s->types.push_back(e.type);
    s->seqs.push_back(e.origin.seq);
    if (e.type == EventType::Adapter) s->code = e.adapter().code;
  };
  sink.origin.seq = 41;
  AdapterEvent a;
  a.code = 21;
  emitEvent(&sink, a);
  sink.origin.seq = 42;
  PppEvent p;
  emitEvent(&sink, p);
  emitEvent(nullptr, p);
  EXPECT_EQ(seen.types, (std::vector<EventType>{EventType::Adapter, EventType::Ppp}));
  EXPECT_EQ(seen.seqs, (std::vector<uint32_t>{41, 42}));
  EXPECT_EQ(seen.code, 21);
}

}  // namespace
