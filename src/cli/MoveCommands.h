#pragma once
#include "CliArgs.h"

// keltra-cli move FILE --channel|--call|--rx-group-list|--scan-list FROM TO -o OUT [--password TEXT]
int runMoveCommand(const CliArgs& args);
// keltra-cli sort FILE --channels-by rx-frequency | --calls-by call-id -o OUT [--password TEXT]
int runSortCommand(const CliArgs& args);
