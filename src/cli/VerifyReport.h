// How keltra-cli reports a verify after write (--verify on write and clone).
#pragma once
#include <string>

#include "VerifyWrite.h"

// 0 when verified (or not asked for), 4 for a mismatch, 3 when the
// read-back failed (a radio error).
int verifyExitCode(const VerifyOutcome& outcome);

// "Write verified", the mismatch message, or the read-back's error (English,
// "\r\n" line breaks as in the message boxes). Empty when not asked for.
std::string verifyResultText(const VerifyOutcome& outcome);
