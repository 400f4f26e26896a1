// The exchange steps: each request with its pauses, attempt count and the
// two errors it can end with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BiText.h"
#include "FrameReceiver.h"

// What answers a step's request: an acknowledge, a data reply whose type is
// the request's command plus 1, or the memory block at the request's address.
enum class ReplyKind : std::uint8_t { Acknowledge, Data, MemoryBlock };

struct StepSpec {
  const char* request;            // fixed request text; nullptr for block requests
  int pauseBaseMs;                // pause before waiting = base + perAttempt * attempt
  int pausePerAttemptMs;
  int attempts;
  ReplyKind reply;
  // The data bytes the step uses: a data reply must hold at least these, a
  // memory block exactly these.
  std::size_t replyDataSize;
  const BiText* timeoutError;     // no reply at all within the wait
  const BiText* noReplyError;     // every attempt answered with something else
  bool statusQueryExtraPauses;    // 2000 ms after a failed 5th, 1000 ms after a failed 10th attempt
  // A block's lost reply is asked for again, as a refused one is (at most
  // kLostReplyRetries times in a step); other steps end at the first silence.
  bool retryLostReply;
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
constexpr int kLostReplyRetries = 2;

inline int pauseForAttempt(const StepSpec& step, int attempt) {
  return step.pauseBaseMs + step.pausePerAttemptMs * attempt;
}

// The reply a request waits for: its kind, and for a data reply its type,
// for a memory block its address, from the request's own bytes
// (02 71 command [address high, address low, length ...]).
struct AwaitedReply {
  ReplyKind kind;
  std::uint8_t type;
  unsigned address;
  std::size_t dataSize;
};
AwaitedReply awaitedReply(const StepSpec& step, const std::vector<std::uint8_t>& request);

// Taken: the request's own reply. Refused: a negative acknowledge, or the
// request's own reply type with the wrong length. Stale: the reply of another
// command or block, which answers an earlier request, late or twice.
enum class Verdict { Taken, Refused, Stale };
Verdict judgeReply(const ReplyFrame& frame, const AwaitedReply& awaited);
