// Contents of one information element: causes, numbers, keypad and date
// texts, facilities, and a plain byte list for everything else.
#include "decode/adapter/q931.h"
#include "decode/adapter/q931_internal.h"
#include "decode/events.h"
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

void q931NoteElement(Q931Event& ev, Q931Ie&, uint8_t pd, unsigned key, const ByteView& content) {
  switch (key) {
    case 0x008:
      // Location in the first octet; the value after the octet that ends
      // the location group, as the text names it. A message with several
      // causes (STATUS, a clearing message) is known by its first, as
      // protocol analysers and the call ledger read it.
      if (content.empty() || ev.cause.present) break;
      if (pd == 0x08) {
        const size_t at = firstEndOctet(content) + 1;
        if (at >= content.size) break;
        const unsigned value = content.u8(at) & 0x7Fu;
        ev.cause.set(value);
        ev.causeText = q931CauseName(value);
        ev.causeLocation.set(content.u8(0) & 0x0F);
      } else if (pd == 0x41) {
        const unsigned value = content.u8(0) & 0x7Fu;
        ev.cause.set(value);
        ev.causeText = q931Cause1tr6Name(value);
      }
      break;
    case 0x06C:
    case 0x070: {
      const size_t end = firstEndOctet(content);
      if (end == content.size) break;  // no octet ends the type group: no digits
      const ByteView digits = content.sub(end + 1);
      auto& field = key == 0x070 ? ev.called : ev.calling;
      char text[kEventDigits];
      const size_t n = digits.size < sizeof text ? digits.size : sizeof text;
      for (size_t k = 0; k < n; ++k) text[k] = static_cast<char>(digits.u8(k));
      field.set(text, n);
      field.cut = digits.size > sizeof text;
      break;
    }
    default:
      break;
  }
}

void q931DecodeIe(TextBuf& text, uint8_t pd, unsigned key, const ByteView& element, const DecodeOptions& options,
                  Q931Event* event) {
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
        roseDecodeFacility(text, element, event);
        if (options.detail) aocAddFacilityDetail(text, content);
      }
      break;
    default:
      printBytes(text, content);
      break;
  }
}
