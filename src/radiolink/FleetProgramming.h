// One codeplug onto several radios at once, as `keltra-cli clone --all` and
// Device > Program Several Radios do it: first every radio is asked who it
// is (model, serial number, Radio ID), then the Radio ID plan gives each its
// ID, then each radio is cloned (and read back) on its own thread with its
// own copy of the codeplug, with the checks and messages of one clone. A
// failure on one radio never stops or changes the others.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RadioIdPlan.h"
#include "RadioSession.h"
#include "VerifyWrite.h"

struct FleetRadio {
  std::string device;
  // The Radio ID the plan gives this radio; none keeps the radio's own.
  std::optional<std::string> radioIdToGive;

  // What happened to it.
  std::optional<RadioIdentity> identity;   // who the radio said it is
  TransferResult error = nullptr;          // why it was not programmed (query or clone)
  bool programmed = false;                 // the radio took the whole codeplug
  unsigned blocksWritten = 0;              // what it took of it (TransferControl)
  VerifyOutcome verify;                    // NotRun unless verify was asked for
  std::string radioIdAfter;                // the ID it was given, once programmed
  std::string finishedAt;                  // local time, "2026-12-13 10:39:17"

  // Programmed, and verified when verify was asked for.
  bool succeeded() const;
};

// The radios on these device nodes, nothing known about them yet.
std::vector<FleetRadio> fleetOnDevices(const std::vector<std::string>& devices);

// Where each radio reports while it runs; each vector is empty or holds one
// entry (possibly null) per radio.
struct FleetHooks {
  std::vector<TransferProgress*> progress;
  std::vector<SerialTrace*> traces;
  // A message of the port's watcher (a vanished cable), from its thread.
  std::function<void(std::size_t radio, const std::string& text)> onMessage;
  // Stops every radio's clone at its next safe point (may be null).
  const StopRequest* stop = nullptr;
};

// Which radios of the list a run takes: empty for every one, else one flag
// per radio (a retry of the failed ones).
using FleetSelection = std::vector<bool>;

// Asks each selected radio who it is, each on its own thread; forgets what
// an earlier run found out about it.
void identifyFleet(std::vector<FleetRadio>& radios, const FleetHooks& hooks, const FleetSelection& selected = {});

enum class RadioIdPlanKind { KeepOwn, CountUp, FromFile };

struct RadioIdChoice {
  RadioIdPlanKind kind = RadioIdPlanKind::KeepOwn;
  std::string start;   // CountUp: the first ID (normalRadioId's text)
  RadioIdFile file;    // FromFile: a file readRadioIdFile accepted
};

// Sets each radio's radioIdToGive by the plan (CountUp in the order of
// `radios`, FromFile by the serial numbers the radios gave). Returns the
// refusal when the plan does not fit; then nothing may be written.
BiString planFleetRadioIds(std::vector<FleetRadio>& radios, const RadioIdChoice& choice);

// Clones `image` onto every selected radio that answered identifyFleet, all
// at once; a radio that did not answer keeps its error and is left alone.
// With `verify` each radio is read back on its own thread after its clone.
void cloneFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, bool verify, const FleetHooks& hooks,
                const FleetSelection& selected = {});

// The whole run: a count-up plan is checked before any radio is asked; the
// selected radios are asked who they are; the plan is made over the whole
// list (so a retry keeps each radio's place and ID); then the selected radios
// are cloned. Returns the plan's refusal (no radio was written), else empty.
BiString programFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, const RadioIdChoice& choice,
                      bool verify, const FleetHooks& hooks, const FleetSelection& selected = {});

// The verify's one-line text: "Write verified", the mismatch message or the
// read-back's error, in `language`; empty when verify did not run.
std::string fleetVerifyText(const FleetRadio& radio, int language);
// The radio's result in one line: "ok", or the error message followed, for
// a stopped or a failed write, by what the radio now holds; in `language`.
std::string fleetResultText(const FleetRadio& radio, int language);
