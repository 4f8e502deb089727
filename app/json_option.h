// The --json FILE option (a row of the long options): after parsing, the
// JSON export is opened and hooked into the record loop and into
// termination.
#pragma once

#include "app/options.h"
#include "modes/settings.h"

// Checks the option against the run mode that counts select before any
// output is opened: a run mode other than -i, -a or -p, or standard output
// asked for by both --json and --pcapng, ends the program with a diagnostic
// and code 1. Nothing when settings.jsonFile is nullptr.
void jsonOptionCheck(const Settings& settings, const ModeCounts& counts);

// Opens the export of settings.jsonFile in the run's session; a file that
// cannot be opened ends the program with a diagnostic and code 1.
void jsonOptionStart(const Settings& settings);
