// keltra-cli clone onto several simulated radios with a Radio ID plan
// (--radio-ids, --radio-id-start) and a programming log (--log): each radio
// gets its ID, the log holds one line per radio, and every faulty plan is
// refused (exit 65) before any radio is written.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "CliRun.h"
#include "CodeplugFile.h"
#include "MemoryMap.h"
#include "SampleCodeplugs.h"
#include "SimProcess.h"

namespace {
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

using IdBytes = std::array<std::uint8_t, 4>;

// The Radio ID bytes of a radio's memory saved at its simulator's end.
IdBytes savedRadioId(const std::string& saved) {
  ImageBytes memory{};
  IdBytes id{};
  if (readCodeplugFile(saved, memory) != FileStatus::Ok) return {0xEE, 0xEE, 0xEE, 0xEE};
  std::copy_n(memory.begin() + kRadioId, kRadioIdSize, id.begin());
  return id;
}

// The log's lines (without the end of the last) with the time (the first 19
// characters of each line after the header) cut off.
std::vector<std::string> logLinesWithoutTime(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    std::string line = text.substr(from, end - from);
    if (!lines.empty() && line.size() > 20 && line[4] == '-' && line[13] == ':') line = "TIME" + line.substr(19);
    lines.push_back(line);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return lines;
}

// A V6k codeplug and simulated radios of its model, each with its own
// serial number (7K0000000N) and Radio ID (N times 1111111).
struct Fleet {
  ScratchDir dir;
  std::vector<std::unique_ptr<SimProcess>> radios;

  // The extra arguments of the last and of the first radio go after their
  // own (a later --serial wins).
  explicit Fleet(int count, const std::vector<std::string>& lastRadioExtra = {},
                 const std::vector<std::string>& firstRadioExtra = {}) {
    writeCodeplugFile(dir.path("fleet.dpg"), makeSampleV6k());
    for (int n = 1; n <= count; ++n) {
      std::vector<std::string> args{dir.path("fleet.dpg"), "--serial", "7K0000000" + std::to_string(n), "--radio-id",
                                    std::to_string(1111111 * n), "--save", saved(n)};
      if (n == count) args.insert(args.end(), lastRadioExtra.begin(), lastRadioExtra.end());
      if (n == 1 && n != count) args.insert(args.end(), firstRadioExtra.begin(), firstRadioExtra.end());
      radios.push_back(std::make_unique<SimProcess>(args));
    }
  }
  bool started() const {
    return std::all_of(radios.begin(), radios.end(), [](const auto& r) { return r->started(); });
  }
  std::string saved(int n) const { return dir.path("radio" + std::to_string(n) + ".dpg"); }
  const std::string& device(int n) const { return radios[n - 1]->device(); }
  // clone fleet.dpg --port each radio, then `extra`.
  CliResult clone(const std::vector<std::string>& extra) const {
    std::vector<std::string> args{"clone", dir.path("fleet.dpg")};
    for (const auto& radio : radios) args.insert(args.end(), {"--port", radio->device()});
    args.insert(args.end(), extra.begin(), extra.end());
    return runCli(args, "");
  }
  bool stopAll() {
    bool ok = true;
    for (auto& radio : radios) ok = radio->stop() == 0 && ok;
    return ok;
  }
};
}  // namespace

TEST(CliFleet, RadioIdsFromAFileWithVerifyAndLog) {
  Fleet fleet(3, {"--stick", "615:9"});   // the third radio keeps 9 at 0x267 whatever is written
  ASSERT_TRUE(fleet.started());
  // In another order than the ports, with blanks, a leading zero and CRLF.
  writeText(fleet.dir.path("ids.csv"), "Serial Number,Radio ID\r\n7K00000003, 503\r\n 7K00000001,0501\r\n"
                                       "7K00000002,502\r\n");
  const CliResult r = fleet.clone({"--radio-ids", fleet.dir.path("ids.csv"), "--verify", "--log", fleet.dir.path("log.csv")});
  const std::string mismatch =
      "Verify Error The radio accepted the write, but reading it back gives other bytes at 0x0267. "
      "Rows that differ (written -> read back): [Analog Settings] Analog TOT (sec): 60 -> 90";
  EXPECT_EQ(r.exitCode, 4) << r.err;
  EXPECT_EQ(r.out, fleet.device(1) + "\tWrite verified (0x0200–0x131F)\n" + fleet.device(2) + "\tWrite verified (0x0200–0x131F)\n" + fleet.device(3) +
                       "\t" + mismatch + "\n");
  EXPECT_EQ(logLinesWithoutTime(slurp(fleet.dir.path("log.csv"))),
            (std::vector<std::string>{
                "Time,Port,Serial Number,Model,Radio ID Before,Radio ID After,Result,Verified",
                "TIME," + fleet.device(1) + ",7K00000001,V6K-U2-470,1111111,501,ok,yes",
                "TIME," + fleet.device(2) + ",7K00000002,V6K-U2-470,2222222,502,ok,yes",
                "TIME," + fleet.device(3) + ",7K00000003,V6K-U2-470,3333333,503,ok,\"no: " + mismatch + "\""}));
  ASSERT_TRUE(fleet.stopAll());
  EXPECT_EQ(savedRadioId(fleet.saved(1)), (IdBytes{0x00, 0x00, 0x50, 0x10}));
  EXPECT_EQ(savedRadioId(fleet.saved(2)), (IdBytes{0x00, 0x00, 0x50, 0x20}));
  EXPECT_EQ(savedRadioId(fleet.saved(3)), (IdBytes{0x00, 0x00, 0x50, 0x30}));
}

// IDs counting up in the order of the ports; the log is added to.
TEST(CliFleet, RadioIdsCountingUpAndALogThatIsAddedTo) {
  Fleet fleet(2);
  ASSERT_TRUE(fleet.started());
  const std::string earlier = "Time,Port,Serial Number,Model,Radio ID Before,Radio ID After,Result,Verified\n"
                              "2026-01-02 03:04:05,/dev/ttyUSB9,7K00000009,V6K-U2-470,9,9,ok,\n";
  writeText(fleet.dir.path("log.csv"), earlier);
  const CliResult r = fleet.clone({"--radio-id-start", "9000", "--log", fleet.dir.path("log.csv")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, fleet.device(1) + "\tok\n" + fleet.device(2) + "\tok\n");
  const std::string log = slurp(fleet.dir.path("log.csv"));
  EXPECT_EQ(log.substr(0, earlier.size()), earlier);
  EXPECT_EQ(logLinesWithoutTime(log.substr(earlier.size() - 1)),
            (std::vector<std::string>{"",
                                      "TIME," + fleet.device(1) + ",7K00000001,V6K-U2-470,1111111,9000,ok,",
                                      "TIME," + fleet.device(2) + ",7K00000002,V6K-U2-470,2222222,9001,ok,"}));
  ASSERT_TRUE(fleet.stopAll());
  EXPECT_EQ(savedRadioId(fleet.saved(1)), (IdBytes{0x00, 0x09, 0x00, 0x00}));
  EXPECT_EQ(savedRadioId(fleet.saved(2)), (IdBytes{0x00, 0x09, 0x00, 0x10}));
}

// Every faulty plan is refused with exit 65 (a file that cannot be read or
// a log that cannot be written with 2) and no radio is written: the radios
// keep their own IDs, and no port was opened for the faults a file shows.
TEST(CliFleet, FaultyPlansAreRefusedBeforeAnyRadioIsWritten) {
  Fleet fleet(2);
  ASSERT_TRUE(fleet.started());
  const std::string ids = fleet.dir.path("ids.csv");
  const std::string header = "Serial Number,Radio ID\n";
  struct Case {
    const char* what;
    std::string file;                 // the Radio ID file's text ("" : none written)
    std::vector<std::string> extra;   // the plan's options
    int exitCode;
    std::string err;
    bool portsOpened;                 // the radios were asked who they are
  };
  const std::vector<Case> cases{
      {"a line of one cell", header + "7K00000001,501\n7K00000002\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 3: expected 2 cells (Serial Number,Radio ID), found 1\n", false},
      {"a line of three cells", header + "7K00000001,501,x\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 2: expected 2 cells (Serial Number,Radio ID), found 3\n", false},
      {"an ID that is no number", header + "7K00000001,501\n7K00000002,5O2\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 3: Radio ID \"5O2\" is not a number\n", false},
      {"an empty serial number", header + ",501\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 2: the serial number is empty\n", false},
      {"a serial number too long", header + "7K000000011,501\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 2: serial number 7K000000011 is longer than 10 characters\n", false},
      {"a serial number twice", header + "7K00000001,501\n7K00000002,502\n7K00000001,503\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 4: serial number 7K00000001 is also on line 2\n", false},
      {"an ID twice", header + "7K00000001,501\n\n7K00000002,00501\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 4: Radio ID 501 is also on line 2\n", false},
      {"an ID of 0", header + "7K00000001,0\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 2: Radio ID 0 is out of range (1 to 9999999)\n", false},
      {"an ID past 9999999", header + "7K00000001,10000000\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 2: Radio ID 10000000 is out of range (1 to 9999999)\n", false},
      {"another header", "Serial,ID\n7K00000001,501\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 1: the header must be Serial Number,Radio ID\n", false},
      {"an empty file", "", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": line 1: the header must be Serial Number,Radio ID\n", false},
      {"a radio missing", header + "7K00000001,501\n7K00000009,509\n", {"--radio-ids", ids}, 65,
       "keltra-cli: " + ids + ": no Radio ID for serial number 7K00000002 (on " + fleet.device(2) + ")\n", true},
      {"count up past 9999999", "", {"--radio-id-start", "9999999"}, 65,
       "keltra-cli: Radio IDs from 9999999 for 2 radios go past 9999999\n", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(ids);
    if (!c.file.empty() || c.extra[0] == "--radio-ids") writeText(ids, c.file);
    const std::string trace = fleet.dir.path("trace");
    std::vector<std::string> extra = c.extra;
    extra.insert(extra.end(), {"--trace", trace, "--log", fleet.dir.path("log.csv")});
    const CliResult r = fleet.clone(extra);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, c.err + "keltra-cli: no radio written\n") << c.what;
    EXPECT_FALSE(std::filesystem::exists(fleet.dir.path("log.csv"))) << c.what;
    bool opened = false;
    for (const auto& entry : std::filesystem::directory_iterator(fleet.dir.path("")))
      if (entry.path().filename().string().rfind("trace.", 0) == 0) {
        opened = opened || contains(slurp(entry.path().string()), " open ");
        std::filesystem::remove(entry.path());
      }
    EXPECT_EQ(opened, c.portsOpened) << c.what;
  }

  std::filesystem::remove(ids);
  const CliResult unreadable = fleet.clone({"--radio-ids", ids});
  EXPECT_EQ(unreadable.exitCode, 2);
  EXPECT_EQ(unreadable.err, "keltra-cli: cannot read the Radio ID file " + ids + ": No such file or directory\n");
  const CliResult logIsADirectory = fleet.clone({"--radio-id-start", "5", "--log", fleet.dir.path("")});
  EXPECT_EQ(logIsADirectory.exitCode, 2);
  EXPECT_TRUE(contains(logIsADirectory.err, "Is a directory")) << logIsADirectory.err;

  ASSERT_TRUE(fleet.stopAll());
  EXPECT_EQ(savedRadioId(fleet.saved(1)), (IdBytes{0x11, 0x11, 0x11, 0x10}));
  EXPECT_EQ(savedRadioId(fleet.saved(2)), (IdBytes{0x22, 0x22, 0x22, 0x20}));
}

// Ctrl+C or SIGTERM during a clone onto three radios stops each at a safe
// point: each radio's line and log line say what it now holds, the run ends
// by the signal (exit status 130 or 143), and each radio holds the new
// codeplug up to the last block the line names and its old one after it.
TEST(CliFleet, ASignalStopsEveryRadioAtASafePointAndSaysWhatItHolds) {
  struct Case {
    const char* what;
    int signal;
    int afterMs;
  };
  for (const Case& c : {Case{"SIGINT at once", SIGINT, 150}, Case{"SIGINT midway", SIGINT, 2500},
                        Case{"SIGTERM later", SIGTERM, 4500}}) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const ImageBytes image = makeSampleV6k();
    // The radios hold another codeplug: each byte of 0x0300-0x12FF inverted.
    ImageBytes old = image;
    for (std::size_t i = 0x300; i < 0x1300; ++i) old[i] = static_cast<std::uint8_t>(~old[i]);
    writeCodeplugFile(dir.path("new.dpg"), image);
    writeCodeplugFile(dir.path("old.dpg"), old);
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::vector<std::string> args{"clone", dir.path("new.dpg"), "--log", dir.path("log.csv")};
    for (int n = 1; n <= 3; ++n) {
      radios.push_back(std::make_unique<SimProcess>(std::vector<std::string>{
          dir.path("old.dpg"), "--serial", "7K0000000" + std::to_string(n), "--save", dir.path(std::to_string(n))}));
      ASSERT_TRUE(radios.back()->started());
      args.insert(args.end(), {"--port", radios.back()->device()});
    }

    const CliResult r = runCliSignalled(args, c.signal, c.afterMs);
    EXPECT_EQ(r.exitCode, 128 + c.signal) << r.err;
    const std::vector<std::string> log = logLinesWithoutTime(slurp(dir.path("log.csv")));
    ASSERT_EQ(log.size(), 4u) << slurp(dir.path("log.csv"));   // the header and 3 radios
    for (int n = 1; n <= 3; ++n) {
      const std::string& device = radios[n - 1]->device();
      const std::size_t at = r.out.find(device + "\tStopped at your request. ");
      ASSERT_NE(at, std::string::npos) << r.out;
      const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
      EXPECT_TRUE(contains(log[n], "," + device + ",7K0000000" + std::to_string(n) + ",") &&
                  contains(log[n], ",Stopped at your request. "))
          << log[n];
      // The last offset written, from "(0x0200-0xLAST of ...": none when
      // nothing was written.
      std::size_t last = 0x1FF;
      const std::size_t range = line.find("(0x0200-0x");
      if (range != std::string::npos) last = std::stoul(line.substr(range + 10, 4), nullptr, 16);
      else EXPECT_TRUE(contains(line, "Nothing was written")) << line;
      ASSERT_EQ(radios[n - 1]->stop(), 0);
      ImageBytes memory{};
      ASSERT_EQ(readCodeplugFile(dir.path(std::to_string(n)), memory), FileStatus::Ok);
      for (std::size_t i = 0x300; i < 0x1300; ++i) {
        const bool checksum = i == 0x6FF || i == 0xCFF || (i >= 0x1000 && (i - 0x1000) % 48 == 47);
        if (!checksum) ASSERT_EQ(memory[i], i <= last ? image[i] : old[i]) << line << " at " << i;
      }
    }
    if (c.afterMs == 2500)
      EXPECT_NE(r.out.find("The radio now holds part of the new codeplug"), std::string::npos) << r.out;
  }
}

// Two radios that report one serial number would get one Radio ID from a
// plan: the run is refused once the radios have answered, both ports named,
// and no radio is written (exit 3, as for any fault of the radios).
TEST(CliFleet, RadiosWithOneSerialNumberAreRefusedBeforeAnyWrite) {
  Fleet fleet(3, {"--serial", "7K00000001"});
  ASSERT_TRUE(fleet.started());
  writeText(fleet.dir.path("ids.csv"), "Serial Number,Radio ID\n7K00000001,501\n7K00000002,502\n");
  for (const std::vector<std::string>& plan :
       {std::vector<std::string>{"--radio-ids", fleet.dir.path("ids.csv")}, {"--radio-id-start", "9000"}}) {
    std::vector<std::string> extra = plan;
    extra.insert(extra.end(), {"--log", fleet.dir.path("log.csv")});
    const CliResult r = fleet.clone(extra);
    EXPECT_EQ(r.exitCode, 3) << plan[0];
    EXPECT_EQ(r.out, "") << plan[0];
    EXPECT_TRUE(contains(r.err, "keltra-cli: the radios on " + fleet.device(1) + " and " + fleet.device(3) +
                                    " report the same serial number 7K00000001\nkeltra-cli: no radio written\n"))
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(fleet.dir.path("log.csv"))) << plan[0];
  }
  ASSERT_TRUE(fleet.stopAll());
  EXPECT_EQ(savedRadioId(fleet.saved(1)), (IdBytes{0x11, 0x11, 0x11, 0x10}));
  EXPECT_EQ(savedRadioId(fleet.saved(2)), (IdBytes{0x22, 0x22, 0x22, 0x20}));
  EXPECT_EQ(savedRadioId(fleet.saved(3)), (IdBytes{0x33, 0x33, 0x33, 0x30}));
}

// The radio the codeplug came from (its serial number, 7K00012345) is written
// in the same run as the others are cloned, and keeps its own Radio ID or
// takes the plan's, as a cloned radio does.
TEST(CliFleet, TheCodeplugsOwnRadioIsWrittenInTheRun) {
  struct Case {
    std::vector<std::string> plan;
    IdBytes cloned, own;
  };
  const Case cases[] = {
      {{"--log", "LOG"}, {0x11, 0x11, 0x11, 0x10}, {0x22, 0x22, 0x22, 0x20}},
      {{"--radio-id-start", "9000", "--verify"}, {0x00, 0x09, 0x00, 0x00}, {0x00, 0x09, 0x00, 0x10}},
  };
  for (const Case& c : cases) {
    Fleet fleet(2, {"--serial", "7K00012345"});
    ASSERT_TRUE(fleet.started());
    std::vector<std::string> plan = c.plan;
    for (std::string& arg : plan)
      if (arg == "LOG") arg = fleet.dir.path("log.csv");
    const CliResult r = fleet.clone(plan);
    const bool verify = plan.back() == "--verify";
    const std::string result = verify ? "Write verified (0x0200–0x131F)" : "ok";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, fleet.device(1) + "\t" + result + "\n" + fleet.device(2) + "\t" + result + "\n");
    if (!verify)
      EXPECT_EQ(logLinesWithoutTime(slurp(fleet.dir.path("log.csv"))),
                (std::vector<std::string>{
                    "Time,Port,Serial Number,Model,Radio ID Before,Radio ID After,Result,Verified",
                    "TIME," + fleet.device(1) + ",7K00000001,V6K-U2-470,1111111,1111111,ok,",
                    "TIME," + fleet.device(2) + ",7K00012345,V6K-U2-470,2222222,2222222,ok,"}));
    ASSERT_TRUE(fleet.stopAll());
    EXPECT_EQ(savedRadioId(fleet.saved(1)), c.cloned);
    EXPECT_EQ(savedRadioId(fleet.saved(2)), c.own);
  }
}

// A clone onto one radio with --log takes the fleet's way and logs it.
TEST(CliFleet, CloneOntoOneRadioWithALogWritesItsLine) {
  Fleet fleet(1);
  ASSERT_TRUE(fleet.started());
  const CliResult r = fleet.clone({"--log", fleet.dir.path("log.csv")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, fleet.device(1) + "\tok\n");
  EXPECT_EQ(logLinesWithoutTime(slurp(fleet.dir.path("log.csv"))),
            (std::vector<std::string>{"Time,Port,Serial Number,Model,Radio ID Before,Radio ID After,Result,Verified",
                                      "TIME," + fleet.device(1) + ",7K00000001,V6K-U2-470,1111111,1111111,ok,"}));
}

// A radio that fails outranks one whose verify finds other bytes: exit 3.
TEST(CliFleet, AFailedRadioAndAFailedVerifyExitThree) {
  Fleet fleet(2, {"--stick", "615:9"}, {"--model", "OTHER"});
  ASSERT_TRUE(fleet.started());
  const CliResult r = fleet.clone({"--verify"});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_TRUE(contains(r.out, fleet.device(1) + "\tWrite Error #7 Unable to clone. Source and destination model number "
                                                "do not match.\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, fleet.device(2) + "\tVerify Error The radio accepted the write")) << r.out;
}
