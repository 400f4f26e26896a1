#pragma once
#include "CliArgs.h"

// keltra-cli info FILE [--password TEXT]
int runInfoCommand(const CliArgs& args);
// keltra-cli save IN -o OUT [--password TEXT]
int runSaveCommand(const CliArgs& args);
// keltra-cli show FILE [-o OUT|-] [--lang en|zh] [--password TEXT]
int runShowCommand(const CliArgs& args);
