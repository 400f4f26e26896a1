// How keltra-cli reports a verify after write (--verify on write and clone).
#pragma once
#include <string>

#include "VerifyWrite.h"

// 0 when verified (or not asked for), 4 for a mismatch, 3 when the
// read-back failed (a radio error).
int verifyExitCode(const VerifyOutcome& outcome);

