// The --calls option (a row of the long options): after parsing, the call
// ledger is started for the run mode and hooked into termination.
#pragma once

#include "app/options.h"
#include "modes/settings.h"

// Nothing without --calls. A run mode other than -i, -a or -p, or the
// pcapng export on standard output beside it, ends the program with a
// diagnostic and code 1.
void callsOptionStart(const Settings& settings, const ModeCounts& counts);
