#include "control/settings.h"

Settings g_settings;
