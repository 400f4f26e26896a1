// keltra-cli clone onto several radios at once (FleetProgramming.h): the
// progress on stderr, one result line per port on stdout, the programming
// log, and the exit code.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CodeplugImage.h"
#include "FleetRequest.h"

// False (with the name in `duplicate`) when two entries name the same node.
bool distinctPorts(const std::vector<std::string>& devices, std::string& duplicate);

struct FleetCloneOptions {
  // With a trace, each port's line is traced to "<tracePath>.<port>" (e.g.
  // trace.txt.ttyUSB0).
  std::optional<std::string> tracePath;
  const StopRequest* stop = nullptr;   // stops every radio at a safe point
};

// Runs the request: clones its codeplug onto every radio in parallel.
// Progress goes to stderr, one line per port; at the end stdout gets one
// line per port, "DEV\tok" or "DEV\t<the error message>"; with verify the
// line says "Write verified" or the mismatch (or read-back error) on one
// line. A Radio ID plan that does not fit the radios found is refused (65)
// before any radio is written. Returns 0 when every radio took (and
// verified) the codeplug, 3 when any radio failed with a radio error, else 4
// when any verify found a mismatch, else 2 when the log could not be written.
int runFleetClone(FleetRequest& request, const FleetCloneOptions& options);

// "ttyUSB0" for /dev/ttyUSB0, "pts_3" for /dev/pts/3.
std::string tracePortSuffix(const std::string& device);
