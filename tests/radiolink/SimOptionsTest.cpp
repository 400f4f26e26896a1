// The command line of keltra-radio-sim.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <vector>

#include "SimOptions.h"

namespace {
// args is taken by value so data() yields writable char pointers, which stay valid until the call
// returns; no program name is put in front, so parseSimCommandLine reads the first element as an
// argument.
bool parse(std::vector<std::string> args, SimCommandLine& out, std::string& error) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseSimCommandLine(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(SimOptions, EveryOption) {
  SimCommandLine cl;
  std::string error;
  // Each option appears once except --stick, whose three forms use a 0x prefix, a decimal address
  // and an uppercase 0X prefix; fault codes such as 02 and 7c are read as hex even without a
  // prefix.
  ASSERT_TRUE(parse({"radio.dpg", "--model", "M", "--serial", "S", "--radio-id", "12", "--firmware", "V1.00",
                     "--battery", "1", "--disabled", "--save", "out.dpg", "--no-stdin", "--ignore", "02:3",
                     "--nak", "0x70", "--bad-checksum", "92:2", "--split", "7c:1", "--split-pause", "5",
                     "--noise", "4", "--silent-after-block", "200", "--verbose", "--stick", "0x267:0x09",
                     "--stick", "4096:255", "--stick", "0X1fff:0"},
                    cl, error))
      << error;
  EXPECT_EQ(cl.codeplugFile, "radio.dpg");
  EXPECT_EQ(cl.saveFile, "out.dpg");
  EXPECT_FALSE(cl.watchStdin);
  EXPECT_TRUE(cl.verbose);
  EXPECT_EQ(*cl.radio.modelNumber, "M");
  EXPECT_EQ(*cl.radio.serialNumber, "S");
  EXPECT_EQ(*cl.radio.radioId, 12u);
  EXPECT_EQ((*cl.radio.firmware)[0], 'V');
  EXPECT_EQ(cl.radio.battery, 1);
  EXPECT_TRUE(cl.radio.disabled);
  EXPECT_EQ(cl.radio.faults[0x02].ignoreFirst, 3);
  EXPECT_GE(cl.radio.faults[0x70].nakFirst, 1000);   // without a count: every request
  EXPECT_EQ(cl.radio.faults[0x92].badChecksumFirst, 2);
  EXPECT_EQ(cl.radio.faults[0x7C].splitFirst, 1);
  EXPECT_EQ(cl.radio.splitPauseMs, 5);
  EXPECT_EQ(cl.radio.noiseBytes, 4);
  EXPECT_EQ(cl.radio.silentAfterBlock, 200);
  // The stick addresses come out as 0x267, 4096 = 0x1000 and 0x1FFF, with values 0x09, 255 and 0.
  EXPECT_EQ(cl.radio.stuck, (std::map<std::size_t, std::uint8_t>{{0x267, 0x09}, {0x1000, 0xFF}, {0x1FFF, 0x00}}));
}

TEST(SimOptions, BadInputIsRefusedWithAReason) {
  // Refused cases include a radio id of 0 or 10000000, a fault code with no count or bad hex
  // digits, a negative noise count, 256 for --silent-after-block, an option missing its value, an
  // unknown option, a second codeplug file, and --stick with an address above 0x1FFF, a value
  // above 255, no colon, empty or doubled prefixes, a sign, a leading space or no value.
  const std::vector<std::vector<std::string>> bad = {
      {"--radio-id", "0"},      {"--radio-id", "10000000"}, {"--battery", "x"},    {"--ignore", "02"},
      {"--ignore", "zz:1"},     {"--nak", "100:1"},         {"--noise", "-1"},     {"--silent-after-block", "256"},
      {"--model"},              {"--what"},                 {"a.dpg", "b.dpg"},
      {"--stick", "0x2000:1"},  {"--stick", "1:256"},       {"--stick", "12"},     {"--stick", "0x:1"},
      {"--stick", "-1:1"},      {"--stick", "0x0x10:1"},    {"--stick", "1:0x"},   {"--stick", "1:"},
      {"--stick", " 1:2"},      {"--stick"},
  };
  for (const auto& args : bad) {
    SimCommandLine cl;
    std::string error;
    // args.front() in the message tells which case failed.
    EXPECT_FALSE(parse(args, cl, error)) << args.front();
    EXPECT_FALSE(error.empty()) << args.front();
  }
}
}  // namespace

TEST(SimOptions, HelpAndVersionAreAnsweredInPlaceOfARun) {
  // A help or version request sets request in place of an error, even when it follows a codeplug
  // file; an empty argument list is an ordinary run.
  const std::vector<std::pair<std::vector<std::string>, SimCommandLine::Request>> cases{
      {{}, SimCommandLine::Request::Run},
      {{"radio.dpg", "--verbose"}, SimCommandLine::Request::Run},
      {{"--help"}, SimCommandLine::Request::Help},
      {{"-h"}, SimCommandLine::Request::Help},
      {{"radio.dpg", "--version"}, SimCommandLine::Request::Version},
  };
  for (const auto& [args, request] : cases) {
    SimCommandLine cl;
    std::string error;
    EXPECT_TRUE(parse(args, cl, error)) << error;
    // args.back() would be undefined on the empty case, hence the "(none)" label.
    EXPECT_EQ(cl.request, request) << (args.empty() ? "(none)" : args.back());
  }
}

// The program answers on stdout and exits 0; stderr goes nowhere here, so
// an answer written there would leave stdout empty.
TEST(SimOptions, HelpAndVersionOnStdout) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"--version", "keltra-radio-sim " KELTRA_PROJECT_VERSION "\n"},
      {"--help", "usage: keltra-radio-sim [CODEPLUG.dpg] [options]\n"},
  };
  for (const auto& [argument, firstLine] : cases) {
    // The program path is quoted for the shell; stdin comes from /dev/null so the program cannot
    // wait on the test's terminal.
    FILE* pipe = ::popen((std::string("'") + KELTRA_RADIO_SIM + "' " + argument + " 2>/dev/null </dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // The loop reads until end of file, collecting everything written before the child exits.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << argument;
    // If no newline arrives, find returns npos, and npos + 1 wraps to 0, so the empty substring
    // fails the comparison instead of throwing.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), firstLine) << argument;
    // The help text must also carry the --version line with its exact spacing.
    if (argument == "--help") EXPECT_NE(out.find("\n  --version             print the version and exit\n"), std::string::npos);
  }
}

// A --save target that can never be written ends the simulator at its
// start, named with the reason, before it offers a device node (one that
// started would run until `timeout` ends it).
TEST(SimOptions, AnUnwritableSaveFileIsRefusedAtStart) {
  // timeout caps a simulator that started anyway at 10 seconds, and 2>&1 sends its stderr into the
  // pipe so the refusal text is captured.
  const std::string command =
      std::string("timeout 10 '") + KELTRA_RADIO_SIM + "' --no-stdin --save /nonexistent/x.dpg 2>&1 </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(out, "keltra-radio-sim: cannot write /nonexistent/x.dpg: No such file or directory\n");
  // Exit code 2 separates this refusal from a normal end (0) and from being stopped by timeout.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}
