#include "modes/settings.h"

Settings g_settings;  // the command line's choices, one set per process
