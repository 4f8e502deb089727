// Signalling message line and the layer-3 decode with its element walk.
#include <cstring>

#include "decode/adapter/q931.h"
#include "decode/adapter/q931_ie_detail.h"
#include "decode/adapter/q931_internal.h"
#include "base/textout.h"

namespace {

// Writes `lead`, the bytes as " XX" cells and, unless zero, `end`, composed
// in blocks: byte lists are most of the signalling output.
void writeHexRun(FILE* out, const char* lead, size_t leadLength, ByteView bytes, bool upper,
                 char end) {
  constexpr size_t kLead = 64, kCells = 128;
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char block[kLead + 3 * kCells + 1];
  size_t n = 0;
  if (leadLength > kLead) {
    std::fwrite(lead, 1, leadLength, out);
  } else {
    std::memcpy(block, lead, leadLength);
    n = leadLength;
  }
  for (size_t at = 0; at < bytes.size;) {
    const size_t count = bytes.size - at < kCells ? bytes.size - at : kCells;
    char* cell = block + n;
    for (size_t k = 0; k < count; ++k, cell += 3) {
      const uint8_t b = bytes.u8(at + k);
      cell[0] = ' ';
      cell[1] = digits[b >> 4];
      cell[2] = digits[b & 15];
    }
    n += 3 * count;
    at += count;
    if (at < bytes.size) {
      std::fwrite(block, 1, n, out);
      n = 0;
    }
  }
  if (end) block[n++] = end;
  if (n) std::fwrite(block, 1, n, out);
}

}  // namespace

void q931PrintHexRun(FILE* out, ByteView bytes, bool upper) {
  writeHexRun(out, "", 0, bytes, upper, 0);
}

ByteView q931CollectedBytes(const XlogCollection& c) {
  size_t n = c.length < kXlogCollectCapacity ? c.length : kXlogCollectCapacity;
  return ByteView(c.bytes, n);
}

void q931DecodeSigMessage(FILE* out, const XlogCollection& c, const DecodeOptions& options) {
  const ByteView data = q931CollectedBytes(c);
  const int n = static_cast<int>(c.length) - 4;
  const uint16_t kind = data.le16(0);
  bool decode = true;
  // The head, the bytes and the newline go out in one write.
  FixedText<64> head;
  switch (kind) {
    case 0x00: head.addText("SIG-x("); break;
    case 0x10:
    case 0x13: head.addText("SIG-R("); break;
    case 0x20: head.addText("SIG-X("); break;
    default:
      head.add("SIG-EVENT %04X", kind);
      decode = false;
      break;
  }
  if (decode) {
    // "%03i" of the length; a negative one takes the formatter.
    if (n >= 0) head.addDecimal(static_cast<unsigned>(n), 3);
    else head.add("%03i", n);
    head.addChar(')');
  }
  if (data.size > 4) writeHexRun(out, head.buf, head.len, data.sub(4), true, '\n');
  else std::fwrite(head.buf, 1, head.len, out);
  if (decode) q931DecodeMessage(out, c, options);
}

// Each element starts a new line this many blanks in.
constexpr unsigned kElementIndent = 28;

void q931DecodeMessage(FILE* out, const XlogCollection& c, const DecodeOptions& options) {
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
  FixedText<256> line;
  if (crLength == 1) {
    if (label) {
      line.addFill(' ', 21);
      line.addText(label);
      line.addText("CR");
      line.addHex(first, 2, false);
      line.addChar(' ');
    }
    else {
      line.add("%21sPD(%02xCR%02x)  ", "", pd, first);
    }
  } else {
    if (label) line.add("%21s%sCR%04x ", "", label, cr);
    else line.add("%21sPD(%02xCR%04x)  ", "", pd, cr);
  }
  const uint8_t type = m.u8(2 + crLength);
  if (const char* name = q931MessageTypeName(type)) line.addText(name);
  else line.add("MT%02x", type);
  std::fwrite(line.buf, 1, line.len, out);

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
        writeLineFormatted(out, kElementIndent, "SHIFT %02x", codeset);
      } else {
        writeLineFormatted(out, kElementIndent, "SHIFT LOCK %02x", codeset);
        locked = codeset;
      }
      shifted = true;
    } else {
      const unsigned key = codeset * 256 + id;
      if (const char* name = q931ElementName(key)) writeLineText(out, kElementIndent, name);
      else writeLineFormatted(out, kElementIndent, "%01x/%02x ", codeset, id);
      if (pos + length > m.size) {
        std::fputs("IE length error", out);
        break;
      }
      if (!single) {
        q931DecodeIe(out, pd, key, m.sub(pos + 1, length - 1), options);
        if (options.detail) q931WriteIeDetail(out, pd, key, m.sub(pos + 2, length - 2));
      }
    }
    pos += length;
  }
}
