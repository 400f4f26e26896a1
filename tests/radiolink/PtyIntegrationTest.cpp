// The real serial port against keltra-radio-sim over a pseudo-terminal.
// Full transfers take their real protocol pauses (5-6 s each), so only the
// whole write and clone run here; faults use short exchanges.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "LastProgrammed.h"
#include "MemoryMap.h"
#include "RadioMessages.h"
#include "RadioSession.h"
#include "RadioTransfer.h"
#include "Requests.h"
#include "SampleCodeplugs.h"
#include "SerialPort.h"
#include "SimProcess.h"

namespace {
using Clock = std::chrono::steady_clock;
// Upper time bounds leave room for a loaded machine running sanitizer builds.
constexpr long kSlackMs = 1000;

long elapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// A session on the real port and the steady clock.
struct LiveSession {
  explicit LiveSession(const std::string& device) : port(channel, nullptr), session(port, clock, channel) {
    status = port.Open(device);
  }
  ReplyChannel channel;
  SerialPort port;
  SteadyClock clock;
  RadioSession session;
  OpenStatus status;
};

struct FaultCase {
  const char* name;
  std::vector<std::string> simArgs;
  const BiText* expected;     // nullptr: the connect checks pass
  long minMs, maxMs;          // elapsed time window
};

// Test names in listings: the case name, not the bytes of the case.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class PtyFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PtyFaults, ConnectChecks) {
  const FaultCase& c = GetParam();
  SimProcess sim(c.simArgs);
  ASSERT_TRUE(sim.started());
  LiveSession live(sim.device());
  ASSERT_EQ(live.status, OpenStatus::Ok);
  const ImageBytes image = makeSampleV6k();
  const auto start = Clock::now();
  EXPECT_EQ(live.session.ConnectChecks(kTransferRead, image), c.expected);
  const long ms = elapsedMs(start);
  EXPECT_GE(ms, c.minMs);
  EXPECT_LE(ms, c.maxMs + kSlackMs);
  EXPECT_EQ(live.port.IsOpen(), c.expected == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, PtyFaults,
    ::testing::Values(
        FaultCase{"answers", {}, nullptr, 50, 400},
        FaultCase{"wrongChecksumRecovered", {"--bad-checksum", "92:2"}, nullptr, 50 + 60 + 70, 800},
        FaultCase{"splitReplyRecovered", {"--split", "92:1", "--split-pause", "15"}, nullptr, 50 + 60, 800},
        FaultCase{"noiseBeforeReplies", {"--noise", "7"}, nullptr, 50, 3000},
        FaultCase{"nakThenAnswer", {"--nak", "92:3"}, nullptr, 50 + 60 + 70 + 80, 900},
        FaultCase{"silentRadio", {"--ignore", "92:1000"}, &CommErrors::k1, 50 + 1500, 2300},
        FaultCase{"disabledRadio", {"--disabled"}, &ReadErrors::k12, 50, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PtyIntegration, ReplyThatNeverComesGivesTheStepsTimeOut) {
  SimProcess sim({"--ignore", "70:1"});
  ASSERT_TRUE(sim.started());
  LiveSession live(sim.device());
  ASSERT_EQ(live.status, OpenStatus::Ok);
  const auto start = Clock::now();
  EXPECT_EQ(live.session.Exchange(Steps::kInformation, Requests::kInformation), &ReadErrors::k1A);
  EXPECT_GE(elapsedMs(start), 80 + 1500);
  EXPECT_FALSE(live.port.IsOpen());
}

TEST(PtyIntegration, ReadThatStopsPartWayReportsItsBlockTimeOut) {
  SimProcess sim({"--silent-after-block", "12"});
  ASSERT_TRUE(sim.started());
  ImageBytes staging{};
  EXPECT_EQ(runTransfer(sim.device(), kTransferRead, staging, nullptr, nullptr), &ReadErrors::k1B);
}

TEST(PtyIntegration, MissingDeviceCannotBeOpened) {
  ImageBytes image{};
  EXPECT_EQ(runTransfer("/dev/keltra-no-such-port", kTransferRead, image, nullptr, nullptr),
            &SerialMessages::kUnableToConnectText);
}

// A write leaves 0x0200-0x13FF with fresh checksums and the date stamp in
// the radio, and nothing else.
TEST(PtyIntegration, WriteLandsInTheRadio) {
  ScratchDir dir;
  const ImageBytes radioMemory = makeSampleV6k();
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), radioMemory));
  SimProcess sim({dir.path("radio.dpg"), "--save", dir.path("after.dpg")});
  ASSERT_TRUE(sim.started());

  ImageBytes image = radioMemory;
  image[kChannelTable + 10] ^= 0xFF;   // an edit somewhere in the channel table
  image[0x0D00] ^= 0x55;               // an uninterpreted byte, carried as it is
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 7;
  when.tm_hour = 14;
  when.tm_min = 5;
  StampLastProgrammed(image, &when);
  ImageBytes expected = image;
  UpdateChecksums(expected);

  EXPECT_EQ(runTransfer(sim.device(), kTransferWrite, image, nullptr, nullptr), nullptr);
  ASSERT_EQ(sim.stop(), 0);
  ImageBytes after{};
  ASSERT_EQ(readCodeplugFile(dir.path("after.dpg"), after), FileStatus::Ok);
  EXPECT_TRUE(std::equal(after.begin() + 0x200, after.begin() + 0x1400, expected.begin() + 0x200));
  EXPECT_TRUE(std::equal(after.begin() + kLastProgrammed, after.begin() + kLastProgrammed + 5,
                         std::array<std::uint8_t, 5>{26, 3, 7, 14, 5}.begin()));
  EXPECT_EQ(after[kChecksumA], ChecksumA(after));
  EXPECT_EQ(after[kChecksumB], ChecksumB(after));
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x200, radioMemory.begin()));
  EXPECT_TRUE(std::equal(after.begin() + 0x1400, after.end(), radioMemory.begin() + 0x1400));
}

// A clone onto another radio of the same model keeps the target's radio ID
// there, and the image keeps its own.
TEST(PtyIntegration, CloneKeepsTheTargetsRadioId) {
  ScratchDir dir;
  const ImageBytes source = makeSampleV6k();
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), source));
  SimProcess sim({dir.path("radio.dpg"), "--serial", "7K00099999", "--radio-id", "2000002", "--save",
                  dir.path("after.dpg")});
  ASSERT_TRUE(sim.started());

  ImageBytes image = source;
  EXPECT_EQ(runTransfer(sim.device(), kTransferClone, image, nullptr, nullptr), nullptr);
  EXPECT_TRUE(std::equal(image.begin() + kRadioId, image.begin() + kRadioId + kRadioIdSize,
                         source.begin() + kRadioId));
  ASSERT_EQ(sim.stop(), 0);
  ImageBytes after{};
  ASSERT_EQ(readCodeplugFile(dir.path("after.dpg"), after), FileStatus::Ok);
  const auto targetId = std::array<std::uint8_t, 4>{0x20, 0x00, 0x00, 0x20};
  EXPECT_TRUE(std::equal(targetId.begin(), targetId.end(), after.begin() + kRadioId));
  EXPECT_TRUE(std::equal(after.begin() + 0x300, after.begin() + 0x1400, image.begin() + 0x300));
  EXPECT_EQ(after[kChecksumA], ChecksumA(after)) << "the radio's checksum covers its own radio ID";
}
}  // namespace
