#include "decode/adapter/q931_ie_fields.h"

#include "decode/adapter/q931_ie_detail.h"

namespace {

void text(Q931Event& ev, Q931Ie& ie, EventKey key, ByteView bytes) {
  ev.addText(ie, key, reinterpret_cast<const char*>(bytes.data), bytes.filled < bytes.size ? bytes.filled : bytes.size);
}

// Hex text of diagnostics bytes ("0a1b"), composed in the pool's room.
void hexText(Q931Event& ev, Q931Ie& ie, EventKey key, ByteView bytes) {
  char hex[2 * 32];
  const size_t n = bytes.size < 32 ? bytes.size : 32;
  for (size_t i = 0; i < n; ++i) {
    hex[2 * i] = "0123456789abcdef"[bytes.u8(i) >> 4];
    hex[2 * i + 1] = "0123456789abcdef"[bytes.u8(i) & 15];
  }
  ev.addText(ie, key, hex, 2 * n);
  if (bytes.size > n && ie.fieldCount) ie.fields[ie.fieldCount - 1].textCut = true;
}

bool addFields(Q931Event& ev, Q931Ie& ie, unsigned key, ByteView content) {
  switch (key) {
    case 0x004: {
      Q931Bearer b;
      if (!q931ReadBearer(content, b)) return false;
      ev.addNumber(ie, "coding_standard", b.coding);
      ev.addNumber(ie, "transfer_capability", b.capability);
      ev.addNumber(ie, "transfer_mode", b.mode);
      ev.addNumber(ie, "transfer_rate", b.rate);
      if (b.hasMultiplier) ev.addNumber(ie, "rate_multiplier", b.multiplier);
      if (b.hasLayer1) ev.addNumber(ie, "layer1_protocol", b.layer1);
      return true;
    }
    case 0x018: {
      Q931Channel c;
      if (!q931ReadChannel(content, c)) return false;
      ev.addNumber(ie, "interface_type", c.primary ? 1 : 0);
      ev.addNumber(ie, "exclusive", c.exclusive ? 1 : 0);
      ev.addNumber(ie, "d_channel", c.dChannel ? 1 : 0);
      ev.addNumber(ie, "selection", c.selection);
      if (c.hasChannels && !c.isMap) ev.addNumber(ie, "channel", c.number);
      if (c.hasChannels && c.isMap) hexText(ev, ie, "channel_map", c.map);
      return true;
    }
    case 0x01E: {
      Q931Progress p;
      if (!q931ReadProgress(content, p)) return false;
      ev.addNumber(ie, "coding_standard", p.coding);
      ev.addNumber(ie, "location", p.location);
      ev.addNumber(ie, "description", p.description);
      return true;
    }
    case 0x04C:
    case 0x06C:
    case 0x070:
    case 0x074:
    case 0x076: {
      Q931Number n;
      if (!q931ReadNumber(content, n)) return false;
      ev.addNumber(ie, "type_of_number", n.type);
      ev.addNumber(ie, "numbering_plan", n.plan);
      if (n.hasPresentation && key != 0x070) {
        ev.addNumber(ie, "presentation", n.presentation);
        ev.addNumber(ie, "screening", n.screening);
      }
      if (n.hasReason && key == 0x074) ev.addNumber(ie, "redirection_reason", n.reason);
      text(ev, ie, "digits", n.digits);
      return true;
    }
    case 0x008: {
      Q931Cause c;
      if (!q931ReadCause(content, c)) return false;
      ev.addNumber(ie, "coding_standard", c.coding);
      ev.addNumber(ie, "location", c.location);
      if (c.hasRecommendation) ev.addNumber(ie, "recommendation", c.recommendation);
      ev.addNumber(ie, "value", c.value);
      if (!c.diagnostics.empty()) hexText(ev, ie, "diagnostics", c.diagnostics);
      return true;
    }
    case 0x028:
      text(ev, ie, "display", content);
      return true;
    case 0x029: {
      Q931DateTime d;
      if (!q931ReadDateTime(content, d)) return false;
      if (!d.valid) {
        hexText(ev, ie, "invalid", content);
        return true;
      }
      ev.addNumber(ie, "year", d.year);
      ev.addNumber(ie, "month", d.month);
      ev.addNumber(ie, "day", d.day);
      ev.addNumber(ie, "hour", d.hour);
      ev.addNumber(ie, "minute", d.minute);
      if (d.hasSecond) ev.addNumber(ie, "second", d.second);
      return true;
    }
    case 0x027: {
      uint8_t v = 0;
      if (!q931ReadNotification(content, v)) return false;
      ev.addNumber(ie, "notification", v);
      return true;
    }
    case 0x034: {
      uint8_t v = 0;
      if (!q931ReadSignal(content, v)) return false;
      ev.addNumber(ie, "signal", v);
      return true;
    }
    case 0x07D: {
      Q931Hlc h;
      if (!q931ReadHlc(content, h)) return false;
      ev.addNumber(ie, "coding_standard", h.coding);
      ev.addNumber(ie, "interpretation", h.interpretation);
      ev.addNumber(ie, "presentation", h.presentation);
      ev.addNumber(ie, "teleservice", h.characteristics);
      if (h.hasExtended) ev.addNumber(ie, "extended_teleservice", h.extended);
      return true;
    }
    case 0x014: {
      Q931CallState s;
      if (!q931ReadCallState(content, s)) return false;
      ev.addNumber(ie, "coding_standard", s.coding);
      ev.addNumber(ie, "call_state", s.state);
      return true;
    }
    case 0x079: {
      uint8_t v = 0;
      if (!q931ReadRestart(content, v)) return false;
      ev.addNumber(ie, "restart_class", v);
      return true;
    }
    case 0x07E: {
      Q931UserUser u;
      if (!q931ReadUserUser(content, u)) return false;
      ev.addNumber(ie, "protocol_discriminator", u.protocol);
      ev.addNumber(ie, "length", static_cast<int64_t>(u.length));
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

void q931AddIeFields(Q931Event& ev, Q931Ie& ie, uint8_t pd, unsigned key, const ByteView& content) {
  if (pd != 0x08 || !q931HasDetail(key)) return;
  const uint8_t before = ie.fieldCount;
  if (!addFields(ev, ie, key, content)) {
    ie.fieldCount = before;
    ev.addNumber(ie, "too_short", 1);
  }
}
