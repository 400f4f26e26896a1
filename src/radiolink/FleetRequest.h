// One run of programming several radios as the user asks for it, the same
// from Device > Program Several Radios and from `keltra-cli clone`: the
// codeplug (with the date stamp it is sent with), the radios, the Radio ID
// plan, verify and the programming log. The plan is read, the log checked
// and the codeplug stamped here, by one set of rules; each caller only says
// a refusal in its own way.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "FleetProgramming.h"
#include "InputFile.h"
#include "SafeOutput.h"

// The Radio ID plan as the user gives it.
struct RadioIdPlanGiven {
  RadioIdPlanKind kind = RadioIdPlanKind::KeepOwn;
  std::string start;      // CountUp: the first Radio ID as typed
  std::string filePath;   // FromFile: the Radio ID file
};

// Why a given plan is not one.
enum class RadioIdPlanFault {
  None,
  NoStart,          // CountUp without a first Radio ID
  BadStart,         // a first Radio ID that is not 1 to 9999999
  NoFile,           // FromFile without a file
  FileUnreadable,   // the file cannot be read (RadioIdPlanReading::problem)
  FileRefused       // the file is no Radio ID file (its error in choice.file)
};

struct RadioIdPlanReading {
  RadioIdChoice choice;   // the plan; with FileRefused, the refused file
  RadioIdPlanFault fault = RadioIdPlanFault::None;
  InputProblem problem;   // why the file could not be read
  bool ok() const { return fault == RadioIdPlanFault::None; }
};

// Reads a file the user named (a caller that takes standard input for "-"
// reads it there).
using InputReader = InputProblem (*)(const std::string& path, std::string& data);

// The plan: the first Radio ID taken by normalRadioId, the Radio ID file
// read with `read` and readRadioIdFile.
RadioIdPlanReading readRadioIdPlan(const RadioIdPlanGiven& given, InputReader read = readInputFile);

struct FleetRequest {
  ImageBytes codeplug{};     // as it is sent, once stampForSending ran
  std::string codeplugPath;  // the file it was read from; empty for an open codeplug
  std::vector<FleetRadio> radios;
  RadioIdPlanGiven plan;
  RadioIdChoice radioIds;    // the plan as read (readRadioIdPlan)
  bool verify = false;
  std::string logPath;       // empty: no programming log

  // The files the run reads, which the log may not be: the codeplug's file
  // and the Radio ID file of a FromFile plan.
  std::vector<std::string> inputs() const;
};

// Stamps the codeplug with today's date, as every codeplug sent to a radio
// is stamped.
void stampForSending(FleetRequest& request);

// programFleet with the request's radios, codeplug, plan and verify.
FleetRefusal programFleet(FleetRequest& request, const FleetHooks& hooks, const FleetSelection& selected = {});
