/*
 * Holds the table of exchange steps and decides whether a received frame answers a request.
 * awaitedReply derives from a step and its request bytes the reply type, block address and data
 * size to expect. judgeReply sorts each frame taken from the ReplyChannel into the request's own
 * reply, a refusal, or a stale reply.
 */
#include "ProtocolSteps.h"

#include "MemoryMap.h"
#include "RadioMessages.h"
#include "Requests.h"

namespace Steps {
namespace {
constexpr ReplyKind kData = ReplyKind::Data;
constexpr ReplyKind kAck = ReplyKind::Acknowledge;
constexpr ReplyKind kBlock = ReplyKind::MemoryBlock;
}  // namespace

// clang-format off
//                                 request                         base step tries reply  bytes time-out            no reply          extra  lost
const StepSpec kStatus           {Requests::kStatus,            40, 10, 25, kData,   1, &CommErrors::k1,   &CommErrors::k2,  true,  false};
const StepSpec kInformation      {Requests::kInformation,       70, 10, 10, kData,   kFirmwareVersionSize, &ReadErrors::k1A, &ReadErrors::k9, false, false};
const StepSpec kEnterReadMode    {Requests::kEnterReadMode,     70, 10,  5, kAck,    0, &ReadErrors::k1B,  &ReadErrors::k2,  false, false};
// The two block rows are the only ones with a null request and with retryLostReply set.
const StepSpec kReadBlock        {nullptr,                      20, 10,  6, kBlock,  kBlockSize, &ReadErrors::k1B, &ReadErrors::k3, false, true};
const StepSpec kLeaveReadMode    {Requests::kLeaveReadMode,     70, 10,  5, kAck,    0, &ReadErrors::k1B,  &ReadErrors::k4,  false, false};
// The pause grows with the attempt number, e.g. attempt 2 waits 30 + 20 × 2 = 70 ms.
const StepSpec kBattery          {Requests::kBattery,           30, 20, 20, kData,   1, &ReadErrors::k1A,  &ReadErrors::k11, false, false};
const StepSpec kModelNumber      {Requests::kModelNumber,       70, 10, 10, kData,   kModelNumberSize, &ReadErrors::k1A, &ReadErrors::k8, false, false};
const StepSpec kSerialNumber     {Requests::kSerialNumber,      40, 10, 20, kData,   kSerialNumberSize, &ReadErrors::k1A, &ReadErrors::k6, false, false};
const StepSpec kCloneRead        {Requests::kCloneRead,         40, 10, 20, kData,   kRadioIdSize, &ReadErrors::k1B, &ReadErrors::k10, false, false};
const StepSpec kEnterProgramMode {Requests::kEnterProgramMode,  70, 10,  5, kAck,    0, &WriteErrors::k1,  &WriteErrors::k2, false, false};
const StepSpec kWriteBlock       {nullptr,                      30, 10, 11, kAck,    0, &WriteErrors::k1,  &WriteErrors::k3, false, true};
const StepSpec kLeaveProgramMode {Requests::kLeaveProgramMode,  70, 10,  5, kAck,    0, &WriteErrors::k1,  &WriteErrors::k4, false, false};
// clang-format on
}  // namespace Steps

AwaitedReply awaitedReply(const StepSpec& step, const std::vector<std::uint8_t>& request) {
  // The command is the byte after STX and direction; a request shorter than three bytes counts as
  // command 0.
  const std::uint8_t command = request.size() > 2 ? request[2] : 0;
  switch (step.reply) {
    case ReplyKind::Acknowledge:
      return {step.reply, kReplyAckType, 0, 0};
    case ReplyKind::MemoryBlock: {
      // The address is big-endian, so bytes 0x12 0x40 give 0x1240.
      const unsigned address = request.size() > 4 ? request[3] * 256u + request[4] : 0;
      return {step.reply, kReplyBlockType, address, step.replyDataSize};
    }
    case ReplyKind::Data:
    default:
      // The cast wraps, so command 0xFF awaits reply type 0x00.
      return {step.reply, static_cast<std::uint8_t>(command + 1), 0, step.replyDataSize};
  }
}

Verdict judgeReply(const ReplyFrame& frame, const AwaitedReply& awaited) {
  // A negative acknowledge is a refusal whatever was awaited.
  if (frame.type == kReplyNakType) return Verdict::Refused;
  if (frame.type != awaited.type) return Verdict::Stale;
  if (awaited.kind == ReplyKind::MemoryBlock) {
    // For a block the frame's first two bytes hold its address, in the same big-endian order as
    // the request.
    const unsigned address = frame.bytes[0] * 256u + frame.bytes[1];
    // A block from another address is stale, and that is checked before the length.
    if (address != awaited.address) return Verdict::Stale;
    return frame.length == awaited.dataSize ? Verdict::Taken : Verdict::Refused;
  }
  // A data reply may carry more than the step uses. For an acknowledge dataSize is 0, so any
  // acknowledge frame is taken.
  return frame.length >= awaited.dataSize ? Verdict::Taken : Verdict::Refused;
}
