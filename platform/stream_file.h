// An output file written front to back that may also be a FIFO, a pipe or
// standard output: create, write everything, cut back to a length, close.
#pragma once

#include <cstddef>
#include <cstdint>

struct StreamFile {
  int fd = -1;
  bool ownsFd = false;   // false for standard output
  bool seekable = false; // a regular file, which can be cut back
  uint64_t base = 0;      // its offset when opened (standard output may be appended to)
};

// Opens name for writing, creating or truncating it; "-" is standard output.
// A FIFO is opened as it is (the open waits for its reader). Returns false
// with the system error code.
bool streamOpen(StreamFile& file, const char* name, uint32_t& error);

// Writes all count bytes. Returns 0, or the system error code with written
// holding the bytes that did reach the file. A reader that has gone away is
// reported as an error, never as a signal that ends the process.
uint32_t streamWrite(StreamFile& file, const uint8_t* data, size_t count, size_t& written);

// Cuts a regular file back to length bytes from where writing began;
// nothing for other files.
void streamTruncate(StreamFile& file, uint64_t length);

void streamClose(StreamFile& file);
