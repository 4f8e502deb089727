#include <cstring>

#include "decode/facility/ber_reader.h"
#include "base/textbuf.h"
#include "base/textout.h"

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
void writeElementLine(FILE* out, unsigned depth, uint8_t tag, int length) {
  if (length < 0 || length > 999) {
    writeLineFormatted(out, berIndentWidth(depth), "%2.2x %s(%.3d):", tag, typeName(tag), length);
    return;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  const char head[3] = {kDigits[tag >> 4], kDigits[tag & 15], ' '};
  const char tail[6] = {'(',
                        static_cast<char>('0' + length / 100),
                        static_cast<char>('0' + length / 10 % 10),
                        static_cast<char>('0' + length % 10),
                        ')',
                        ':'};
  FixedText<256> line;
  line.addBytes(berIndent(depth).s, 1 + berIndentWidth(depth));
  line.addBytes(head, sizeof head);
  line.addText(typeName(tag));
  line.addBytes(tail, sizeof tail);
  std::fwrite(line.buf, 1, line.len, out);
}

}  // namespace

void berDumpElements(FILE* out, const BerTable& t, unsigned from) {
  if (!berPresent(t, from)) return;
  const unsigned startDepth = t.entries[from].depth;
  for (unsigned i = from; berPresent(t, i) && t.entries[i].depth >= startDepth; ++i) {
    const BerElement& e = t.entries[i];
    const uint8_t tag = berTag(t, i);
    writeElementLine(out, e.depth, tag, static_cast<int>(static_cast<int32_t>(e.contentLength)));
    const ByteView content = berContent(t, i);
    if ((tag & 0xDF) == 6 && e.contentLength != 0) {
      writeLineBlanks(out, berIndentWidth(e.depth + 1u));
      BerOidReader r{content};
      uint32_t arc;
      while (r.next(arc)) writeFormatted(out, "(%d)", static_cast<int>(static_cast<int32_t>(arc)));
    }
    const bool leaf = !(tag & 0x20) || !berPresent(t, i + 1) || t.entries[i + 1].parent != i;
    if (leaf) berHexDump(out, content, content.size, nullptr, berIndent(e.depth + 1u).s, 0);
  }
}

void berHexDump(FILE* out, ByteView bytes, size_t n, const char* label, const char* lineStart,
                unsigned firstOffset) {
  static constexpr char kDigits[] = "0123456789abcdef";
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
        cells[j * 3 + 1] = kDigits[b >> 4];
        cells[j * 3 + 2] = kDigits[b & 15];
        chars[c++] = (b < 0x30 || b >= 0x80) ? '.' : static_cast<char>(b);
      } else {
        std::memset(cells + j * 3, ' ', 3);
      }
    }
    cells[48] = 0;
    chars[c] = 0;
    // Pieces appended as they are: a dump is most of a facility's lines.
    FixedText<512> line;
    if (lineStart) line.addText(lineStart);
    if (label) line.addText(label);
    line.addChar('[');
    line.addHex(offset, 4, false);
    line.addChar(']');
    line.addBytes(cells, 48);
    line.addChar(' ');
    line.addBytes(chars, c);
    std::fwrite(line.buf, 1, line.len, out);
  }
}
