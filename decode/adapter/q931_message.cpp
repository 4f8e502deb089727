// Signalling message line and the layer-3 decode with its element walk.
#include "decode/adapter/q931.h"
#include "decode/adapter/q931_ie_detail.h"
#include "decode/adapter/q931_internal.h"
#include "base/digits.h"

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

void q931DecodeMessage(TextBuf& text, const XlogCollection& c, const DecodeOptions& options) {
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
  if (const char* name = q931MessageTypeName(type)) text.addText(name);
  else text.add("MT%02x", type);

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
      if (const char* name = q931ElementName(key)) text.addText(name);
      else text.add("%01x/%02x ", codeset, id);
      if (pos + length > m.size) {
        text.addText("IE length error");
        break;
      }
      if (!single) {
        q931DecodeIe(text, pd, key, m.sub(pos + 1, length - 1), options);
        if (options.detail) q931AddIeDetail(text, pd, key, m.sub(pos + 2, length - 2));
      }
    }
    pos += length;
  }
}
