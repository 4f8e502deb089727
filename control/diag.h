// Diagnostics and the single way out of the program.
//
// This sits just above the platform layer: whoever opens a resource that
// must be released at the end registers its clean-up here, so that this file
// knows nothing of the device, the raw file or the console.
#pragma once

#include <cstdint>

#include "trace/textbuf.h"

// Writes "Marlog: " and the formatted message to standard error in one write;
// silent once termination has begun. Adds no newline.
void printDiagnostic(const char* fmt, ...) MARLOG_PRINTF(1, 2);

// The clean-ups of termination, in the order they run.
enum CleanupStep : int {
  kCleanupPcapng,      // write the rest of the pcapng export, close it, summary line
  kCleanupDevice,      // close the device
  kCleanupRawFile,     // close the raw output file
  kCleanupConsole,     // restore the console (gets the exit code)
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

// Termination counter: 0 until terminate() has been entered.
int terminationCount();

// Test and fuzz hook: when set, terminate() calls it with the code instead of
// cleaning up and exiting (the hook must not return, e.g. it longjmps).
using TerminateHook = void (*)(int code);
void setTerminateHook(TerminateHook hook);

// 32-bit "long" of the original platform, for %ld of the messages.
inline long asLong32(unsigned long v) { return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(v))); }
