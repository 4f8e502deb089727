#include "decode/capi/capi_params.h"
#include "base/safetext.h"

bool capiParseParams(ByteView bytes, const char* format, CapiParam* list, size_t capacity) {
  if (!list || capacity == 0 || !format) return false;
  const size_t count = bytes.size;
  size_t p = 0;
  size_t i = 0;
  for (; format[i]; ++i) {
    if (i + 1 >= capacity) return false;  // no room for this field and the end entry
    size_t start = p;
    size_t len;
    switch (format[i]) {
      case 'b': len = 1; p += 1; break;
      case 'w': len = 2; p += 2; break;
      case 'd': len = 4; p += 4; break;
      case 'r': len = p <= count ? count - p : 0; p = count; break;
      case 's':
        // A structure needs its prefix byte; 0xFF announces a 16-bit length.
        if (p >= count) return false;
        if (bytes.u8(p) == 0xFF) {
          if (!bytes.has(p + 1, 2)) return false;
          len = bytes.le16(p + 1);
          start = p + 3;
        } else {
          len = bytes.u8(p);
          start = p + 1;
        }
        p = start + len;
        break;
      default: return false;
    }
    if (p > count) return false;
    list[i].bytes = bytes.sub(start, len);
    list[i].length = static_cast<int32_t>(len);
    list[i].end = false;
  }
  list[i] = CapiParam();
  return true;
}

const char* capiTextOf(const CapiValueTable& table, uint32_t value) {
  uint32_t key = table.wide ? value : (value & 0xFFFFu);
  uint32_t none = table.wide ? 0xFFFFFFFFu : 0xFFFFu;
  if (key == none) return table.defaultText;
  return nameLookup(table.rows, table.count, key, table.defaultText);
}

static void printFlags(TextBuf& text, const CapiValueTable& table, uint32_t value) {
  if (value == 0) return;
  text.addChar('(');
  bool any = false;
  for (size_t i = 0; i < table.count; ++i) {
    if (!(table.rows[i].code & value)) continue;
    if (any) text.addText(", ");
    text.addText(table.rows[i].name);
    any = true;
  }
  if (!any) text.addText(table.defaultText);
  text.addChar(')');
}

void capiPrintFlags16(TextBuf& text, const CapiValueTable& table, uint16_t value) {
  printFlags(text, table, value);
}

void capiPrintFlags32(TextBuf& text, const CapiValueTable& table, uint32_t value) {
  printFlags(text, table, value);
}

void capiPrintNumber(TextBuf& text, ByteView content, int extraOctets) {
  size_t lead = 1 + static_cast<size_t>(extraOctets < 0 ? 0 : extraOctets > 2 ? 2 : extraOctets);
  size_t i = 0;
  for (; i < lead && i < content.size; ++i) text.add("0x%02X ", content.u8(i));
  text.addChar('\'');
  safeTextAdd(text, content.sub(i));
  text.addChar('\'');
}

void capiPrintHex(TextBuf& text, ByteView bytes) {
  for (size_t i = 0; i < bytes.size; ++i) text.add("%02X ", bytes.u8(i));
}

void capiPrintChars(TextBuf& text, ByteView bytes) {
  for (size_t i = 0; i < bytes.size; ++i) {
    safeTextAdd(text, bytes.sub(i, 1));
    text.addChar(' ');
  }
}

void capiPrintStructLine(TextBuf& text, const char* label, ByteView content, CapiShow show) {
  text.add("%s (0x%lx): ", label, static_cast<unsigned long>(content.size));
  if (content.empty()) return;
  switch (show) {
    case CapiShow::number0: capiPrintNumber(text, content, 0); break;
    case CapiShow::number1: capiPrintNumber(text, content, 1); break;
    case CapiShow::number2: capiPrintNumber(text, content, 2); break;
    case CapiShow::hex: capiPrintHex(text, content); break;
    case CapiShow::chars: capiPrintChars(text, content); break;
  }
}
