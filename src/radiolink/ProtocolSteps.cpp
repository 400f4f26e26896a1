#include "ProtocolSteps.h"

#include "FrameReceiver.h"
#include "RadioMessages.h"
#include "Requests.h"

namespace Steps {
namespace {
constexpr std::uint8_t kData = kReplyStatusData;
constexpr std::uint8_t kAck = kReplyStatusAck;
}  // namespace

// clang-format off
//                                 request                         base step tries expect  time-out            no reply
const StepSpec kStatus           {Requests::kStatus,            40, 10, 25, kData, &CommErrors::k1,   &CommErrors::k2,  true};
const StepSpec kInformation      {Requests::kInformation,       70, 10, 10, kData, &ReadErrors::k1A,  &ReadErrors::k9,  false};
const StepSpec kEnterReadMode    {Requests::kEnterReadMode,     70, 10,  5, kAck,  &ReadErrors::k1B,  &ReadErrors::k2,  false};
const StepSpec kReadBlock        {nullptr,                      20, 10,  6, kData, &ReadErrors::k1B,  &ReadErrors::k3,  false};
const StepSpec kLeaveReadMode    {Requests::kLeaveReadMode,     70, 10,  5, kAck,  &ReadErrors::k1B,  &ReadErrors::k4,  false};
const StepSpec kBattery          {Requests::kBattery,           30, 20, 20, kData, &ReadErrors::k1A,  &ReadErrors::k11, false};
const StepSpec kModelNumber      {Requests::kModelNumber,       70, 10, 10, kData, &ReadErrors::k1A,  &ReadErrors::k8,  false};
const StepSpec kSerialNumber     {Requests::kSerialNumber,      40, 10, 20, kData, &ReadErrors::k1A,  &ReadErrors::k6,  false};
const StepSpec kCloneRead        {Requests::kCloneRead,         40, 10, 20, kData, &ReadErrors::k1B,  &ReadErrors::k10, false};
const StepSpec kEnterProgramMode {Requests::kEnterProgramMode,  70, 10,  5, kAck,  &WriteErrors::k1,  &WriteErrors::k2, false};
const StepSpec kWriteBlock       {nullptr,                      30, 10, 11, kAck,  &WriteErrors::k1,  &WriteErrors::k3, false};
const StepSpec kLeaveProgramMode {Requests::kLeaveProgramMode,  70, 10,  5, kAck,  &WriteErrors::k1,  &WriteErrors::k4, false};
// clang-format on
}  // namespace Steps
