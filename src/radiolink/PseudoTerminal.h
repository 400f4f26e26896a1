// Who holds the master side of a pseudo-terminal. A simulated radio is
// offered as a programming cable through its pseudo-terminal (/dev/pts/N),
// whose master side keltra-radio-sim holds; `keltra-cli ports` names it so
// instead of calling it a USB bridge.
#pragma once
#include <optional>
#include <string>

#include "PortDiscovery.h"

struct PseudoTerminalHolder {
  int pid = 0;
  std::string program;   // the base name of the program's first argument
};

constexpr const char* kSimulatorProgram = "keltra-radio-sim";

// The process holding the master side of `node` (a /dev/pts/N node, also
// through a link), found in PROC by the "tty-index" of its descriptors on
// /dev/ptmx; none for another node or when no process may be seen holding it.
std::optional<PseudoTerminalHolder> pseudoTerminalHolder(const std::string& node, const std::string& procRoot = "/proc");

// What a cable is, as `keltra-cli ports` names it: "simulated radio
// (keltra-radio-sim, pid 1234)", "pseudo-terminal of PROGRAM (pid N)",
// "pseudo-terminal", or the cable's display name.
std::string cableDescription(const SSerInfo& port, const std::string& procRoot = "/proc");
