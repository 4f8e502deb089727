// Signalling message line and the layer-3 decode with its element walk.
#include "decode/adapter/q931.h"
#include "decode/adapter/q931_ie_detail.h"
#include "decode/adapter/q931_ie_fields.h"
#include "decode/adapter/q931_internal.h"
#include "base/digits.h"
#include "decode/events.h"

ByteView q931CollectedBytes(const XlogCollection& c) {
  size_t n = c.length < kXlogCollectCapacity ? c.length : kXlogCollectCapacity;
  return ByteView(c.bytes, n);
}

void q931DecodeSigMessage(TextBuf& text, const XlogCollection& c, const DecodeOptions& options) {
  const ByteView data = q931CollectedBytes(c);
  const int n = static_cast<int>(c.length) - 4;
  const uint16_t kind = data.le16(0);
  bool decode = true;
  switch (kind) {
    case 0x00: text.addText("SIG-x("); break;
    case 0x10:
    case 0x13: text.addText("SIG-R("); break;
    case 0x20: text.addText("SIG-X("); break;
    default:
      text.add("SIG-EVENT %04X", kind);
      decode = false;
      break;
  }
  if (decode) {
    addSignedDec(text, n, 3);  // "%03i"
    text.addChar(')');
  }
  if (data.size > 4) {
    addHexRun(text, data.sub(4), true);
    text.addChar('\n');
  }
  if (decode) q931DecodeMessage(text, c, options);
}

// Each element starts a new line this many blanks in.
constexpr unsigned kElementIndent = 28;

namespace {

// Direction of a collected message by its kind word.
Q931Dir directionOf(uint16_t kind) {
  switch (kind) {
    case 0x10:
    case 0x13: return Q931Dir::Rx;
    case 0x20: return Q931Dir::Tx;
    default: return Q931Dir::Unknown;
  }
}

// The event's element entry and, for causes and party numbers, the message's
// top-level fields. element starts at the length byte; a single-octet
// element has none.
void noteElement(Q931Event& ev, uint8_t pd, unsigned key, const char* name, ByteView element, bool single,
                 bool truncated) {
  Q931Ie* ie = ev.addIe(static_cast<uint16_t>(key), name);
  if (!ie) return;
  ie->truncated = truncated;
  if (single || truncated) return;
  const ByteView content = element.sub(1, element.u8(0));
  q931NoteElement(ev, *ie, pd, key, content);
  q931AddIeFields(ev, *ie, pd, key, content);
}

}  // namespace

void q931DecodeMessage(TextBuf& text, const XlogCollection& c, const DecodeOptions& options) {
  q931DecodeMessageAs(text, c, options, false);
}

void q931DecodeMessageAs(TextBuf& text, const XlogCollection& c, const DecodeOptions& options, bool failedCall) {
  // Without bytes past the kind and the two spare bytes there is no message.
  const ByteView m = q931CollectedBytes(c).sub(4);
  if (m.empty()) return;
  const uint8_t pd = m.u8(0);
  const unsigned crLength = m.u8(1);
  const uint8_t first = m.u8(2);
  unsigned cr = 0;
  if (crLength == 1) cr = first & 0x7Fu;
  if (crLength == 2) cr = ((first & 0x7Fu) << 8) | m.u8(3);
  if (crLength != 0 && (first & 0x80)) cr += 0x8000;
  const char* label = q931ProtocolLabel(pd);
  // The message line starts 21 blanks in; composed whole, written once.
  if (crLength == 1) {
    if (label) {
      text.addFill(' ', 21);
      text.addText(label);
      text.addText("CR");
      addHex(text, first, 2, false);
      text.addChar(' ');
    }
    else {
      text.add("%21sPD(%02xCR%02x)  ", "", pd, first);
    }
  } else {
    if (label) text.add("%21s%sCR%04x ", "", label, cr);
    else text.add("%21sPD(%02xCR%04x)  ", "", pd, cr);
  }
  const uint8_t type = m.u8(2 + crLength);
  const char* typeName = q931MessageTypeName(type);
  if (typeName) text.addText(typeName);
  else text.add("MT%02x", type);

  // The event, only when someone listens: large, and filled element by element.
  static_assert(sizeof(Q931Event) < 64 * 1024, "the event lives on the stack");
  Q931Event* ev = nullptr;
  Q931Event event;
  if (options.events) {
    ev = &event;
    ev->dir = directionOf(q931CollectedBytes(c).le16(0));
    ev->pd = pd;
    ev->crLength = static_cast<uint8_t>(crLength);
    ev->cr = crLength == 0 ? 0 : cr & 0x7FFFu;
    ev->crFlag = crLength != 0 && (first & 0x80);
    ev->msgType = type;
    ev->msg = typeName;
    ev->failedCall = failedCall;
    ev->cut = c.dropped != 0;
    ev->noType = m.size < 3 + crLength;
  }

  unsigned locked = 0, codeset = 0;
  bool shifted = false;
  for (size_t pos = 3 + crLength; pos < m.size;) {
    const uint8_t b = m.u8(pos);
    const bool single = (b & 0x80) != 0;
    const size_t length = single ? 1 : m.u8(pos + 1) + 2u;
    // Single-octet elements: 0xA0 and 0xA1 are whole-byte identifiers, all
    // others are named by their high nibble and carry a value in the low one.
    const unsigned id = !single ? b : (b & 0xF0u) == 0xA0 ? b : (b & 0xF0u);
    if (shifted) shifted = false;
    else codeset = locked;
    if (single && (id & 0xF0) == 0x90) {
      // Non-locking shifts apply to the next element only.
      codeset = b & 7u;
      if (b & 0x08) {
        addLine(text, kElementIndent, "SHIFT %02x", codeset);
      } else {
        addLine(text, kElementIndent, "SHIFT LOCK %02x", codeset);
        locked = codeset;
      }
      shifted = true;
    } else {
      const unsigned key = codeset * 256 + id;
      addLineBlanks(text, kElementIndent);
      const char* name = q931ElementName(key);
      if (name) text.addText(name);
      else text.add("%01x/%02x ", codeset, id);
      if (pos + length > m.size) {
        text.addText("IE length error");
        if (ev) noteElement(*ev, pd, key, name, ByteView(), single, true);
        break;
      }
      if (ev) noteElement(*ev, pd, key, name, m.sub(pos + 1, length - 1), single, false);
      if (!single) {
        q931DecodeIe(text, pd, key, m.sub(pos + 1, length - 1), options, ev);
        if (options.detail) q931AddIeDetail(text, pd, key, m.sub(pos + 2, length - 2));
      }
    }
    pos += length;
  }
  if (ev) emitEvent(options.events, *ev);
}
