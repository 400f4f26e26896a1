// The exchange rule in virtual time: pauses per attempt, the last attempt,
// the status query's extra pauses, time-out versus no-reply errors.
#include <gtest/gtest.h>

#include <numeric>

#include "RadioMessages.h"
#include "RadioSession.h"
#include "Requests.h"
#include "VirtualRadio.h"

namespace {
// Wires one exchange: the SimulatedRadio answers through a VirtualRadioPort that puts replies into
// channel on clock's virtual time. The RadioSession under test sends through the port and waits on
// the same clock and channel. Members are built in declaration order, so clock, channel and radio
// exist before port and session are given them.
struct Rig {
  explicit Rig(SimulatedRadioOptions options, ImageBytes memory = patternedMemory(3))
      : radio(memory, std::move(options)), port(clock, channel, radio), session(port, clock, channel) {}
  VirtualClock clock;
  ReplyChannel channel;
  SimulatedRadio radio;
  VirtualRadioPort port;
  RadioSession session;
};

// Faults are set for one command byte only; every other command answers normally.
SimulatedRadioOptions withFaults(std::uint8_t command, CommandFaults faults) {
  SimulatedRadioOptions options;
  options.faults[command] = faults;
  return options;
}

// Sum of the step's pauses over attempts 1..n.
int pausesUpTo(const StepSpec& step, int n) {
  // E.g. with the status step's pauses of 40 + 10a ms, pausesUpTo(kStatus, 2) = 50 + 60 = 110.
  int total = 0;
  for (int a = 1; a <= n; ++a) total += pauseForAttempt(step, a);
  return total;
}

TEST(Exchange, FirstAttemptCostsExactlyItsPause) {
  Rig rig({});
  EXPECT_EQ(rig.session.Exchange(Steps::kStatus, Requests::kStatus), nullptr);
  // One clean status attempt costs exactly its first pause, 50 ms (40 + 10×1); the reply itself
  // adds no virtual time.
  EXPECT_EQ(rig.clock.now, 50);
  ReplyFrame left;
  EXPECT_FALSE(rig.channel.Take(left)) << "a taken reply leaves the channel";
  EXPECT_TRUE(rig.port.IsOpen());
}

TEST(Exchange, StatusQueryAnsweredOnItsLastAttempt) {
  // The radio refuses the first 24 status requests, so the 25th and last allowed attempt succeeds.
  Rig rig(withFaults(0x92, {.nakFirst = 24}));
  EXPECT_EQ(rig.session.Exchange(Steps::kStatus, Requests::kStatus), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x92), 25);
  // The 25 pauses plus the extra 2000 ms after the 5th attempt and 1000 ms after the 10th, which
  // pausesUpTo does not include.
  EXPECT_EQ(rig.clock.now, pausesUpTo(Steps::kStatus, 25) + 2000 + 1000);
}

TEST(Exchange, StatusQueryNeverAnsweredGivesCommunicationError2) {
  // 1000 refusals outlast all 25 attempts, so the session gives up with communication error 2 and
  // closes the port.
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
  // clock.pauses lists each pause in order, so this checks where the extra pauses fall, not just
  // the total.
  EXPECT_EQ(rig.clock.pauses, expected);
}

TEST(Exchange, SilenceAfterAnyAttemptIsATimeOutAtOnce) {
  // The radio stays silent on the first request; the session waits kReplyWaitMs once and fails
  // with error 1 instead of retrying.
  Rig silent(withFaults(0x92, {.ignoreFirst = 1}));
  EXPECT_EQ(silent.session.Exchange(Steps::kStatus, Requests::kStatus), &CommErrors::k1);
  EXPECT_EQ(silent.clock.now, 50 + kReplyWaitMs);
  EXPECT_EQ(silent.radio.requestsSeen(0x92), 1);
  EXPECT_FALSE(silent.port.IsOpen());
}

// One row per step: its spec, the command byte the radio counts requests under, and the errors
// expected for silence and for refusal on every attempt.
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
  // Steps without a fixed request get a read-block request instead.
  const std::string request = c.step->request ? c.step->request : readBlockRequest(8);
  {
    // One refusal fewer than the attempts: the last attempt succeeds, and the time is exactly the
    // sum of the step's pauses.
    Rig rig(withFaults(c.command, {.nakFirst = c.step->attempts - 1}));
    EXPECT_EQ(rig.session.Exchange(*c.step, request), nullptr);
    EXPECT_EQ(rig.clock.now, pausesUpTo(*c.step, c.step->attempts));
  }
  {
    // As many refusals as attempts exhausts the step.
    Rig rig(withFaults(c.command, {.nakFirst = c.step->attempts}));
    EXPECT_EQ(rig.session.Exchange(*c.step, request), c.noReplyError);
    EXPECT_EQ(rig.radio.requestsSeen(c.command), c.step->attempts);
    EXPECT_FALSE(rig.port.IsOpen());
  }
  {
    // Silence on the first request ends the step at once with its time-out error.
    Rig rig(withFaults(c.command, {.ignoreFirst = 1}));
    EXPECT_EQ(rig.session.Exchange(*c.step, request), c.timeoutError);
    EXPECT_EQ(rig.radio.requestsSeen(c.command), 1) << "silence ends the step at once";
    EXPECT_FALSE(rig.port.IsOpen());
  }
}

// A block whose reply was lost is asked for again, twice at most.
TEST(Exchange, ABlocksLostReplyIsAskedForAgain) {
  const std::string request = readBlockRequest(8);
  {
    // Two lost replies mean three requests. The time is the per-attempt pauses 30, 40 and 50 plus
    // 1500 ms of waiting after each lost reply.
    Rig rig(withFaults(0x02, {.ignoreFirst = 2}));
    EXPECT_EQ(rig.session.Exchange(Steps::kReadBlock, request), nullptr);
    EXPECT_EQ(rig.radio.requestsSeen(0x02), 3);
    EXPECT_EQ(rig.clock.now, 30 + 1500 + 40 + 1500 + 50);
  }
  {
    // A third lost reply exceeds the two re-asks, giving error 1B after three requests.
    Rig rig(withFaults(0x02, {.ignoreFirst = 3}));
    EXPECT_EQ(rig.session.Exchange(Steps::kReadBlock, request), &ReadErrors::k1B);
    EXPECT_EQ(rig.radio.requestsSeen(0x02), 3);
    EXPECT_FALSE(rig.port.IsOpen());
  }
}

// Write block needs programming mode in the simulated radio; its row is
// covered with the write sequence. Read block: a lost reply is asked for
// again (below).
INSTANTIATE_TEST_SUITE_P(
    Steps, StepErrors,
    ::testing::Values(StepCase{"information", &Steps::kInformation, 0x70, &ReadErrors::k1A, &ReadErrors::k9},
                      StepCase{"enterRead", &Steps::kEnterReadMode, 0x22, &ReadErrors::k1B, &ReadErrors::k2},
                      StepCase{"leaveRead", &Steps::kLeaveReadMode, 0x23, &ReadErrors::k1B, &ReadErrors::k4},
                      StepCase{"battery", &Steps::kBattery, 0x7C, &ReadErrors::k1A, &ReadErrors::k11},
                      StepCase{"model", &Steps::kModelNumber, 0x74, &ReadErrors::k1A, &ReadErrors::k8},
                      StepCase{"serial", &Steps::kSerialNumber, 0x76, &ReadErrors::k1A, &ReadErrors::k6},
                      StepCase{"cloneRead", &Steps::kCloneRead, 0x96, &ReadErrors::k1B, &ReadErrors::k10},
                      StepCase{"enterProgram", &Steps::kEnterProgramMode, 0x20, &WriteErrors::k1, &WriteErrors::k2},
                      StepCase{"leaveProgram", &Steps::kLeaveProgramMode, 0x21, &WriteErrors::k1, &WriteErrors::k4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Exchange, WrongChecksumIsRecoveredByTheNextAttempt) {
  // A bad checksum on the first reply counts as no good reply: a second request is sent and
  // answered.
  Rig rig(withFaults(0x70, {.badChecksumFirst = 1}));
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x70), 2);
}

TEST(Exchange, SplitReplyIsRecoveredByTheNextAttempt) {
  // The first reply arrives in two pieces 30 ms apart; it is not accepted, and a second request
  // gets a whole reply.
  SimulatedRadioOptions options = withFaults(0x70, {.splitFirst = 1});
  options.splitPauseMs = 30;
  Rig rig(options);
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x70), 2);
}

// Frames delivered to the host at a virtual time, as the port's watcher
// delivers one receive notification.
void deliverAt(Rig& rig, std::int64_t when, std::vector<std::uint8_t> bytes) {
  // Schedules a callback on the virtual clock that feeds the bytes through a fresh FrameReceiver
  // into the channel, then sets replyEvent to wake the waiting session. rig is captured by
  // reference and must outlive the clock's run.
  rig.clock.At(when, [&rig, bytes = std::move(bytes)] {
    FrameReceiver receiver(rig.channel);
    for (std::uint8_t b : bytes) receiver.Feed(b);
    rig.channel.replyEvent.Set();
  });
}

// Joins frames so that several replies arrive in one delivery.
std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(Exchange, RepliesToOtherRequestsAreDroppedWhileTheRequestWaitsForItsOwn) {
  // The radio answers the information request 200 ms late; meanwhile a late
  // status reply, an acknowledge and the reply of a read come in.
  SimulatedRadioOptions options;
  options.replyDelayMs = 200;
  Rig rig(options);
  const std::uint8_t status = 0;
  std::uint8_t block[32] = {};
  // At 20 ms a status data reply (0x93) arrives unasked; at 100 ms an acknowledge and a memory
  // block arrive in one delivery.
  deliverAt(rig, 20, dataReplyFrame(0x93, &status, 1));
  deliverAt(rig, 100, concat({ackFrame(), memoryBlockFrame(0x0100, block, 32)}));
  // The stale frames neither end the wait nor trigger a re-send; the one request is answered after
  // the 200 ms delay.
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x70), 1) << "no second request";
  EXPECT_EQ(rig.session.reply()[1], 5) << "the information reply's length";
  EXPECT_EQ(rig.clock.now, 201);
}

TEST(Exchange, ADataReplyShorterThanItsStepUsesIsRefused) {
  Rig rig(withFaults(0x70, {.ignoreFirst = 1}));
  const std::uint8_t two[2] = {'V', '1'};
  // A 2-byte reply of the information kind is refused as shorter than the step uses, so a second
  // request is sent and gets the full reply.
  deliverAt(rig, 10, dataReplyFrame(0x71, two, 2));
  EXPECT_EQ(rig.session.Exchange(Steps::kInformation, Requests::kInformation), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x70), 2) << "asked again after the short reply";
  EXPECT_EQ(rig.session.reply()[1], 5);
}

// Runs raw bytes through a FrameReceiver into a throwaway channel to get one parsed frame; the
// EXPECT flags bytes that form no frame.
ReplyFrame frameOf(const std::vector<std::uint8_t>& bytes) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  for (std::uint8_t b : bytes) receiver.Feed(b);
  ReplyFrame frame;
  EXPECT_TRUE(channel.Take(frame));
  return frame;
}

TEST(Exchange, AReplyIsTakenOnlyWhenItsCommandAddressAndLengthAreTheRequests) {
  std::uint8_t data[40] = {};
  // The awaited block is at 0x1E00 = 0xF0 × 32, so the 32-byte blocks on either side, 0x1DE0 and
  // 0x1E20, are stale.
  const AwaitedReply block = awaitedReply(Steps::kReadBlock, hexToBytes(readBlockRequest(0xF0)));
  const AwaitedReply model = awaitedReply(Steps::kModelNumber, hexToBytes(Requests::kModelNumber));
  const AwaitedReply ack = awaitedReply(Steps::kEnterReadMode, hexToBytes(Requests::kEnterReadMode));
  // From the rows: a reply to something else (another command or address) is Stale. A NAK, or a
  // reply of the wrong size, is Refused: blocks must be exactly 32 bytes, and a model reply at
  // least 16.
  struct Case {
    const char* what;
    AwaitedReply awaited;
    std::vector<std::uint8_t> frame;
    Verdict verdict;
  } cases[] = {
      {"the block asked for", block, memoryBlockFrame(0x1E00, data, 32), Verdict::Taken},
      {"the block before", block, memoryBlockFrame(0x1DE0, data, 32), Verdict::Stale},
      {"the block after", block, memoryBlockFrame(0x1E20, data, 32), Verdict::Stale},
      {"the block asked for, 1 byte long", block, memoryBlockFrame(0x1E00, data, 1), Verdict::Refused},
      {"the block asked for, 33 bytes long", block, memoryBlockFrame(0x1E00, data, 33), Verdict::Refused},
      {"an acknowledge for a block", block, ackFrame(), Verdict::Stale},
      {"a data reply for a block", block, dataReplyFrame(0x71, data, 5), Verdict::Stale},
      {"a negative acknowledge", block, nakFrame(), Verdict::Refused},
      {"the model reply", model, dataReplyFrame(0x75, data, 16), Verdict::Taken},
      {"the model reply, longer", model, dataReplyFrame(0x75, data, 20), Verdict::Taken},
      {"the model reply, 15 bytes", model, dataReplyFrame(0x75, data, 15), Verdict::Refused},
      {"the serial reply for the model", model, dataReplyFrame(0x77, data, 16), Verdict::Stale},
      {"a block for the model", model, memoryBlockFrame(0x0100, data, 32), Verdict::Stale},
      {"an acknowledge", ack, ackFrame(), Verdict::Taken},
      {"a block for an acknowledge", ack, memoryBlockFrame(0x0100, data, 32), Verdict::Stale},
      {"a negative one for an acknowledge", ack, nakFrame(), Verdict::Refused},
  };
  for (const Case& c : cases) EXPECT_EQ(judgeReply(frameOf(c.frame), c.awaited), c.verdict) << c.what;
}
}  // namespace
