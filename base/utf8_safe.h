// Text as valid UTF-8 for machine-readable output. Trace text may hold any
// byte (the terminal-safe escaping leaves 0xA0-0xFF alone); a byte that does
// not belong to a well-formed UTF-8 sequence (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF) is written as its "\xHH" escape, the
// same form the terminal-safe escaping uses.
#pragma once

#include <cstddef>

// Length of the sequence a lead byte announces (1 to 4), 1 for a byte that
// leads none.
constexpr size_t utf8SequenceLength(unsigned char b) {
  return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

// Length of the well-formed UTF-8 prefix of s.
size_t utf8ValidPrefix(const char* s, size_t n);

// Room utf8Repair needs for n bytes, at most.
constexpr size_t utf8RepairRoom(size_t n) { return 4 * n; }

// Copies s to out with every stray byte escaped; out holds at least
// utf8RepairRoom(n) bytes. Returns the bytes written.
size_t utf8Repair(const char* s, size_t n, char* out);
