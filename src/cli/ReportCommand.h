#pragma once
#include "CliArgs.h"

// keltra-cli report FILE -o OUT.pdf [--lang en|zh] [--password TEXT]
int runReportCommand(const CliArgs& args);
