#include <cstring>

#include "decode/facility/ber_reader.h"
#include "base/textbuf.h"
#include "base/digits.h"

namespace {

constexpr const char* kUniversalNames[32] = {
    "unknown", "Boolean", "Integer", "BitString", "OctetString", "Null", "ObjectIdentifier",
    "ObjectDescriptor", "External", "Real", "Enumerated", "reserved", "reserved", "reserved",
    "reserved", "reserved", "Sequence", "Set", "CharStringNumeric", "CharStringPrintable",
    "CharStringT61", "CharStringVideotex", "CharStringIA5", "TimeUTC", "TimeGeneralized",
    "CharStringGraphic", "CharStringISO646", "CharStringGeneral", "CharStringUniversalType",
    "CharStringBMPType", "reserved", "reserved"};

constexpr const char* kClassNames[4] = {nullptr, "Application", "Context specific", "Private"};

const char* typeName(uint8_t tag) {
  unsigned cls = tag >> 6;
  return cls == 0 ? kUniversalNames[tag & 0x1F] : kClassNames[cls];
}

// "tag name(length):" on a new line, composed in place: the element line is
// the most frequent facility line. Lengths outside three digits take the
// formatter.
void writeElementLine(TextBuf& text, unsigned depth, uint8_t tag, int length) {
  if (length < 0 || length > 999) {
    addLine(text, berIndentWidth(depth), "%2.2x %s(%.3d):", tag, typeName(tag), length);
    return;
  }
  const char head[3] = {hexDigit(tag >> 4, false), hexDigit(tag, false), ' '};
  const char tail[6] = {'(',
                        static_cast<char>('0' + length / 100),
                        static_cast<char>('0' + length / 10 % 10),
                        static_cast<char>('0' + length % 10),
                        ')',
                        ':'};
  addLineBlanks(text, berIndentWidth(depth));
  text.addBytes(head, sizeof head);
  text.addText(typeName(tag));
  text.addBytes(tail, sizeof tail);
}

}  // namespace

void berDumpElements(TextBuf& text, const BerTable& t, unsigned from) {
  if (!berPresent(t, from)) return;
  const unsigned startDepth = t.entries[from].depth;
  for (unsigned i = from; berPresent(t, i) && t.entries[i].depth >= startDepth; ++i) {
    const BerElement& e = t.entries[i];
    const uint8_t tag = berTag(t, i);
    writeElementLine(text, e.depth, tag, static_cast<int>(static_cast<int32_t>(e.contentLength)));
    const ByteView content = berContent(t, i);
    if ((tag & 0xDF) == 6 && e.contentLength != 0) {
      addLineBlanks(text, berIndentWidth(e.depth + 1u));
      BerOidReader r{content};
      uint32_t arc;
      while (r.next(arc)) text.add("(%d)", static_cast<int>(static_cast<int32_t>(arc)));
    }
    const bool leaf = !(tag & 0x20) || !berPresent(t, i + 1) || t.entries[i + 1].parent != i;
    if (leaf) berHexDump(text, content, content.size, nullptr, berIndent(e.depth + 1u).s, 0);
  }
}

void berHexDump(TextBuf& text, ByteView bytes, size_t n, const char* label, const char* lineStart,
                unsigned firstOffset) {
  if (n > bytes.size) n = bytes.size;
  unsigned offset = firstOffset;
  for (size_t at = 0; at < n; at += 16, offset += 16) {
    char cells[16 * 3 + 1];
    char chars[17];
    size_t c = 0;
    for (size_t j = 0; j < 16; ++j) {
      if (at + j < n) {
        uint8_t b = bytes.u8(at + j);
        cells[j * 3] = ' ';
        putHex2(cells + j * 3 + 1, b, false);
        chars[c++] = (b < 0x30 || b >= 0x80) ? '.' : static_cast<char>(b);
      } else {
        std::memset(cells + j * 3, ' ', 3);
      }
    }
    cells[48] = 0;
    chars[c] = 0;
    // Pieces appended as they are: a dump is most of a facility's lines.
    if (lineStart) text.addText(lineStart);
    if (label) text.addText(label);
    text.addChar('[');
    addHex(text, offset, 4, false);
    text.addChar(']');
    text.addBytes(cells, 48);
    text.addChar(' ');
    text.addBytes(chars, c);
  }
}
