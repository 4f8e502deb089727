// The call ledger of a run (--calls): owned here, fed through the record
// loop's tap, finished at the end of the run or at a signal.
#pragma once

#include "dispatch/interp.h"

// Starts the ledger and registers its end with termination.
void callsModeStart();
bool callsModeActive();

// The tap for a run: the ledger's, the pcapng export's, or both in turn
// (nullptr when neither is on).
const RecordTap* callsModeTap(bool pcapng);

// Writes the open calls and the summary (once).
void callsModeFinish();
