// Program version, fixed when the build is configured.
#pragma once

// "marlog X.Y.Z", followed by " (git REVISION)" when built from a checkout.
const char* marlogVersionText();
