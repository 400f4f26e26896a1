#pragma once
#include "CliArgs.h"

// keltra-cli apply FILE CHANGES -o OUT [--password TEXT]
int runApplyCommand(const CliArgs& args);
