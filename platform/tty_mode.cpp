#include "platform/tty_mode.h"

#include <unistd.h>

#include <mutex>

namespace {

std::mutex g_lock;  // the signal thread may restore while the main thread sets
bool g_recorded = false;
termios g_original{};

}  // namespace

bool ttyModeTake(termios* mode) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (::tcgetattr(STDIN_FILENO, mode) != 0) return false;
  if (!g_recorded) {
    g_original = *mode;
    g_recorded = true;
  }
  return true;
}

void ttyModeRestore() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_recorded) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
}
