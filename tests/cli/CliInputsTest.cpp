// keltra-cli inputs: one size limit for every input, met quickly by an
// endless one, and the password as a terminal types it.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "CliFixture.h"
#include "CodeplugFile.h"
#include "GeneralSettings.h"
#include "SampleCodeplugs.h"

namespace fs = std::filesystem;

namespace {
const std::string kTooLarge = "it is larger than 32 MiB, the limit of any input";
// Far longer than any refusal takes, and short of the test's own time-out:
// an input read whole (or forever) ends here instead, with 124.
const std::string kWithinTime = "timeout 60";
}  // namespace

// Each input a command reads, given /dev/zero (endless), standard input
// from it, or a file a byte over the limit: refused with the limit named,
// in a fraction of the time reading it whole would take, nothing written.
TEST_F(Cli, EveryInputOverTheSizeLimitIsRefusedWithoutBeingReadWhole) {
  const std::string in = sample(kSampleV6kFile);
  const std::string big = file("big.csv");
  {
    std::ofstream(big) << "Slot,Call ID\n";
    fs::resize_file(big, (std::uintmax_t{32} << 20) + 1);
  }
  const std::string out = file("out.dpg");
  const struct {
    std::vector<std::string> args;
    std::string redirect;
    std::string err;
  } cases[] = {
      {{"apply", in, "/dev/zero", "-o", out}, "", "keltra-cli: cannot read the changes /dev/zero: " + kTooLarge + "\n"},
      {{"apply", in, "-", "-o", out}, "</dev/zero",
       "keltra-cli: cannot read the changes from standard input: " + kTooLarge + "\n"},
      {{"apply", in, big, "-o", out}, "", "keltra-cli: cannot read the changes " + big + ": " + kTooLarge + "\n"},
      {{"import", in, "/dev/zero", "-o", out}, "", "keltra-cli: cannot read the CSV file /dev/zero: " + kTooLarge + "\n"},
      {{"import", in, "-", "-o", out}, "</dev/zero",
       "keltra-cli: cannot read the CSV file from standard input: " + kTooLarge + "\n"},
      {{"import", in, big, "-o", out}, "", "keltra-cli: cannot read the CSV file " + big + ": " + kTooLarge + "\n"},
      {{"clone", in, "--port", file("no-radio"), "--radio-ids", "/dev/zero"}, "",
       "keltra-cli: cannot read the Radio ID file /dev/zero: " + kTooLarge + "\n"},
      {{"clone", in, "--port", file("no-radio"), "--radio-ids", big}, "",
       "keltra-cli: cannot read the Radio ID file " + big + ": " + kTooLarge + "\n"},
      {{"clone", in, "--port", file("no-radio"), "--log", big}, "",
       "keltra-cli: cannot write " + big + ": " + kTooLarge + "\n"},
      // A codeplug file is read no further than its fixed size and a byte.
      {{"info", "/dev/zero"}, "", "File Error #2 \n\nCannot open the file; invalid file format. \n"},
      {{"save", "/dev/zero", "-o", out}, "", "File Error #2 \n\nCannot open the file; invalid file format. \n"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const CliRun r = runShell(kWithinTime, c.args, c.redirect);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << c.args[2];
    EXPECT_EQ(r.err, c.err);
    EXPECT_LT(seconds, 15.0) << c.args[0] << " " << c.args[2];
    EXPECT_FALSE(fs::exists(out));
  }
}

// A file just at the limit is read (and here refused for its content).
TEST_F(Cli, AnInputAtTheSizeLimitIsRead) {
  const std::string at = file("at.txt");
  {
    std::ofstream(at) << "[Analog Settings]\n";
    fs::resize_file(at, std::uintmax_t{32} << 20);
  }
  const CliRun r = run({"apply", sample(kSampleV6kFile), at, "-o", file("out.dpg")});
  EXPECT_EQ(r.exitCode, 65);
  EXPECT_EQ(r.err.find(kTooLarge), std::string::npos);
}

// The page stores a password one byte a character; typed in a UTF-8
// terminal, the same characters open the file.
TEST_F(Cli, APasswordTypedInUtf8OpensAFileWhosePasswordThePageStored) {
  ImageBytes image = makeSampleV6k();
  storePassword(image, "\xE9t\xE9");   // "été" as the page stores it
  const std::string locked = writeImage("locked.dpg", image);
  for (const std::string& typed : {std::string("\u00e9t\u00e9"), std::string("\xE9t\xE9")}) {
    const CliRun r = run({"info", locked, "--password", typed});
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
  const CliRun wrong = run({"info", locked, "--password", "ete"});
  EXPECT_EQ(wrong.exitCode, 2);
}
