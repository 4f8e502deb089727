#include "modes/settings.h"

Settings g_settings;
