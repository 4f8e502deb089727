// The --calls option (a row of the long options): after parsing, the call
// ledger is started for the run mode and hooked into termination.
#pragma once

#include "app/options.h"
#include "modes/settings.h"

// Checks the option against the run mode before any output is opened:
// a run mode other than -i, -a or -p, or the pcapng export or the JSON
// lines on standard output beside it, end the program with a diagnostic
// and code 1. Nothing without --calls.
void callsOptionCheck(const Settings& settings, const ModeCounts& counts);

// Starts the ledger's end of run; nothing without --calls.
void callsOptionStart(const Settings& settings);
