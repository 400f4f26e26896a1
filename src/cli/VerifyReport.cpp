/*
 * Turns a verify-after-write outcome into the command's exit code; a status outside the four
 * listed falls back to the device error.
 */
#include "VerifyReport.h"

#include "CliSupport.h"
#include "RadioMessages.h"

int verifyExitCode(const VerifyOutcome& outcome) {
  switch (outcome.status) {
    case VerifyStatus::NotRun:
    case VerifyStatus::Verified: return kExitOk;
    case VerifyStatus::Mismatch: return kExitVerifyMismatch;
    case VerifyStatus::ReadBackFailed: return kExitDeviceError;
  }
  return kExitDeviceError;
}
