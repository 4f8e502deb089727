// The adapter CPU's exception register set, logged as two code-50 entries of
// twenty 32-bit words each.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/byteview.h"
#include "base/textbuf.h"

constexpr size_t kRegisterAreaWords = 40;

// The two parts as they arrive; a second part prints whatever the first
// half holds.
struct RegisterArea {
  uint32_t words[kRegisterAreaWords] = {};
};

// The first part (qualifier 0) is kept in area; the second part prints the
// exception class and cause and all registers. Prints no final newline.
void xlogRegisterDump(TextBuf& text, RegisterArea& area, ByteView entry);
