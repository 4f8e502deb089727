#include "platform/tty_mode.h"

#include <unistd.h>

#include <mutex>

namespace {

// The terminal's mode before marlog first changed it: one terminal per
// process. The lock: the signal thread may restore while the main thread sets.
struct {
  std::mutex lock;
  bool recorded = false;
  termios original{};
} g_tty;

}  // namespace

bool ttyModeTake(termios* mode) {
  std::lock_guard<std::mutex> hold(g_tty.lock);
  if (::tcgetattr(STDIN_FILENO, mode) != 0) return false;
  if (!g_tty.recorded) {
    g_tty.original = *mode;
    g_tty.recorded = true;
  }
  return true;
}

void ttyModeRestore() {
  std::lock_guard<std::mutex> hold(g_tty.lock);
  if (g_tty.recorded) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_tty.original);
}
