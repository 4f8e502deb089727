#include "decode/adapter/register_dump.h"

#include <cstring>

#include "base/hexdigits.h"
#include "base/nametable.h"

namespace {

constexpr size_t kPartWords = 20;
constexpr size_t kWordsOffset = 2;
constexpr size_t kPrintedWords = 38;  // word 38 is not shown
constexpr size_t kClassWord = 39;
constexpr size_t kCauseWord = 1;

// Register names in word order, each four characters wide.
constexpr const char* kRegisterNames[kPrintedWords] = {
    "sr  ", "cr  ", "epc ", "vadr", "zero", "at  ", "v0  ", "v1  ", "a0  ", "a1  ",
    "a2  ", "a3  ", "t0  ", "t1  ", "t2  ", "t3  ", "t4  ", "t5  ", "t6  ", "t7  ",
    "s0  ", "s1  ", "s2  ", "s3  ", "s4  ", "s5  ", "s6  ", "s7  ", "t8  ", "t9  ",
    "k0  ", "k1  ", "gp  ", "sp  ", "s8  ", "ra  ", "mdlo", "mdhi",
};

constexpr NameEntry kExceptionCodes[] = {
    {0, "interrupt                  "}, {1, "TLB mod  /IBOUND           "},
    {2, "TLB load /DBOUND           "}, {3, "TLB store                  "},
    {4, "Address error load         "}, {5, "Address error store        "},
    {6, "Instruction load bus error "}, {7, "Data load/store bus error  "},
    {8, "Syscall                    "}, {9, "Breakpoint                 "},
    {10, "Reverd instruction         "}, {11, "Coprocessor unusable       "},
    {12, "Overflow                   "}, {23, "WATCH                      "},
};

}  // namespace

void xlogRegisterDump(TextBuf& text, RegisterArea& area, ByteView entry) {
  const uint32_t* words = area.words;
  bool second = entry.u8(1) != 0;
  uint32_t* half = area.words + (second ? kPartWords : 0);
  for (size_t i = 0; i < kPartWords; ++i) half[i] = entry.le32(kWordsOffset + 4 * i);
  if (!second) {
    text.addText("Register Dump part #1 received.");
    return;
  }
  text.addText("Register Dump part #2 received, printing now:\n");
  text.add("CPU Exception Class: %04x Code:", static_cast<unsigned>(words[kClassWord] & 0xFFFF));
  text.addText(nameOf(kExceptionCodes, (words[kCauseWord] >> 2) & 0x1F, "Unknown Code               "));
  text.addChar('\n');
  // The 38 "name= %08lx" fields, four to a line, composed in one block.
  char fields[kPrintedWords * 15];
  char* t = fields;
  for (size_t i = 0; i < kPrintedWords; ++i) {
    std::memcpy(t, kRegisterNames[i], 4);
    t[4] = '=';
    t[5] = ' ';
    for (int d = 0; d < 8; ++d) t[6 + d] = hexDigit(words[i] >> (28 - 4 * d), false);
    t[14] = (i % 4 == 3 || i == kPrintedWords - 1) ? '\n' : '\t';
    t += 15;
  }
  text.addBytes(fields, sizeof fields);
}
