// Connect checks, read, write and clone sequences against the simulated
// radio in virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "Checksums.h"
#include "MemoryMap.h"
#include "RadioMessages.h"
#include "RadioSession.h"
#include "VerifyWrite.h"
#include "VirtualRadio.h"

namespace {
class CaptionLog final : public TransferProgress {
 public:
  void SetOperation(const BiText& text) override { operation = text.en; }
  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void SetPosition(int p) override { positions.push_back(p); }
  std::string operation;
  std::vector<std::string> captions;
  std::vector<int> positions;
};

struct Rig {
  explicit Rig(SimulatedRadioOptions options = {}, ImageBytes memory = patternedMemory(3))
      : radio(memory, std::move(options)), port(clock, channel, radio), session(port, clock, channel, &log) {}
  VirtualClock clock;
  ReplyChannel channel;
  SimulatedRadio radio;
  VirtualRadioPort port;
  CaptionLog log;
  RadioSession session;
};

bool sameRange(const ImageBytes& a, const ImageBytes& b, std::size_t from, std::size_t to) {
  return std::equal(a.begin() + from, a.begin() + to + 1, b.begin() + from);
}

TEST(ReadSequence, FillsTheReadAreasAndTakesFirmwareFromTheInformationReply) {
  SimulatedRadioOptions options;
  options.firmware = std::array<std::uint8_t, 5>{'V', '1', '.', '2', '3'};
  Rig rig(options);
  ImageBytes staging;
  staging.fill(0xEE);

  ASSERT_EQ(rig.session.ConnectChecks(kTransferRead, staging), nullptr);
  ASSERT_EQ(rig.session.RunTransfer(kTransferRead, staging), nullptr);

  const ImageBytes& memory = rig.radio.memory();
  EXPECT_TRUE(sameRange(staging, memory, 0x0100, 0x013F));
  EXPECT_TRUE(std::equal(staging.begin() + 0x140, staging.begin() + 0x145, "V1.23"));
  EXPECT_TRUE(sameRange(staging, memory, 0x0145, 0x131F));
  EXPECT_TRUE(sameRange(staging, memory, 0x1E00, 0x1FFF));
  // What a read does not cover stays as it was.
  EXPECT_TRUE(std::all_of(staging.begin(), staging.begin() + 0x100, [](auto b) { return b == 0xEE; }));
  EXPECT_TRUE(std::all_of(staging.begin() + 0x1320, staging.begin() + 0x1E00, [](auto b) { return b == 0xEE; }));

  // The protocol floor: status 50, information 80, enter 80, 161 blocks of
  // 30, leave 80, the final 100.
  EXPECT_EQ(rig.clock.now, 5220);
  EXPECT_EQ(rig.radio.requestsSeen(0x02), 161);
  EXPECT_EQ(rig.radio.requestsSeen(0x72), 1);
  EXPECT_FALSE(rig.port.IsOpen());

  EXPECT_EQ(rig.log.operation, "Reading from the device...");
  EXPECT_EQ(rig.log.captions.front(), "Reading  0%");
  EXPECT_EQ(rig.log.captions[1], "Reading  0%");
  EXPECT_EQ(rig.log.captions.back(), "Reading 100%");
  // The percentage counts the 161 blocks fetched: 90% after block 152 (the
  // 145th), then on from there.
  auto at = std::find(rig.log.captions.begin(), rig.log.captions.end(), "Reading 90%");
  ASSERT_NE(at, rig.log.captions.end());
  EXPECT_EQ(*(at + 1), "Reading 90%");
  EXPECT_EQ(*(at + 2), "Reading 91%");
}

TEST(ReadSequence, FailurePartWayReportsTheBlockError) {
  SimulatedRadioOptions options;
  options.silentAfterBlock = 20;
  Rig rig(options);
  ImageBytes staging{};
  ASSERT_EQ(rig.session.ConnectChecks(kTransferRead, staging), nullptr);
  EXPECT_EQ(rig.session.RunTransfer(kTransferRead, staging), &ReadErrors::k1B);
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_EQ(rig.radio.requestsSeen(0x72), 0);
}

// Whatever else comes on the line (a radio 45 ms late with a stray byte that
// makes the host ask again, replies that declare one byte, replies for the
// next block), every block a read stores is the block it asked for.
TEST(ReadSequence, EveryBlockStoredIsTheBlockAskedFor) {
  struct Case {
    std::string what;
    SimulatedRadioOptions options;
  };
  std::vector<Case> cases;
  for (std::size_t address : {0x0100, 0x0140, 0x1000, 0x1200, 0x1300, 0x1E00, 0x1FE0}) {
    Case c{"45 ms late, a stray byte at block " + std::to_string(address), {}};
    c.options.replyDelayMs = 45;
    c.options.strayByteAt = {address};
    cases.push_back(c);
  }
  Case everywhere{"45 ms late, a stray byte at every block", {}};
  everywhere.options.replyDelayMs = 45;
  for (std::size_t address = 0x0100; address < 0x2000; address += 32) everywhere.options.strayByteAt.insert(address);
  cases.push_back(everywhere);
  Case shortReplies{"three replies declaring 1 byte", {}};
  shortReplies.options.faults[0x02].shortFirst = 3;
  cases.push_back(shortReplies);
  Case wrongBlocks{"five replies for the next block", {}};
  wrongBlocks.options.faults[0x02].wrongBlockFirst = 5;
  cases.push_back(wrongBlocks);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.options);
    ImageBytes staging{};
    ASSERT_EQ(rig.session.ConnectChecks(kTransferRead, staging), nullptr);
    ASSERT_EQ(rig.session.RunTransfer(kTransferRead, staging), nullptr);
    EXPECT_TRUE(sameRange(staging, rig.radio.memory(), 0x0100, 0x131F));
    EXPECT_TRUE(sameRange(staging, rig.radio.memory(), 0x1E00, 0x1FFF));
  }
}

TEST(ReadSequence, ABlockThatNeverComesIsACommunicationError) {
  for (bool wrongBlock : {true, false}) {
    SCOPED_TRACE(wrongBlock ? "always the next block" : "always 1 byte");
    SimulatedRadioOptions options;
    (wrongBlock ? options.faults[0x02].wrongBlockFirst : options.faults[0x02].shortFirst) = 1000;
    Rig rig(options);
    ImageBytes staging{};
    ASSERT_EQ(rig.session.ConnectChecks(kTransferRead, staging), nullptr);
    EXPECT_EQ(rig.session.RunTransfer(kTransferRead, staging), &ReadErrors::k3);
    EXPECT_FALSE(rig.port.IsOpen());
  }
}

TEST(ConnectChecks, DisabledRadioGivesReadError12) {
  SimulatedRadioOptions options;
  options.disabled = true;
  Rig rig(options);
  ImageBytes image{};
  EXPECT_EQ(rig.session.ConnectChecks(kTransferRead, image), &ReadErrors::k12);
  EXPECT_FALSE(rig.port.IsOpen());
}

// Write and clone × model equal/different × serial equal/different ×
// battery 0, 1, 2.
struct PreCheckCase {
  bool clone;
  bool sameModel;
  bool sameSerial;
  std::uint8_t battery;
};

// Test names in listings: the case name, not the bytes of the case.
void PrintTo(const PreCheckCase& c, std::ostream* os) {
  *os << (c.clone ? "clone" : "write") << (c.sameModel ? " model=" : " model!=")
      << (c.sameSerial ? " serial=" : " serial!=") << " battery " << int(c.battery);
}

const BiText* expectedPreCheck(const PreCheckCase& c) {
  if (c.battery == 1) return &WriteErrors::k8;
  if (!c.sameModel) return c.clone ? &WriteErrors::k7Model : &WriteErrors::k6;
  if (c.clone) return c.sameSerial ? &WriteErrors::k7Serial : nullptr;
  return c.sameSerial ? nullptr : &WriteErrors::k5;
}

class PreCheckMatrix : public ::testing::TestWithParam<PreCheckCase> {};

TEST_P(PreCheckMatrix, Outcome) {
  const PreCheckCase& c = GetParam();
  const ImageBytes image = patternedMemory(9);
  SimulatedRadioOptions options;
  options.battery = c.battery;
  // Texts that agree up to a zero byte count as equal: the radio's differ
  // from the image's only after the terminator.
  options.modelNumber = c.sameModel ? std::string("V6k-UHF-470\0zz", 14) : std::string("V6M-UHF-425");
  options.serialNumber = c.sameSerial ? std::string("SN00012345") : std::string("SN00099999");
  Rig rig(options, patternedMemory(1));

  const BiText* expected = expectedPreCheck(c);
  EXPECT_EQ(rig.session.ConnectChecks(c.clone ? kTransferClone : kTransferWrite, image), expected);
  EXPECT_EQ(rig.port.IsOpen(), expected == nullptr);
  // The serial number is asked for only when battery and model passed.
  EXPECT_EQ(rig.radio.requestsSeen(0x76), (c.battery != 1 && c.sameModel) ? 1 : 0);
}

std::vector<PreCheckCase> allPreCheckCases() {
  std::vector<PreCheckCase> cases;
  for (bool clone : {false, true})
    for (bool model : {true, false})
      for (bool serial : {true, false})
        for (std::uint8_t battery : {0, 1, 2}) cases.push_back({clone, model, serial, battery});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(All, PreCheckMatrix, ::testing::ValuesIn(allPreCheckCases()), [](const auto& info) {
  const PreCheckCase& c = info.param;
  return std::string(c.clone ? "clone" : "write") + (c.sameModel ? "_modelSame" : "_modelDiff") +
         (c.sameSerial ? "_serialSame" : "_serialDiff") + "_battery" + std::to_string(c.battery);
});

TEST(WriteSequence, SendsBlocks16To159WithFreshChecksums) {
  Rig rig;
  ImageBytes image = patternedMemory(77);
  ImageBytes expected = image;
  UpdateChecksums(expected);

  ASSERT_EQ(rig.session.ConnectChecks(kTransferWrite, image), nullptr);
  ASSERT_EQ(rig.session.RunTransfer(kTransferWrite, image), nullptr);
  EXPECT_EQ(image, expected) << "the image itself gets the fresh checksums";

  const ImageBytes& memory = rig.radio.memory();
  EXPECT_TRUE(sameRange(memory, expected, 0x0200, 0x13FF));
  const ImageBytes before = patternedMemory(3);
  EXPECT_TRUE(sameRange(memory, before, 0x0000, 0x01FF));
  EXPECT_TRUE(sameRange(memory, before, 0x1400, 0x1FFF));
  // Status 50, battery 50, model 80, serial 50, enter 80, 144 blocks of 40,
  // leave 80, the final 100.
  EXPECT_EQ(rig.clock.now, 6250);
  EXPECT_EQ(rig.log.captions.front(), "Writing  0%");
  EXPECT_EQ(rig.log.captions.back(), "Writing 100%");
  EXPECT_EQ(rig.log.positions.back(), 100);
  EXPECT_FALSE(rig.port.IsOpen());
  for (std::size_t size : rig.port.writeSizes) EXPECT_LE(size, 8u);
}

// A radio 60 ms late with a stray byte after the first block's request: the
// host asks again and the radio acknowledges both requests, the second after
// the host has taken the first and sent the next block. That acknowledge
// must not pass for the next block's, which the radio refuses (its 3rd
// request). Nor may a lost acknowledge end the write.
TEST(WriteSequence, EveryBlockIsWrittenWhenRepliesComeLateTwiceOrNotAtAll) {
  SimulatedRadioOptions late;
  late.replyDelayMs = 60;
  late.strayByteAt = {0x0200, 0x0A40, 0x13E0};
  late.faults[0x01].nakRequests = {3};
  SimulatedRadioOptions lost;
  lost.faults[0x01].ignoreFirst = 1;
  for (const SimulatedRadioOptions& options : {late, lost}) {
    Rig rig(options);
    ImageBytes image = patternedMemory(77);
    ASSERT_EQ(rig.session.ConnectChecks(kTransferWrite, image), nullptr);
    ASSERT_EQ(rig.session.RunTransfer(kTransferWrite, image), nullptr);
    EXPECT_TRUE(sameRange(rig.radio.memory(), rig.session.sentImage(), 0x0200, 0x13FF));
  }
}

// A stop request is looked at before each block: the write leaves
// programming mode and ends, and blocksWritten says how far the radio got.
TEST(WriteSequence, AStopRequestEndsTheWriteAtTheNextBlock) {
  class StopAt final : public TransferProgress {
   public:
    StopAt(StopRequest& stop, int percent) : stop_(stop), percent_(percent) {}
    void SetOperation(const BiText&) override {}
    void SetCaption(const std::string&) override {}
    void SetPosition(int p) override {
      if (p >= percent_) stop_.store(true);
    }

   private:
    StopRequest& stop_;
    int percent_;
  };
  for (int percent : {0, 37, 100}) {
    SCOPED_TRACE(percent);
    StopRequest stop{false};
    StopAt progress(stop, percent);
    VirtualClock clock;
    ReplyChannel channel;
    SimulatedRadio radio(patternedMemory(3), {});
    VirtualRadioPort port(clock, channel, radio);
    RadioSession session(port, clock, channel, &progress);
    session.setStop(&stop);
    ImageBytes image = patternedMemory(77);
    const TransferResult result = session.RunTransfer(kTransferWrite, image);
    // The 0% is shown before the first block; 37% after block 69 (the 54th);
    // 100% after the last, when nothing is left to stop.
    const unsigned written = percent == 0 ? 0 : percent == 37 ? 54 : 144;
    EXPECT_EQ(result, percent == 100 ? nullptr : &TransferTexts::kStopped);
    EXPECT_EQ(session.blocksWritten(), written);
    EXPECT_EQ(radio.requestsSeen(0x01), static_cast<int>(written));
    EXPECT_FALSE(radio.programMode()) << "programming mode was left";
    EXPECT_EQ(radio.requestsSeen(0x72), 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(sameRange(radio.memory(), session.sentImage(), 0x0200, 0x0200 + written * 32 - 1));
  }
  EXPECT_EQ(writeStateText(0, 0), "Nothing was written: the radio holds the codeplug it had.");
  EXPECT_EQ(writeStateText(54, 0),
            "The radio now holds part of the new codeplug (0x0200-0x08BF of 0x0200-0x13FF written): write it again.");
  EXPECT_EQ(writeStateText(144, 1), "对讲机已存有完整的新写频数据。");
}

TEST(WriteSequence, BlockAnsweredOnItsEleventhAttempt) {
  SimulatedRadioOptions options;
  options.faults[0x01].nakFirst = 10;
  Rig rig(options);
  ImageBytes image = patternedMemory(3);
  EXPECT_EQ(rig.session.RunTransfer(kTransferWrite, image), nullptr);
  EXPECT_EQ(rig.radio.requestsSeen(0x01), 144 + 10);

  SimulatedRadioOptions worse;
  worse.faults[0x01].nakFirst = 11;
  Rig failing(worse);
  EXPECT_EQ(failing.session.RunTransfer(kTransferWrite, image), &WriteErrors::k3);
}

// The clone's radio ID: the target keeps its own, the image gets its own
// back on every way out.
struct CloneExit {
  const char* name;
  std::uint8_t failingCommand;   // 0: no failure; the radio ignores this command
  int failAfterRequests;         // write blocks only: that many are acknowledged first
  const BiText* error;
};

// Test names in listings: the case name, not the bytes of the case.
void PrintTo(const CloneExit& c, std::ostream* os) { *os << c.name; }

class CloneRadioId : public ::testing::TestWithParam<CloneExit> {};

TEST_P(CloneRadioId, ImageKeepsItsOwnRadioId) {
  const CloneExit& c = GetParam();
  SimulatedRadioOptions options;
  options.radioId = 7654321;
  options.serialNumber = "SN-TARGET";
  if (c.failingCommand == 0x01)
    options.silentAfterBlock = kWriteFirstBlock + c.failAfterRequests - 1;
  else if (c.failingCommand)
    options.faults[c.failingCommand].ignoreFirst = 1;
  ImageBytes image = patternedMemory(3);
  const auto imageId = radioIdBytes(1234567);
  std::copy(imageId.begin(), imageId.end(), image.begin() + kRadioId);
  Rig used(options);

  EXPECT_EQ(used.session.RunTransfer(kTransferClone, image), c.error);
  EXPECT_TRUE(std::equal(imageId.begin(), imageId.end(), image.begin() + kRadioId));
  const auto targetId = radioIdBytes(7654321);
  EXPECT_TRUE(std::equal(targetId.begin(), targetId.end(), used.radio.memory().begin() + kRadioId))
      << "the target radio keeps its own radio ID";
  EXPECT_FALSE(used.port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, CloneRadioId,
    ::testing::Values(CloneExit{"success", 0, 0, nullptr},
                      CloneExit{"cloneReadFails", 0x96, 0, &ReadErrors::k1B},
                      CloneExit{"enterProgramFails", 0x20, 0, &WriteErrors::k1},
                      CloneExit{"blockFails", 0x01, 5, &WriteErrors::k1},
                      CloneExit{"leaveProgramFails", 0x21, 0, &WriteErrors::k1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CloneSequence, TargetReceivesTheImageButKeepsItsRadioId) {
  SimulatedRadioOptions options;
  options.radioId = 42;
  Rig rig(options);
  ImageBytes image = patternedMemory(50);
  const ImageBytes original = image;
  ASSERT_EQ(rig.session.RunTransfer(kTransferClone, image), nullptr);
  const ImageBytes& memory = rig.radio.memory();
  const auto targetId = radioIdBytes(42);
  EXPECT_TRUE(std::equal(targetId.begin(), targetId.end(), memory.begin() + kRadioId));
  EXPECT_TRUE(sameRange(memory, image, 0x0300, 0x13FF));
  EXPECT_TRUE(std::equal(original.begin() + kRadioId, original.begin() + kRadioId + 4, image.begin() + kRadioId));
  // The checksum the radio holds covers the target's radio ID.
  ImageBytes check = memory;
  EXPECT_EQ(ChecksumA(check), memory[kChecksumA]);
  EXPECT_EQ(rig.log.captions.back(), "Cloning 100%");
}
// Verify after write: a second session reads back the written blocks that a
// read can fetch (0x0200-0x131F) and compares them with what was sent.
bool containsBytes(const std::vector<std::uint8_t>& sent, const std::vector<std::uint8_t>& request) {
  return std::search(sent.begin(), sent.end(), request.begin(), request.end()) != sent.end();
}

TEST(VerifySequence, AGoodRadioReadsBackWhatWasWrittenInASecondSession) {
  Rig rig;
  ImageBytes image = patternedMemory(77);
  VerifyOutcome verify;
  ASSERT_EQ(rig.session.ConnectChecks(kTransferWrite, image), nullptr);
  ASSERT_EQ(rig.session.RunTransfer(kTransferWrite, image, &verify), nullptr);

  EXPECT_EQ(verify.status, VerifyStatus::Verified);
  EXPECT_TRUE(verify.differences.empty());
  EXPECT_EQ(verify.sent, image);
  EXPECT_EQ(verify.readBack, image);
  // The write's session ends (end request, close), the read-back opens the
  // line again and runs as a read: status, information, enter read mode,
  // blocks 16 to 152, leave, end.
  EXPECT_EQ(rig.port.reopenCount, 1);
  EXPECT_EQ(rig.port.closeCount, 2);
  EXPECT_FALSE(rig.port.IsOpen());
  for (const auto& [command, count] : std::vector<std::pair<std::uint8_t, int>>{
           {0x92, 2}, {0x70, 1}, {0x22, 1}, {0x02, 137}, {0x23, 1}, {0x72, 2}})
    EXPECT_EQ(rig.radio.requestsSeen(command), count) << std::hex << int(command);
  EXPECT_TRUE(containsBytes(rig.port.sent, {0x02, 0x71, 0x02, 0x02, 0x00, 0x00, 0x20, 0x95, 0x03}));   // block 16
  EXPECT_TRUE(containsBytes(rig.port.sent, {0x02, 0x71, 0x02, 0x13, 0x00, 0x00, 0x20, 0xA6, 0x03}));   // block 152
  // The write's 6250 ms, then status 50, information 80, enter 80, 137
  // blocks of 30, leave 80 and the final 100.
  EXPECT_EQ(rig.clock.now, 6250 + 4500);

  EXPECT_EQ(rig.log.operation, "Verifying the write...");
  const auto verifying = std::find(rig.log.captions.begin(), rig.log.captions.end(), "Verifying  0%");
  ASSERT_NE(verifying, rig.log.captions.end());
  EXPECT_EQ(*(verifying - 1), "Writing 100%");
  EXPECT_EQ(*(verifying + 1), "Verifying  0%");
  EXPECT_EQ(rig.log.captions.back(), "Verifying 100%");
  EXPECT_EQ(rig.log.positions.back(), 100);
}

TEST(VerifySequence, CloneComparesWithTheTargetsRadioIdItSent) {
  SimulatedRadioOptions options;
  options.radioId = 42;
  options.serialNumber = "SN-TARGET";
  Rig rig(options);
  ImageBytes image = patternedMemory(50);
  const auto ownId = radioIdBytes(1234567);
  std::copy(ownId.begin(), ownId.end(), image.begin() + kRadioId);
  VerifyOutcome verify;
  ASSERT_EQ(rig.session.RunTransfer(kTransferClone, image, &verify), nullptr);
  EXPECT_EQ(verify.status, VerifyStatus::Verified);
  const auto targetId = radioIdBytes(42);
  EXPECT_TRUE(std::equal(targetId.begin(), targetId.end(), verify.sent.begin() + kRadioId));
  EXPECT_TRUE(std::equal(ownId.begin(), ownId.end(), image.begin() + kRadioId));
  EXPECT_EQ(rig.log.captions.back(), "Verifying 100%");
}

// A radio whose memory keeps some bytes whatever is written: only bytes
// that were both written and read back count.
struct StuckCase {
  const char* name;
  std::map<std::size_t, std::uint8_t> stuck;
  std::vector<std::size_t> differences;
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class VerifyStuckRadio : public ::testing::TestWithParam<StuckCase> {};

TEST_P(VerifyStuckRadio, ReportsTheDifferingOffsets) {
  const StuckCase& c = GetParam();
  SimulatedRadioOptions options;
  options.stuck = c.stuck;
  Rig rig(options);
  ImageBytes image = patternedMemory(77);
  VerifyOutcome verify;
  ASSERT_EQ(rig.session.RunTransfer(kTransferWrite, image, &verify), nullptr) << "the radio accepted the write";
  EXPECT_EQ(verify.differences, c.differences);
  EXPECT_EQ(verify.status, c.differences.empty() ? VerifyStatus::Verified : VerifyStatus::Mismatch);
  for (const auto& [offset, value] : c.stuck) {
    EXPECT_EQ(rig.radio.memory()[offset], value) << offset;
    if (offset >= 0x200 && offset <= 0x131F) EXPECT_EQ(verify.readBack[offset], value) << offset;
  }
  EXPECT_FALSE(rig.port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyStuckRadio,
    ::testing::Values(
        StuckCase{"settingsByte", {{0x267, 0x09}}, {0x267}},
        StuckCase{"checksumA", {{0x6FF, 0x00}}, {0x6FF}},
        StuckCase{"runAndChannelChecksum", {{0x1000, 0}, {0x1001, 0}, {0x1002, 0}, {0x102F, 0}},
                  {0x1000, 0x1001, 0x1002, 0x102F}},
        StuckCase{"firstAndLastReadBack", {{0x200, 0xA5}, {0x131F, 0xA5}}, {0x200, 0x131F}},
        StuckCase{"writtenButNeverReadBack", {{0x1320, 0xA5}, {0x13FF, 0xA5}}, {}},
        StuckCase{"neverWritten", {{0x1FF, 0xA5}, {0x1400, 0xA5}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-back that fails is the read's error; the write itself stands.
struct ReadBackFailure {
  const char* name;
  std::uint8_t command;    // ignored once, or refused every time with `nak`
  bool nak;
  bool refuseReopen;
  const BiText* error;
};

void PrintTo(const ReadBackFailure& c, std::ostream* os) { *os << c.name; }

class VerifyReadBackFails : public ::testing::TestWithParam<ReadBackFailure> {};

TEST_P(VerifyReadBackFails, WithTheReadError) {
  const ReadBackFailure& c = GetParam();
  SimulatedRadioOptions options;
  if (c.command && c.nak) options.faults[c.command].nakFirst = 1000;
  if (c.command && !c.nak) options.faults[c.command].ignoreFirst = 1;
  Rig rig(options);
  rig.port.refuseReopen = c.refuseReopen;
  ImageBytes image = patternedMemory(77);
  VerifyOutcome verify;
  EXPECT_EQ(rig.session.RunTransfer(kTransferWrite, image, &verify), nullptr);
  EXPECT_EQ(verify.status, VerifyStatus::ReadBackFailed);
  EXPECT_EQ(verify.readBackError, c.error);
  EXPECT_TRUE(sameRange(rig.radio.memory(), image, 0x0200, 0x13FF));
  EXPECT_FALSE(rig.port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyReadBackFails,
    ::testing::Values(ReadBackFailure{"lineCannotBeOpened", 0, false, true, &SerialMessages::kUnableToConnectText},
                      ReadBackFailure{"informationSilent", 0x70, false, false, &ReadErrors::k1A},
                      ReadBackFailure{"enterReadModeSilent", 0x22, false, false, &ReadErrors::k1B},
                      ReadBackFailure{"blocksRefused", 0x02, true, false, &ReadErrors::k3},
                      ReadBackFailure{"leaveReadModeRefused", 0x23, true, false, &ReadErrors::k4}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
