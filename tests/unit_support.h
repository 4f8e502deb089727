// Shared helpers for unit tests.
#pragma once

#include <cstdio>
#include <string>

#include "base/textbuf.h"

// An output stream whose text can be read back: pass `stream` to a decoder,
// or `sink` to a composer, then compare text(). The sink's storage is small,
// so long texts go through its spill.
struct CapturedOutput {
  FILE* stream = nullptr;
  char* buf = nullptr;
  size_t size = 0;
  StreamText<256> sink{nullptr};
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  std::string text();
};
