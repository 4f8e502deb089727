// The --pcapng FILE option: taken out of the arguments before the short
// options are parsed, then the export is opened and hooked into the record
// loop and into termination.
#pragma once

#include "control/options.h"

// Removes "--pcapng FILE" from argv (argc shrinks). file stays nullptr when
// the option is absent. Returns false when the option has no file name.
bool pcapngOptionTake(int& argc, char** argv, const char*& file);

// Opens the export for the run mode that counts select; a run mode other
// than -i, -a or -p, or a file that cannot be opened, ends the program with
// a diagnostic and code 1. With FILE "-" no text is printed.
void pcapngOptionStart(const char* file, const ModeCounts& counts);
