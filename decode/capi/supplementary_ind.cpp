// Supplementary-service indications and notifications, with their element
// lists.
#include "decode/capi/supplementary.h"
#include "decode/capi/supplementary_tables.h"
#include "base/safetext.h"

namespace {

void reason(TextBuf& text, const CapiParam& f) { text.add("        Reason: 0x%x\n", f.word()); }

// A "wd" parameter: the reason, then the dword on a line of its own;
// failure names its own format text.
void printReasonDword(TextBuf& text, ByteView p, const char* failure, const char* label, bool eightDigits) {
  CapiParam f[3];
  if (!capiParseParams(p, "wd", f)) return suppWrong(text, failure);
  reason(text, f[0]);
  unsigned long v = f[1].dword();
  if (eightDigits)
    text.add("        %s: 0x%08lx\n", label, v);
  else
    text.add("        %s: 0x%lx\n", label, v);
}

// Walks a list of elements, each a length octet L and L content octets. An
// element whose length runs past the list is given the octets that remain.
template <typename Print>
void walkList(ByteView list, Print print) {
  size_t off = 0;
  while (off < list.size) {
    size_t n = list.u8(off);
    print(list.sub(off + 1, n));
    off += n + 1;
  }
}

// A call forwarding's type, basic service, served user and forwarded-to
// number and subaddress (parameters wwsss), each line after indent.
void printCfParams(TextBuf& text, const char* indent, const CapiParam* f) {
  suppCfType(text, indent, f[0].word());
  text.add("\n%sBasic Service: 0x%x\n", indent, f[1].word());
  text.addText(indent);
  suppNumber(text, "Served User Number:", f[2], 2);
  text.addChar('\n');
  text.addText(indent);
  suppNumber(text, "Forwarded-to-Number:", f[3], 2);
  text.addChar('\n');
  text.addText(indent);
  suppNumber(text, "Forwarded-to-Subaddress:", f[4], 0);
  text.addChar('\n');
}

void printCfInstance(TextBuf& text, ByteView e) {
  CapiParam f[8];
  if (!capiParseParams(e, "wwsss", f)) {
    text.addText("          --> wrong format! (expected wwsss or wwsssw)\n");
    return;
  }
  printCfParams(text, "          ", f);
  if (capiParseParams(e, "wwsssw", f)) text.add("          Remote Enabled: 0x%x\n", f[5].word());
}

void printCcbsInstance(TextBuf& text, ByteView e) {
  CapiParam f[9];
  if (!capiParseParams(e, "wwssssss", f)) {
    text.addText("          --> wrong format! (expected wwssssss)\n");
    return;
  }
  text.add("          CCBS Reference: 0x%x\n", f[0].word());
  text.add("          CIP Value: 0x%x\n", f[1].word());
  suppBytes(text, "          BC", f[2]);
  suppBytes(text, "\n          LLC", f[3]);
  suppBytes(text, "\n          HLC", f[4]);
  suppNumber(text, "\n          Address of B-party:", f[5], 2);
  suppNumber(text, "\n          Subaddress of B-party:", f[6], 0);
  suppNumber(text, "\n          Subaddress of A-party:", f[7], 0);
  text.addChar('\n');
}

// CCBS status, remote user free, B-free and erase notifications share their
// lines; the erase notification has one word more.
void printCcbsNotification(TextBuf& text, uint16_t function, ByteView p) {
  static const char* const kFormats[] = {"wwwsssss", "wwwsssssss", "wwwsssssss", "wwwwsssssss"};
  CapiParam f[kSuppParams];
  if (!capiParseParams(p, kFormats[function - 0x800E], f)) return;
  size_t i = 0;
  text.add("        CCBS Recall Mode: 0x%x\n", f[i++].word());
  text.add("        CCBS Reference: 0x%x\n", f[i++].word());
  if (function == 0x8011) text.add("        CCBS Erase Reason: 0x%x\n", f[i++].word());
  text.add("        CIP Value: 0x%x\n", f[i++].word());
  suppBytes(text, "        BC", f[i++]);
  suppBytes(text, "\n        LLC", f[i++]);
  suppBytes(text, "\n        HLC", f[i++]);
  suppNumber(text, "\n        Called Party Number", f[i++], 0);
  suppNumber(text, "\n        Called Party Subaddress", f[i++], 0);
  if (function != 0x800E) {
    suppNumber(text, "\n        Address of B-party", f[i++], 2);
    suppNumber(text, "\n        Subaddress of B-party", f[i++], 2);
  }
  text.addChar('\n');
}

// The called party number of an MWI indication: the leading octets up to the
// one with bit 8 set, then the digits. Without such an octet every octet is a
// leading one and no digits follow.
void printMwiCalledNumber(TextBuf& text, ByteView n) {
  text.add("\n        Called Party Number (0x%lx): ", static_cast<unsigned long>(n.size));
  if (n.empty()) {
    text.addChar('\n');
    return;
  }
  size_t i = 0;
  while (i < n.size) {
    uint8_t octet = n.u8(i++);
    text.add(" %02x", octet);
    if (octet & 0x80) break;
  }
  text.addText(" '");
  safeTextAdd(text, n.sub(i));
  text.addText("'\n");
}

}  // namespace

void suppPrintIndication(TextBuf& text, uint16_t function, ByteView p) {
  CapiParam f[kSuppParams];
  switch (function) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 13: case 14:
    case 18: case 19: case 20: case 26: case 27: case 28:
      if (!capiParseParams(p, "w", f)) return suppWrong(text, "w");
      return reason(text, f[0]);
    case 9:
    case 10:
    case 16:
      return printReasonDword(text, p, "wd", "Handle", false);
    case 11:
    case 12:
      if (!capiParseParams(p, "wds", f)) return suppWrong(text, "wds");
      reason(text, f[0]);
      text.add("        Handle: 0x%lx\n", static_cast<unsigned long>(f[1].dword()));
      text.add(function == 11 ? "        Instances: (0x%lx):\n" : "        Served User Numbers: (0x%lx):\n",
                   static_cast<unsigned long>(f[2].bytes.size));
      if (function == 11) {
        walkList(f[2].bytes, [&text](ByteView e) { printCfInstance(text, e); });
      } else {
        walkList(f[2].bytes, [&text](ByteView e) {
          text.addText("          ");
          capiPrintNumber(text, e, 2);
          text.addChar('\n');
        });
      }
      return;
    case 15:
    case 21:
      if (!capiParseParams(p, "wdww", f)) return suppWrong(text, "wdww");
      reason(text, f[0]);
      text.add("        Handle: 0x%08lx\n", static_cast<unsigned long>(f[1].dword()));
      text.add("        CCBS Recall Mode: 0x%x\n", f[2].word());
      text.add("        Reference: 0x%x\n", f[3].word());
      return;
    case 17:
    case 22:
      if (!capiParseParams(p, "wdws", f)) return suppWrong(text, "wdws");
      reason(text, f[0]);
      text.add("        Handle: 0x%08lx\n", static_cast<unsigned long>(f[1].dword()));
      text.add("        CCBS Recall Mode: 0x%x\n", f[2].word());
      text.add("        CCBS Instances: (0x%lx):\n", static_cast<unsigned long>(f[3].bytes.size));
      walkList(f[3].bytes, [&text](ByteView e) { printCcbsInstance(text, e); });
      return;
    case 23:
    case 24:
      return printReasonDword(text, p, "wb", "Party Identifier", false);
    case 25:
      return printReasonDword(text, p, "wd", "PLCI", true);
    case 0x8006:
      if (!capiParseParams(p, "wwsss", f)) return suppWrong(text, "wwsss");
      printCfParams(text, "        ", f);
      return;
    case 0x8007:
      if (!capiParseParams(p, "wws", f)) return suppWrong(text, "wws");
      suppCfType(text, "        ", f[0].word());
      text.add("\n        Basic Service: 0x%x\n", f[1].word());
      suppNumber(text, "        Served User Number:", f[2], 2);
      text.addChar('\n');
      return;
    case 0x8008:
      if (!capiParseParams(p, "wwwsssss", f)) return suppWrong(text, "wwwsssss");
      text.add("        Basic Service: 0x%x\n", f[0].word());
      text.add("        Diversion reason: 0x%x ", f[1].word());
      capiPrintFlags16(text, kSuppDiversionReason, f[1].word());
      text.add("        Last divertiing reason: 0x%x ", f[2].word());
      capiPrintFlags16(text, kSuppDiversionReason, f[2].word());
      suppNumber(text, "        Served User Subaddress:", f[3], 0);
      suppNumber(text, "\n        Calling Number:", f[4], 2);
      suppNumber(text, "\n        Calling Subaddress:", f[5], 0);
      suppNumber(text, "\n        Original called number:", f[6], 2);
      suppNumber(text, "\n        Last diverting number:", f[7], 2);
      text.addChar('\n');
      return;
    case 0x800D:
      if (!capiParseParams(p, "wss", f)) return;
      text.add("        CCBS Call Linkage ID: 0x%x\n", f[0].word());
      suppNumber(text, "        Called Party Number", f[1], 0);
      suppNumber(text, "\n        Called Party Subaddress:", f[2], 0);
      text.addChar('\n');
      return;
    case 0x800E:
    case 0x800F:
    case 0x8010:
    case 0x8011:
      return printCcbsNotification(text, function, p);
    case 0x8012:
      if (capiParseParams(p, "w", f)) text.add("        CCBS Reference: 0x%x\n", f[0].word());
      return;
    case 0x8013:
    case 0x8015:
      if (capiParseParams(p, "w", f)) text.add("        CCBS Call Linkage ID: 0x%x\n", f[0].word());
      return;
    case 0x8014:
      if (!capiParseParams(p, "wdwwsss", f)) return suppWrong(text, "wdwwsss");
      text.add("        Basic Service: 0x%x\n", f[0].word());
      text.add("        Number of Messages: 0x%lx\n", static_cast<unsigned long>(f[1].dword()));
      text.add("        Message Status: 0x%x\n", f[2].word());
      text.add("        Message Reference: 0x%x\n", f[3].word());
      suppNumber(text, "        Controlling User Number:", f[4], 2);
      suppNumber(text, "\n        Controlling User Provided Number:", f[5], 2);
      suppQuoted(text, "\n        Time:", f[6]);
      if (capiParseParams(p, "wdwwssss", f))
        printMwiCalledNumber(text, f[7].bytes);
      else
        text.addChar('\n');
      return;
    case 0x8016:
      if (!capiParseParams(p, "d", f)) return suppWrong(text, "b");
      text.add("        Party Identifier: 0x%lx\n", static_cast<unsigned long>(f[0].dword()));
      return;
    case 0x8017:
      if (!capiParseParams(p, "d", f)) return suppWrong(text, "b");
      text.add("        Notification Identifier: 0x%lx\n", static_cast<unsigned long>(f[0].dword()));
      return;
    default:
      return;
  }
}
