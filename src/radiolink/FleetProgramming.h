// One codeplug onto several radios at once, as `keltra-cli clone --all` and
// Device > Program Several Radios do it: first every radio is asked who it
// is (model, serial number, Radio ID), two radios that report one serial
// number refuse the run, then the Radio ID plan gives each its ID, then each
// radio is cloned (and read back) on its own thread with its own copy of the
// codeplug, with the checks and messages of one clone. The radio the
// codeplug came from (its serial number) is written as Write writes it,
// since a clone refuses it. A failure on one radio never stops or changes
// the others.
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
  // Taken into the runs; a radio left out is not asked, planned or written.
  bool included = true;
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

// The radio answered with the serial number of `image`: it is programmed by
// Write (with the plan's Radio ID or its own) instead of Clone.
bool isCodeplugsOwnRadio(const FleetRadio& radio, const ImageBytes& image);

// The included radios that answered with one serial number, a group of
// indexes (in list order) for each serial number reported more than once.
std::vector<std::vector<std::size_t>> radiosSharingSerials(const std::vector<FleetRadio>& radios);
// "the radios on /dev/pts/3 and /dev/pts/4 report the same serial number
// 7K00000001", a line per group; empty when there are none.
BiString sameSerialText(const std::vector<FleetRadio>& radios);

// Where each radio reports while it runs; each vector is empty or holds one
// entry (possibly null) per radio.
struct FleetHooks {
  std::vector<TransferProgress*> progress;
  std::vector<SerialTrace*> traces;
  // A message of the port's watcher (a vanished cable), from its thread.
  std::function<void(std::size_t radio, const std::string& text)> onMessage;
  // A radio's part of the run is over (it did not answer, or it was
  // programmed or failed, verify included), from its thread; `state` is a
  // copy of what the run found.
  std::function<void(std::size_t radio, const FleetRadio& state)> onFinished;
  // Stops every radio's write or clone at its next safe point (may be null).
  const StopRequest* stop = nullptr;
};

// Which radios of the list a run takes: empty for every included one, else
// one flag per radio (a retry of the failed ones); a radio left out is never
// taken.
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

// Sets each included radio's radioIdToGive by the plan (CountUp in the
// order of the included radios, FromFile by the serial numbers the radios
// gave). Returns the refusal when the plan does not fit; then nothing may
// be written (the IDs it could give are set all the same, for a preview). `perRadio`, when given, gets each radio's own part of a
// refusal (a FromFile plan's "no Radio ID for ..."; empty for the others).
BiString planFleetRadioIds(std::vector<FleetRadio>& radios, const RadioIdChoice& choice,
                           std::vector<BiString>* perRadio = nullptr);

// Clones `image` onto every selected radio that answered identifyFleet, all
// at once (Write onto the codeplug's own radio); a radio that did not answer
// keeps its error and is left alone. With `verify` each radio is read back on
// its own thread after its clone.
void cloneFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, bool verify, const FleetHooks& hooks,
                const FleetSelection& selected = {});

// Why a run wrote no radio at all.
struct FleetRefusal {
  enum class Kind { None, Plan, SameSerial };
  Kind kind = Kind::None;
  BiString text;
  bool refused() const { return kind != Kind::None; }
};

// The whole run: a count-up plan is checked before any radio is asked; the
// selected radios are asked who they are; two included radios with one
// serial number refuse the run; the plan is made over the included radios
// (so a retry keeps each radio's place and ID); then the selected radios are
// cloned. Returns the refusal (no radio was written), else none.
FleetRefusal programFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, const RadioIdChoice& choice,
                          bool verify, const FleetHooks& hooks, const FleetSelection& selected = {});

// The verify's one-line text: "Write verified", the mismatch message or the
// read-back's error, in `language`; empty when verify did not run.
std::string fleetVerifyText(const FleetRadio& radio, int language);
// The radio's result in one line: "ok", or the error message followed, for
// a stopped or a failed write, by what the radio now holds; in `language`.
std::string fleetResultText(const FleetRadio& radio, int language);
