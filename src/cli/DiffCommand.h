#pragma once
#include "CliArgs.h"

constexpr int kExitDiffers = 1;
// keltra-cli diff A B [--lang en|zh] [--password TEXT]
// keltra-cli diff A --radio [--port DEV] [--lang en|zh] [--password TEXT]
int runDiffCommand(const CliArgs& args);
