#pragma once
#include "CliArgs.h"

// Exit code of keltra-cli doctor when a check failed.
constexpr int kExitDoctorFound = 1;
// keltra-cli doctor [--port DEV]: one line per check of the cable, the
// port's rights and users, the line settings and the radio.
int runDoctorCommand(const CliArgs& args);
