// Command line of keltra-radio-sim.
#pragma once
#include <string>

#include "SimulatedRadio.h"

struct SimCommandLine {
  // --help and --version are answered on stdout in place of a run.
  enum class Request { Run, Help, Version };
  Request request = Request::Run;
  std::string codeplugFile;   // empty: the built-in demo image
  std::string saveFile;       // memory written here on exit
  bool watchStdin = true;     // end of input ends the simulator
  bool verbose = false;
  SimulatedRadioOptions radio;
};

// Parses argv (without the program name). On a usage error returns false
// and sets `error`.
bool parseSimCommandLine(int argc, char** argv, SimCommandLine& out, std::string& error);

extern const char* const kSimUsage;
