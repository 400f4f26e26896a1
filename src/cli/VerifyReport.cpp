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

std::string verifyResultText(const VerifyOutcome& outcome) {
  switch (outcome.status) {
    case VerifyStatus::NotRun: return {};
    case VerifyStatus::Verified: return VerifyTexts::kWriteVerified.en;
    case VerifyStatus::Mismatch: return verifyMismatchMessage(outcome, 0);
    case VerifyStatus::ReadBackFailed: return outcome.readBackError->en;
  }
  return {};
}
