#include "app/version.h"

// Generated at configure time from the project version and the checkout.
#include "marlog_version.h"

const char* marlogVersionText() {
  if (sizeof MARLOG_GIT_REVISION > 1) return "marlog " MARLOG_VERSION " (git " MARLOG_GIT_REVISION ")";
  return "marlog " MARLOG_VERSION;
}
