// The --pcapng FILE option (a row of the long options): after parsing, the
// export is opened and hooked into the record loop and into termination.
#pragma once

#include "app/options.h"

// Opens the export (nothing when file is nullptr) for the run mode that
// counts select; a run mode other than -i, -a or -p, or a file that cannot
// be opened, ends the program with a diagnostic and code 1. With FILE "-" no
// text is printed.
void pcapngOptionStart(const char* file, const ModeCounts& counts);
