// keltra-cli clone onto several radios at once: each port on its own thread
// with its own copy of the codeplug, the same checks and messages as one
// clone; a failure on one port never touches the others.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CodeplugImage.h"

// False (with the name in `duplicate`) when two entries name the same node.
bool distinctPorts(const std::vector<std::string>& devices, std::string& duplicate);

// Clones `image` onto every device in parallel. Progress goes to stderr, one
// line per port; at the end stdout gets one line per port, "DEV\tok" or
// "DEV\t<the error message>". With `tracePath`, each port's line is traced
// to "<tracePath>.<port>" (e.g. trace.txt.ttyUSB0). With `verify`, each
// radio is read back on its own thread after its clone, and its line says
// "Write verified" or the mismatch (or read-back error) on one line.
// Returns 0 when every radio took (and verified) the codeplug, 3 when any
// radio failed with a radio error, else 4 when any verify found a mismatch.
int runFleetClone(const std::vector<std::string>& devices, const ImageBytes& image,
                  const std::optional<std::string>& tracePath, bool verify = false);

// "ttyUSB0" for /dev/ttyUSB0, "pts_3" for /dev/pts/3.
std::string tracePortSuffix(const std::string& device);
