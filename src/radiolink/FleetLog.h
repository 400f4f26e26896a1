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

// The checks of writeFileSafely (`inputs` are the files the run reads),
// and of an existing log: it must be readable, within the size limit of
// every input, and begin with the log's header line (a UTF-8 byte order
// mark and a CR LF line end, as a spreadsheet saves it again, are fine).
// A file that is not a log is refused, never added to. `existing` gets the
// log's text ("" for a new one).
WriteResult checkFleetLog(const std::string& path, const std::vector<std::string>& inputs = {},
                          std::string* existing = nullptr);

// Adds the lines to the log at `path` (the header first when the file is
// new or empty), written as every output is (writeFileSafely), after the
// checks of checkFleetLog.
WriteResult appendFleetLog(const std::string& path, const std::vector<FleetRadio>& radios, int language);
