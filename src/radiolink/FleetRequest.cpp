/*
 * Turns the plan a user gives into the RadioIdChoice that programFleet takes, and forwards a whole
 * FleetRequest to it. readRadioIdPlan checks a CountUp start or reads and parses a Radio ID file,
 * recording which step faulted. inputs lists the files the log must not be.
 */
#include "FleetRequest.h"

#include "LastProgrammed.h"

RadioIdPlanReading readRadioIdPlan(const RadioIdPlanGiven& given, InputReader read) {
  RadioIdPlanReading reading;
  reading.choice.kind = given.kind;
  if (given.kind == RadioIdPlanKind::CountUp) {
    const std::optional<std::string> start = normalRadioId(given.start);
    // An empty start is NoStart and any other unusable text is BadStart; either way, choice.start
    // stays empty.
    if (!start) reading.fault = given.start.empty() ? RadioIdPlanFault::NoStart : RadioIdPlanFault::BadStart;
    reading.choice.start = start.value_or(std::string());
  } else if (given.kind == RadioIdPlanKind::FromFile) {
    if (given.filePath.empty()) {
      reading.fault = RadioIdPlanFault::NoFile;
      return reading;
    }
    std::string text;
    // The reader is passed in so a caller can read "-" from standard input.
    reading.problem = read(given.filePath, text);
    if (!reading.problem.none()) {
      reading.fault = RadioIdPlanFault::FileUnreadable;
      return reading;
    }
    reading.choice.file = readRadioIdFile(text);
    // On FileRefused, the refused file stays in choice.file so its error can be shown.
    if (!reading.choice.file.ok()) reading.fault = RadioIdPlanFault::FileRefused;
  }
  return reading;
}

std::vector<std::string> FleetRequest::inputs() const {
  std::vector<std::string> files;
  if (!codeplugPath.empty()) files.push_back(codeplugPath);
  // A file path left over from another plan kind is not an input.
  if (plan.kind == RadioIdPlanKind::FromFile && !plan.filePath.empty()) files.push_back(plan.filePath);
  return files;
}

void stampForSending(FleetRequest& request) { StampLastProgrammedNow(request.codeplug); }

FleetRefusal programFleet(FleetRequest& request, const FleetHooks& hooks, const FleetSelection& selected) {
  return programFleet(request.radios, request.codeplug, request.radioIds, request.verify, hooks, selected);
}
