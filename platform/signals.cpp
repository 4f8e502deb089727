// The program's end may not run in signal context, so a thread waits for the
// signals synchronously. A window resize is only noted there: the thread that
// draws the screen takes the note when it next looks.
#include "platform/signals.h"

#include <atomic>
#include <csignal>
#include <pthread.h>



static sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGQUIT);
  sigaddset(&set, SIGWINCH);
  return set;
}

void signalsBlock() {
  sigset_t set = handledSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // A closed output pipe shows as a failed write (EPIPE), so that the
  // program ends through terminate() and restores the console.
  std::signal(SIGPIPE, SIG_IGN);
}

// Signals are process-wide: one action for them, and the note of a window
// resize that the monitor takes when it next draws.
static struct {
  SignalAction action = nullptr;
  std::atomic<bool> resized{false};
} g_signals;

static void* waitForSignal(void*) {
  sigset_t set = handledSignals();
  for (;;) {
    int sig = 0;
    if (sigwait(&set, &sig) != 0) continue;
    switch (sig) {
      case SIGINT: g_signals.action(2); break;
      case SIGTERM: g_signals.action(15); break;
      case SIGQUIT: g_signals.action(21); break;
      case SIGWINCH: g_signals.resized.store(true); break;
      default: break;
    }
  }
  return nullptr;
}

void signalsStartHandler(SignalAction action) {
  g_signals.action = action;
  pthread_t t;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_create(&t, &attr, waitForSignal, nullptr);
  pthread_attr_destroy(&attr);
}

bool signalsTakeResize() { return g_signals.resized.exchange(false); }
