// Bounded text composition: appends never write past the storage. What does
// not fit is cut off and remembered in `cut`, unless the text has a stream to
// spill to: then the text so far goes to the stream and the storage starts
// again, so a long text is written in pieces and nothing is lost.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#define MARLOG_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

struct TextBuf {
  char* buf;
  size_t cap;  // bytes of storage, including the terminating zero
  size_t len = 0;
  bool cut = false;
  FILE* spill = nullptr;

  TextBuf(char* storage, size_t capacity) : buf(storage), cap(capacity) {
    if (cap) buf[0] = 0;
  }
  void clear() {
    len = 0;
    cut = false;
    if (cap) buf[0] = 0;
  }
  void add(const char* fmt, ...) MARLOG_PRINTF(2, 3);
  void vadd(const char* fmt, va_list ap) MARLOG_PRINTF(2, 0);
  // Inline: the composed hot lines add many single characters.
  void addChar(char c) {
    if (len + 1 < cap) {
      buf[len++] = c;
      buf[len] = 0;
    } else {
      addBytes(&c, 1);
    }
  }
  void addText(const char* s) { addBytes(s, std::strlen(s)); }
  // Inline when the bytes fit: most pieces of a line are a few bytes.
  void addBytes(const char* s, size_t n) {
    if (n < cap - len) {
      std::memcpy(buf + len, s, n);
      len += n;
      buf[len] = 0;
    } else {
      addBytesOver(s, n);
    }
  }
  // Room for n more bytes at the end, spilling the text first when a stream
  // takes it: where to write them, or nullptr when they do not fit. The
  // caller writes all n and then calls commit(n).
  char* claim(size_t n) {
    if (n < cap - len) return buf + len;
    if (spill && cap && len) {
      flush();
      if (n < cap) return buf;
    }
    return nullptr;
  }
  void commit(size_t n) {
    len += n;
    buf[len] = 0;
  }
  // n copies of c.
  void addFill(char c, size_t n);
  // Cuts the text back to n characters (n <= len).
  void truncate(size_t n);
  const char* str() const { return cap ? buf : ""; }
  size_t room() const { return cap ? cap - 1 - len : 0; }
  // How many of n more bytes fit; spills the text so far first when a stream
  // takes it, else marks the text cut when not all do.
  size_t fitting(size_t n);
  // Writes the text so far to the spill stream and empties the storage.
  void flush();

 private:
  void respill(size_t start, const char* fmt, va_list ap, va_list whole);
  void addBytesOver(const char* s, size_t n);
};

// A TextBuf with its own storage of N bytes.
template <size_t N>
struct FixedText : TextBuf {
  char storage[N];
  FixedText() : TextBuf(storage, N) {}
  FixedText(const FixedText&) = delete;
  FixedText& operator=(const FixedText&) = delete;
};

// A FixedText that is written to a stream: in one write when it ends (or
// when flushed), in pieces of N - 1 bytes when it grows past its storage.
template <size_t N>
struct StreamText : FixedText<N> {
  explicit StreamText(FILE* out) { this->spill = out; }
  ~StreamText() { this->flush(); }
};
