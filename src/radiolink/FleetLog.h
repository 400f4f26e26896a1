// The programming log of a fleet: CSV, one line per radio and run, with the
// time, port, serial number, model, Radio ID before and after, the result
// and the verify. A log that exists is added to, so the runs of a day (and
// the retries of failed radios) stay in one file.
#pragma once
#include <string>
#include <vector>

#include "FleetProgramming.h"
#include "SafeOutput.h"

// "Time,Port,Serial Number,Model,Radio ID Before,Radio ID After,Result,Verified\n"
std::string fleetLogHeader();
// One CSV line per radio; texts in `language`. Verified is "yes", "no: "
// and the reason, or empty when verify was not asked for.
std::string fleetLogLines(const std::vector<FleetRadio>& radios, int language);

// Adds the lines to the log at `path` (the header first when the file is
// new or empty), written as every output is (writeFileSafely).
WriteResult appendFleetLog(const std::string& path, const std::vector<FleetRadio>& radios, int language);
