// The exchange steps: each request with its pauses, attempt count and the
// two errors it can end with.
#pragma once
#include <cstdint>

#include "BiText.h"

struct StepSpec {
  const char* request;            // fixed request text; nullptr for block requests
  int pauseBaseMs;                // pause before waiting = base + perAttempt * attempt
  int pausePerAttemptMs;
  int attempts;
  std::uint8_t expectedStatus;    // kReplyStatusData or kReplyStatusAck
  const BiText* timeoutError;     // no reply at all within the wait
  const BiText* noReplyError;     // every attempt answered with something else
  bool statusQueryExtraPauses;    // 2000 ms after a failed 5th, 1000 ms after a failed 10th attempt
};

namespace Steps {
extern const StepSpec kStatus;
extern const StepSpec kInformation;
extern const StepSpec kEnterReadMode;
extern const StepSpec kReadBlock;
extern const StepSpec kLeaveReadMode;
extern const StepSpec kBattery;
extern const StepSpec kModelNumber;
extern const StepSpec kSerialNumber;
extern const StepSpec kCloneRead;
extern const StepSpec kEnterProgramMode;
extern const StepSpec kWriteBlock;
extern const StepSpec kLeaveProgramMode;
}  // namespace Steps

constexpr int kReplyWaitMs = 1500;
constexpr int kEndPauseMs = 100;
constexpr int kStatusExtraPauseAfter5Ms = 2000;
constexpr int kStatusExtraPauseAfter10Ms = 1000;

inline int pauseForAttempt(const StepSpec& step, int attempt) {
  return step.pauseBaseMs + step.pausePerAttemptMs * attempt;
}
