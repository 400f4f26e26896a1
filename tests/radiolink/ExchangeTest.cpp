// The exchange rule in virtual time: pauses per attempt, the last attempt,
// the status query's extra pauses, time-out versus no-reply errors.
#include <gtest/gtest.h>

#include <numeric>

#include "RadioMessages.h"
#include "RadioSession.h"
#include "Requests.h"
#include "VirtualRadio.h"

namespace {
struct Rig {
  explicit Rig(SimulatedRadioOptions options, ImageBytes memory = patternedMemory(3))
      : radio(memory, std::move(options)), port(clock, channel, radio), session(port, clock, channel) {}
  VirtualClock clock;
  ReplyChannel channel;
  SimulatedRadio radio;
  VirtualRadioPort port;
  RadioSession session;
};

SimulatedRadioOptions withFaults(std::uint8_t command, CommandFaults faults) {
  SimulatedRadioOptions options;
  options.faults[command] = faults;
  return options;
}

// Sum of the step's pauses over attempts 1..n.
int pausesUpTo(const StepSpec& step, int n) {
  int total = 0;
  for (int a = 1; a <= n; ++a) total += pauseForAttempt(step, a);
  return total;
}

TEST(Exchange, FirstAttemptCostsExactlyItsPause) {
  Rig rig({});
  EXPECT_EQ(rig.session.Exchange(Steps::kStatus, Requests::kStatus), nullptr);
  EXPECT_EQ(rig.clock.now, 50);
  EXPECT_EQ(rig.channel.ReplyStatus.load(), 0) << "a taken reply clears ReplyStatus";
  EXPECT_TRUE(rig.port.IsOpen());
}

TEST(Exchange, StatusQueryAnsweredOnItsLastAttempt) {
  Rig rig(withFaults(0x92, {.nakFirst = 24}));
  EXPECT_EQ(rig.session.Exchange(Steps::kStatus, Requests::kStatus), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x92), 25);
  EXPECT_EQ(rig.clock.now, pausesUpTo(Steps::kStatus, 25) + 2000 + 1000);
}

TEST(Exchange, StatusQueryNeverAnsweredGivesCommunicationError2) {
  Rig rig(withFaults(0x92, {.nakFirst = 1000}));
  EXPECT_EQ(rig.session.Exchange(Steps::kStatus, Requests::kStatus), &CommErrors::k2);
  EXPECT_EQ(rig.radio.requestsSeen(0x92), 25);
  EXPECT_FALSE(rig.port.IsOpen());
  // 50..290 ms, the extra 2000 after the 5th and 1000 after the 10th attempt.
  std::vector<int> expected;
  for (int a = 1; a <= 25; ++a) {
    expected.push_back(40 + 10 * a);
    if (a == 5) expected.push_back(2000);
    if (a == 10) expected.push_back(1000);
  }
  EXPECT_EQ(rig.clock.pauses, expected);
}

TEST(Exchange, SilenceAfterAnyAttemptIsATimeOutAtOnce) {
  Rig silent(withFaults(0x92, {.ignoreFirst = 1}));
  EXPECT_EQ(silent.session.Exchange(Steps::kStatus, Requests::kStatus), &CommErrors::k1);
  EXPECT_EQ(silent.clock.now, 50 + kReplyWaitMs);
  EXPECT_EQ(silent.radio.requestsSeen(0x92), 1);
  EXPECT_FALSE(silent.port.IsOpen());
}

struct StepCase {
  const char* name;
  const StepSpec* step;
  std::uint8_t command;
  const BiText* timeoutError;
  const BiText* noReplyError;
};

// Test names in listings: the case name, not the bytes of the case.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepErrors : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepErrors, LastAttemptSucceedsOneMoreFails) {
  const StepCase& c = GetParam();
  const std::string request = c.step->request ? c.step->request : readBlockRequest(8);
  {
    Rig rig(withFaults(c.command, {.nakFirst = c.step->attempts - 1}));
    EXPECT_EQ(rig.session.Exchange(*c.step, request), nullptr);
    EXPECT_EQ(rig.clock.now, pausesUpTo(*c.step, c.step->attempts));
  }
  {
    Rig rig(withFaults(c.command, {.nakFirst = c.step->attempts}));
    EXPECT_EQ(rig.session.Exchange(*c.step, request), c.noReplyError);
    EXPECT_EQ(rig.radio.requestsSeen(c.command), c.step->attempts);
    EXPECT_FALSE(rig.port.IsOpen());
  }
  {
    Rig rig(withFaults(c.command, {.ignoreFirst = 1}));
    EXPECT_EQ(rig.session.Exchange(*c.step, request), c.timeoutError);
    EXPECT_FALSE(rig.port.IsOpen());
  }
}

// Write block needs programming mode in the simulated radio; its row is
// covered with the write sequence.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepErrors,
    ::testing::Values(StepCase{"information", &Steps::kInformation, 0x70, &ReadErrors::k1A, &ReadErrors::k9},
                      StepCase{"enterRead", &Steps::kEnterReadMode, 0x22, &ReadErrors::k1B, &ReadErrors::k2},
                      StepCase{"readBlock", &Steps::kReadBlock, 0x02, &ReadErrors::k1B, &ReadErrors::k3},
                      StepCase{"leaveRead", &Steps::kLeaveReadMode, 0x23, &ReadErrors::k1B, &ReadErrors::k4},
                      StepCase{"battery", &Steps::kBattery, 0x7C, &ReadErrors::k1A, &ReadErrors::k11},
                      StepCase{"model", &Steps::kModelNumber, 0x74, &ReadErrors::k1A, &ReadErrors::k8},
                      StepCase{"serial", &Steps::kSerialNumber, 0x76, &ReadErrors::k1A, &ReadErrors::k6},
                      StepCase{"cloneRead", &Steps::kCloneRead, 0x96, &ReadErrors::k1B, &ReadErrors::k10},
                      StepCase{"enterProgram", &Steps::kEnterProgramMode, 0x20, &WriteErrors::k1, &WriteErrors::k2},
                      StepCase{"leaveProgram", &Steps::kLeaveProgramMode, 0x21, &WriteErrors::k1, &WriteErrors::k4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Exchange, WrongChecksumIsRecoveredByTheNextAttempt) {
  Rig rig(withFaults(0x70, {.badChecksumFirst = 1}));
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x70), 2);
}

TEST(Exchange, SplitReplyIsRecoveredByTheNextAttempt) {
  SimulatedRadioOptions options = withFaults(0x70, {.splitFirst = 1});
  options.splitPauseMs = 30;
  Rig rig(options);
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x70), 2);
}

TEST(Exchange, AnyDataReplyAnswersThePendingRequest) {
  // The radio ignores the information request, but a status reply that came
  // in meanwhile is taken as its answer.
  Rig rig(withFaults(0x70, {.ignoreFirst = 100}));
  SendRequest(rig.port, Requests::kStatus);
  rig.clock.Pause(5);
  ASSERT_EQ(rig.channel.ReplyStatus.load(), 0xFF);
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.session.reply()[kReplyDataOffset - 1], 1) << "length of the status reply";
}
}  // namespace
