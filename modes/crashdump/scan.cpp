// The -a mode: one sequential pass over the dump in large chunks. Every
// 4-byte offset is tested once; a chunk keeps the last record's worth of
// bytes for the next, so a record that straddles two reads is completed from
// the next read and never taken from bytes beyond those read.
//
// The dump is read, not mapped: a mapped file that another process truncates
// while it is scanned ends the program with SIGBUS, a read just ends early.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "base/diag.h"
#include "modes/crashdump/crashdump.h"
#include "base/byteview.h"
#include "base/record.h"
#include "base/safetext.h"

namespace {

// Tests the offsets below stop (a multiple of 4) of the have bytes at buf;
// a record is kept only when all its bytes lie among them.
void scanBytes(const uint8_t* buf, size_t have, size_t stop, const CrashTimeBounds& bounds,
               DebugEntryList& list) {
  // Headers up to stop - 4 need 24 bytes: stop + 20, or what there is.
  size_t limit = have < stop + kRecordHeaderSize ? have : stop + kRecordHeaderSize;
  size_t from = 0;
  while (from < stop) {
    long p = findCandidate(buf + from, limit - from, bounds);
    if (p < 0) break;
    size_t at = from + static_cast<size_t>(p);
    size_t length = recordLength(ByteView(buf + at, kRecordHeaderSize).le16(8));
    if (at + length <= have) enqueDebugEntry(list, buf + at, length);
    // else the record runs past the end of the file: nothing to take.
    from = at + 4;
  }
}

}  // namespace

bool scanCrashDump(FILE* f, const char* name, const CrashTimeBounds& bounds, DebugEntryList& list,
                   size_t chunk) {
  chunk = chunk < 4096 ? 4096 : chunk & ~size_t(3);
  uint8_t* buf = static_cast<uint8_t*>(std::malloc(chunk + kMaxRecordSize));
  if (!buf) {
    printDiagnostic("malloc(%ld) failed ==> errno %ld\n", static_cast<long>(chunk + kMaxRecordSize),
                    static_cast<long>(errno));
    return false;
  }
  bool ok = true;
  size_t have = 0;  // bytes in buf; buf[0] lies at a multiple of 4 in the file
  bool end = false;
  while (!end) {
    size_t got = std::fread(buf + have, 1, chunk + kMaxRecordSize - have, f);
    if (got == 0) {
      end = true;
      if (std::ferror(f)) {
        printFileError("fread", name, errno);
        ok = false;
      }
    }
    have += got;
    // Offsets below stop are tested now: each leaves room for the longest
    // record, or at the end of the file for the bytes that are there.
    size_t stop;
    if (end)
      stop = have;
    else if (have > kMaxRecordSize)
      stop = (have - kMaxRecordSize) & ~size_t(3);
    else
      continue;
    scanBytes(buf, have, stop, bounds, list);
    if (end) break;
    std::memmove(buf, buf + stop, have - stop);
    have -= stop;
  }
  std::free(buf);
  return ok;
}

bool analyseCrashDump(const char* name) {
  char path[4096];
  if (!name || !*name) {
    if (!crashDumpDefaultPath(path, sizeof path)) {
      printDiagnostic("crashdump filename missing\n");
      return false;
    }
    name = path;
  }
  // "-" is standard input: the scan reads once from start to end.
  bool standardInput = std::strcmp(name, "-") == 0;
  if (standardInput) name = "stdin";
  FILE* f = standardInput ? stdin : std::fopen(name, "rb");
  if (!f) {
    printFileError("fopen", name, errno);
    return false;
  }
  // A directory opens here and fails only on the first read; it is
  // reported as the open failing.
  struct stat st;
  if (::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    printFileError("fopen", name, EISDIR);
    if (!standardInput) std::fclose(f);
    return false;
  }
  std::setvbuf(f, nullptr, _IONBF, 0);  // reads go straight into the chunk
  CrashTimeBounds bounds = crashTimeBounds(std::time(nullptr));
  DebugEntryList list;
  bool ok = scanCrashDump(f, name, bounds, list);
  if (!standardInput) std::fclose(f);
  // Nothing on standard output is also what a wrong file gives: say which.
  if (ok && list.entries.empty()) printDiagnostic("no debug record found in %s\n", SafeName(name).str());
  orderDebugEntries(list);
  emitDebugEntries(list);
  releaseDebugEntries(list);
  return ok;
}
