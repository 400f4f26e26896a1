#pragma once
#include "CliArgs.h"

// keltra-cli export FILE --channels|--contacts [--format show|common] [-o OUT.csv|-] [--lang en|zh] [--password TEXT]
int runExportCommand(const CliArgs& args);
// keltra-cli import FILE IN.csv|- -o OUT [--replace] [--password TEXT]
int runImportCommand(const CliArgs& args);
