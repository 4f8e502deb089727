// Diagnostics and the single way out of the program.
//
// This sits just above the platform layer: whoever opens a resource that
// must be released at the end registers its clean-up here, so that this file
// knows nothing of the device, the raw file or the console.
#pragma once

#include <cstdint>

#include "base/textbuf.h"

// Writes "Marlog: " and the formatted message to standard error in one write;
// silent once termination has begun. Adds no newline. A message equal to the
// one before it is held back and counted; the next different message, or the
// end of the program, first prints "last message repeated N times".
void printDiagnostic(const char* fmt, ...) MARLOG_PRINTF(1, 2);

// The same for a message about the input at a byte offset: " at byte offset
// N" goes before its final newline, and messages that differ only in their
// offsets count as repeated (the summary names the last offset).
void printDiagnosticAt(uint64_t offset, const char* fmt, ...) MARLOG_PRINTF(2, 3);

// Prints the count of held-back repeats, if any. terminate() calls it.
void flushRepeatedDiagnostics();
// A failed file call: "CALL(NAME) ==> CODE" with the system error code of
// err, then "NAME: " and the system's reason text; the name is escaped.
void printFileError(const char* call, const char* name, int err);

// Test hook: forgets the message before and any repeats held back.
void forgetDiagnostics();

// The clean-ups of termination, in the order they run.
enum CleanupStep : int {
  kCleanupPcapng,      // write the rest of the pcapng export, close it, summary line
  kCleanupJson,        // write the rest of the JSON lines, close the file
  kCleanupDevice,      // close the device
  kCleanupRawFile,     // close the raw output file
  kCleanupConsole,     // restore the console (gets the exit code)
  kCleanupCalls,       // the call ledger's open calls and summary
  kCleanupBlocks,      // release the request blocks
  kCleanupStopEvent,   // close the stop event
  kCleanupStepCount,
};
using CleanupRoutine = void (*)(int code);
// Registers the clean-up of a step, replacing an earlier one of the same
// step. Registering again after the resource was reopened is harmless.
// A clean-up that only frees the process's memory is bound to the
// registering thread: termination on another thread (a signal's) skips it,
// as it would free what that thread may still be using, and the process's
// end frees it anyway.
void registerCleanup(CleanupStep step, CleanupRoutine routine, bool boundToThread = false);

// Runs every registered clean-up once, in step order, and exits with code.
// The first call decides the exit code: a call from another thread while
// termination runs waits for the process to end, and a call from inside a
// clean-up (one failing because the program is shutting down) goes on with
// the remaining clean-ups and exits with the first code.
[[noreturn]] void terminate(int code);

// Exit code when standard output is a pipe whose reader has gone: what a
// shell reports for cat ended by SIGPIPE (128 + 13).
constexpr int kExitBrokenPipe = 141;

// Ends the program when a write to standard output has failed (checked with
// a flush): a closed pipe quietly with kExitBrokenPipe, any other error with
// "write error on standard output: REASON" and code 1. terminate() makes the
// same check, so output lost at the end is not reported as success either.
void endOnOutputError();

// Termination counter: 0 until terminate() has been entered.
int terminationCount();

// Test and fuzz hook: when set, terminate() calls it with the code instead of
// cleaning up and exiting (the hook must not return, e.g. it longjmps).
using TerminateHook = void (*)(int code);
void setTerminateHook(TerminateHook hook);

// 32-bit "long" of the original platform, for %ld of the messages.
inline long asLong32(unsigned long v) { return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(v))); }
