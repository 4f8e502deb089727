// The --json FILE option (a row of the long options): after parsing, the
// JSON export is opened and hooked into the record loop and into
// termination.
#pragma once

#include "app/options.h"
#include "modes/settings.h"

// Opens the export of settings.jsonFile (nothing when it is nullptr) for the
// run mode that counts select and sets settings.json; a run mode other than
// -i, -a or -p, standard output asked for by both --json and --pcapng, or a
// file that cannot be opened ends the program with a diagnostic and code 1.
void jsonOptionStart(Settings& settings, const ModeCounts& counts);
