#include "SignalStop.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {
constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kStoppingSignals / sizeof kStoppingSignals[0];

StopRequest g_stop{false};
volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previous[kSignalCount];
bool g_installed = false;

const char kStopping[] =
    "\nkeltra-cli: stopping after the block in hand (press Ctrl+C again to end at once)\n";

// Ends the process by `signal` with its default action (only calls that
// are safe in a signal handler).
void endBy(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

void askToStop(int signal) {
  // The second signal ends the process as it would have at once.
  if (g_signal != 0) return endBy(signal);
  g_signal = signal;
  g_stop.store(true);
  (void)!::write(STDERR_FILENO, kStopping, sizeof kStopping - 1);
}

void restore() {
  if (!g_installed) return;
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kStoppingSignals[i], &g_previous[i], nullptr);
  g_installed = false;
}
}  // namespace

StopOnSignals::StopOnSignals() {
  g_stop.store(false);
  g_signal = 0;
  struct sigaction action {};
  action.sa_handler = askToStop;
  sigemptyset(&action.sa_mask);
  // Blocking calls go on after the handler: the transfer looks at the
  // request between blocks.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kStoppingSignals[i], &action, &g_previous[i]);
  g_installed = true;
}

StopOnSignals::~StopOnSignals() { restore(); }

const StopRequest* StopOnSignals::request() const { return &g_stop; }

void StopOnSignals::endIfSignalled() {
  restore();
  const int caught = g_signal;
  if (caught == 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  endBy(caught);
}
