// Ctrl+C (SIGINT), SIGTERM and SIGHUP during a transfer: the first asks the
// transfers to stop at a safe point (RadioSession's StopRequest), so that
// each radio's state can still be said and logged; a second one ends the
// process at once, as the signal does by default.
#pragma once
#include "RadioSession.h"

class StopOnSignals {
 public:
  StopOnSignals();
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  const StopRequest* request() const;
  // Puts the signals' earlier actions back; when one was caught, ends the
  // process by it (exit status 128 + its number), standard output flushed.
  void endIfSignalled();
};
