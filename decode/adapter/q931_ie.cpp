// Contents of one information element: causes, numbers, keypad and date
// texts, facilities, and a plain byte list for everything else.
#include "decode/adapter/q931.h"
#include "decode/adapter/q931_internal.h"
#include "decode/facility/etsi_aoc.h"
#include "decode/facility/rose.h"
#include "base/safetext.h"
#include "base/digits.h"

namespace {

void printBytes(TextBuf& text, ByteView bytes) { addHexRun(text, bytes, false); }

void printQuoted(TextBuf& text, ByteView bytes) {
  text.addText(" '");
  safeTextAdd(text, bytes);
  text.addChar('\'');
}

// Index of the first byte with bit 8 set, or size when there is none.
size_t firstEndOctet(ByteView bytes) {
  size_t i = 0;
  while (i < bytes.size && !(bytes.u8(i) & 0x80)) ++i;
  return i;
}

void printCause(TextBuf& text, uint8_t pd, ByteView content) {
  printBytes(text, content);
  if (pd == 0x08) {
    // The cause value follows the octet that ends the location group; when
    // no such octet (or no byte after it) exists there is no value to name.
    size_t at = firstEndOctet(content) + 1;
    if (at < content.size) text.add(" '%s'", q931CauseText(content.u8(at) & 0x7Fu));
  } else if (pd == 0x41) {
    text.add(" '%s'", q931Cause1tr6Text(content.u8(0) & 0x7Fu));
  }
}

void printAddress(TextBuf& text, ByteView content) {
  size_t end = firstEndOctet(content);
  if (end == content.size) {
    // No octet ends the type group: all bytes are shown, no digits.
    printBytes(text, content);
    return;
  }
  printBytes(text, content.sub(0, end + 1));
  printQuoted(text, content.sub(end + 1));
}

}  // namespace

void q931DecodeIe(TextBuf& text, uint8_t pd, unsigned key, ByteView element, const DecodeOptions& options) {
  const ByteView content = element.sub(1, element.u8(0));
  switch (key) {
    case 0x008:
      printCause(text, pd, content);
      break;
    case 0x00C:
    case 0x06C:
    case 0x06D:
    case 0x070:
    case 0x071:
      printAddress(text, content);
      break;
    case 0x02C:
    case 0x603:
      printQuoted(text, content);
      break;
    case 0x01C:
      printBytes(text, content);
      if (options.facilityDecoding) {
        roseDecodeFacility(text, element);
        if (options.detail) aocAddFacilityDetail(text, content);
      }
      break;
    default:
      printBytes(text, content);
      break;
  }
}
