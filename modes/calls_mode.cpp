#include "modes/calls_mode.h"

#include <cstdio>

#include "base/diag.h"
#include "dispatch/call_ledger.h"
#include "dispatch/pcap_export.h"

namespace {

// The run's ledger: one per process, as the run mode is.
CallLedger* g_ledger = nullptr;

// Every ledger update and the final lines take the output stream's lock:
// the record loop holds it for a whole batch, so a signal's finish waits
// for the batch and never sees a half-updated call.
void ledgerRecord(const DebugRecord& rec) {
  flockfile(stdout);
  callLedgerRecord(*g_ledger, stdout, rec);
  funlockfile(stdout);
}
void ledgerBufferEnd() { std::fflush(stdout); }

void bothRecord(const DebugRecord& rec) {
  kPcapExportTap.record(rec);
  ledgerRecord(rec);
}
void bothBufferEnd() {
  kPcapExportTap.bufferEnd();
  ledgerBufferEnd();
}

constexpr RecordTap kLedgerTap = {ledgerRecord, ledgerBufferEnd};
constexpr RecordTap kBothTap = {bothRecord, bothBufferEnd};

}  // namespace

void callsModeStart() {
  if (!g_ledger) g_ledger = new CallLedger();
  registerCleanup(kCleanupCalls, [](int) { callsModeFinish(); });
}

bool callsModeActive() { return g_ledger != nullptr; }

const RecordTap* callsModeTap(bool pcapng) {
  if (!g_ledger) return pcapng ? &kPcapExportTap : nullptr;
  return pcapng ? &kBothTap : &kLedgerTap;
}

void callsModeFinish() {
  if (!g_ledger) return;
  flockfile(stdout);
  callLedgerFinish(*g_ledger, stdout);
  std::fflush(stdout);
  funlockfile(stdout);
}
