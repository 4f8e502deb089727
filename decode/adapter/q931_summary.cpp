// The summary of a layer-3 message: the element walk of the text decoder
// (same codeset rules, same bounds) without the text.
#include "decode/adapter/q931_summary.h"

#include "decode/adapter/q931_ie_detail.h"

namespace {

void takeElement(Q931Summary& s, unsigned key, ByteView content) {
  switch (key) {
    case 0x004: {
      Q931Bearer b;
      if (!s.hasBearer && q931ReadBearer(content, b)) {
        s.hasBearer = true;
        s.capability = b.capability;
      }
      break;
    }
    case 0x018: {
      Q931Channel c;
      if (!s.channel && q931ReadChannel(content, c)) s.channel = q931ChannelNumber(c);
      break;
    }
    case 0x008: {
      Q931Cause c;
      if (!s.hasCause && q931ReadCause(content, c)) {
        s.hasCause = true;
        s.cause = c.value;
        s.causeLocation = c.location;
      }
      break;
    }
    case 0x06C:
    case 0x070: {
      Q931Number n;
      bool& has = key == 0x06C ? s.hasCalling : s.hasCalled;
      if (!has && q931ReadNumber(content, n)) {
        has = true;
        (key == 0x06C ? s.calling : s.called) = n.digits;
      }
      break;
    }
    case 0x01C: {
      AocCharge c;
      if (aocFindCharge(content, c)) {
        s.hasCharge = true;
        s.charge = c;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool q931Summarize(ByteView collected, Q931Summary& s) {
  s = Q931Summary();
  switch (collected.le16(0)) {
    case 0x00: s.dir = Q931Direction::kUnknown; break;
    case 0x10:
    case 0x13: s.dir = Q931Direction::kReceived; break;
    case 0x20: s.dir = Q931Direction::kSent; break;
    default: return false;  // a signalling event
  }
  const ByteView m = collected.sub(4);
  if (m.size < 3) return false;
  s.pd = m.u8(0);
  s.crLength = m.u8(1);
  const uint8_t first = m.u8(2);
  if (s.crLength == 1) s.cr = first & 0x7Fu;
  if (s.crLength == 2) s.cr = static_cast<uint16_t>(((first & 0x7Fu) << 8) | m.u8(3));
  s.crFlag = s.crLength != 0 && (first & 0x80);
  if (!m.has(2 + s.crLength)) return false;
  s.type = m.u8(2 + s.crLength);
  unsigned locked = 0, codeset = 0;
  bool shifted = false;
  for (size_t pos = 3 + s.crLength; pos < m.size;) {
    const uint8_t b = m.u8(pos);
    const bool single = (b & 0x80) != 0;
    const size_t length = single ? 1 : m.u8(pos + 1) + 2u;
    if (shifted) shifted = false;
    else codeset = locked;
    if (single && (b & 0xF0) == 0x90) {
      codeset = b & 7u;
      if (!(b & 0x08)) locked = codeset;
      shifted = true;
    } else if (pos + length > m.size) {
      s.lengthError = true;
      break;
    } else if (!single && s.pd == 0x08) {
      takeElement(s, codeset * 256 + b, m.sub(pos + 2, length - 2));
    }
    pos += length;
  }
  return true;
}
