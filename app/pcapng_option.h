// The --pcapng FILE option (a row of the long options): after parsing, the
// export is opened and hooked into the record loop and into termination.
#pragma once

#include "app/options.h"

// Checks that the export suits the run mode that counts select, before
// anything opens: --pcapng with a run mode other than -i, -a or -p, or
// --pcapng-kinds without --pcapng, ends the program with a diagnostic and
// code 1.
void pcapngOptionCheck(const Settings& settings, const ModeCounts& counts);

// Opens the export (nothing when file is nullptr); a file that cannot be
// opened ends the program with a diagnostic and code 1. With FILE "-" no
// text is printed.
void pcapngOptionStart(const char* file);
