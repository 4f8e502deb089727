#include "modes/calls_mode.h"

#include <cstdio>

#include "base/diag.h"
#include "dispatch/call_ledger.h"
#include "dispatch/session.h"
#include "modes/input/interpret_file.h"

void callsModeStart() {
  // Not bound to the main thread: a signal's termination writes the open
  // calls and the summary too; the stream's lock keeps it from a half update.
  registerCleanup(kCleanupCalls, [](int) { callsModeFinish(); });
}

void callsModeFinish() {
  Session& session = runSession();
  FILE* out = session.out ? session.out : stdout;
  flockfile(out);
  callLedgerFinish(session.calls, out);
  std::fflush(out);
  funlockfile(out);
}
