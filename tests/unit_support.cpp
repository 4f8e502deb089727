#include "tests/unit_support.h"

#include <cstdlib>

CapturedOutput::CapturedOutput() {
  stream = open_memstream(&buf, &size);
  sink.spill = stream;
}
CapturedOutput::~CapturedOutput() {
  sink.flush();
  sink.spill = nullptr;
  if (stream) std::fclose(stream);
  std::free(buf);
}
std::string CapturedOutput::text() {
  sink.flush();
  std::fflush(stream);
  return std::string(buf ? buf : "", size);
}
