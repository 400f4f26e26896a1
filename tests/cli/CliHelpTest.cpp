// The command line explains itself: --help, help COMMAND, --version, and
// usage errors that name the fault and show the command's usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliFixture.h"
#include "SampleCodeplugs.h"

namespace {
// Expected start of the whole-program help, and the usage text shown after the fault for a missing
// or unknown command. Each command's line is also copied, character for character, into the
// per-command strings further down, so changing a command's usage means changing both.
const std::string kProgramUsage =
    "usage: keltra-cli info FILE [--password TEXT]\n"
    "       keltra-cli save IN -o OUT [--password TEXT]\n"
    "       keltra-cli show FILE [-o OUT|-] [--lang en|zh] [--password TEXT]\n"
    "       keltra-cli apply FILE CHANGES|- -o OUT [--replace] [--radio-id N] [--password TEXT]\n"
    "       keltra-cli export FILE --channels|--contacts [--format show|common] [-o OUT.csv|-] [--lang en|zh] "
    "[--password TEXT]\n"
    "       keltra-cli import FILE IN.csv|- -o OUT [--replace] [--password TEXT]\n"
    "       keltra-cli move FILE --channel|--call|--rx-group-list|--scan-list FROM TO -o OUT [--password TEXT]\n"
    "       keltra-cli sort FILE --channels-by rx-frequency|--calls-by call-id -o OUT [--password TEXT]\n"
    "       keltra-cli report FILE -o OUT.pdf [--lang en|zh] [--password TEXT]\n"
    "       keltra-cli diff A B [--lang en|zh] [--password TEXT]\n"
    "       keltra-cli diff A --radio [--port DEV] [--lang en|zh] [--password TEXT]\n"
    "       keltra-cli ports\n"
    "       keltra-cli read [--port DEV] -o FILE [--password TEXT] [--trace FILE]\n"
    "       keltra-cli write [--port DEV] FILE [--password TEXT] [--trace FILE] [--verify]\n"
    "       keltra-cli clone [--port DEV]... [--all] FILE [--password TEXT] [--trace FILE] [--verify] "
    "[--radio-ids IDS.csv | --radio-id-start N] [--log LOG.csv]\n"
    "       keltra-cli backups [SERIAL]\n"
    "       keltra-cli doctor [--port DEV]\n"
    "       keltra-cli help [COMMAND]\n"
    "       keltra-cli --help | --version\n";

// Substring test: a find result other than npos means the part occurs somewhere in the text.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

// --version prints only the name, the project version and a newline; --help, -h and help each exit
// 0 with nothing on stderr.
TEST_F(Cli, ProgramHelpAndVersionOnStdout) {
  const CliRun version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "keltra-cli " KELTRA_PROJECT_VERSION "\n");
  EXPECT_EQ(version.err, "");

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
    const CliRun help = run(args);
    EXPECT_EQ(help.exitCode, 0) << args[0];
    EXPECT_EQ(help.err, "") << args[0];
    // Compares only the first kProgramUsage.size() characters, so the help may go on after the
    // usage; a shorter output yields a shorter substring and fails the comparison.
    EXPECT_EQ(help.out.substr(0, kProgramUsage.size()), kProgramUsage) << args[0];
    // Most lines are searched with a leading newline, so they must start a line of the help; the
    // exit-code line has none and may appear anywhere.
    for (const char* line : {"\n  info     print the codeplug's identity", "\n  doctor   check the cable",
                             "\n  -h, --help  print this help and exit\n", "\n  --version   print the version and exit\n",
                             "64 usage, 65 refused input (apply, import, move, a clone's Radio IDs)"})
      EXPECT_TRUE(contains(help.out, line)) << args[0] << " lacks " << line << "\n" << help.out;
  }
}

// For each command, its --help must exit 0 with an empty stderr, begin with the command's usage
// line, have an Options heading, list every documented option and the -h line, and match the
// output of -h and of help COMMAND exactly.
TEST_F(Cli, EveryCommandHelpListsItsDocumentedOptions) {
  struct Case {
    std::string command;
    std::vector<std::string> options;   // as documented: name and value
  };
  // One case per command in kProgramUsage; commands with no options, such as ports, still need the
  // Options heading and the -h line.
  const std::vector<Case> cases{
      {"info", {"--password TEXT"}},
      {"save", {"-o OUT", "--password TEXT"}},
      {"show", {"-o OUT", "--lang en|zh", "--password TEXT"}},
      {"apply", {"-o OUT", "--replace", "--radio-id N", "--password TEXT"}},
      {"export", {"--channels", "--contacts", "--format show|common", "-o OUT.csv", "--lang en|zh", "--password TEXT"}},
      {"import", {"-o OUT", "--replace", "--password TEXT"}},
      {"move", {"--channel", "--call", "--rx-group-list", "--scan-list", "-o OUT", "--password TEXT"}},
      {"sort", {"--channels-by rx-frequency", "--calls-by call-id", "-o OUT", "--password TEXT"}},
      {"report", {"-o OUT.pdf", "--lang en|zh", "--password TEXT"}},
      {"diff", {"--radio", "--port DEV", "--lang en|zh", "--password TEXT"}},
      {"ports", {}},
      {"read", {"--port DEV", "-o FILE", "--password TEXT", "--trace FILE"}},
      {"write", {"--port DEV", "--password TEXT", "--trace FILE", "--verify"}},
      {"clone", {"--port DEV", "--all", "--password TEXT", "--trace FILE", "--verify", "--radio-ids IDS.csv",
                 "--radio-id-start N", "--log LOG.csv"}},
      {"backups", {}},
      {"doctor", {"--port DEV"}},
      {"help", {}},
  };
  for (const Case& c : cases) {
    const CliRun help = run({c.command, "--help"});
    EXPECT_EQ(help.exitCode, 0) << c.command;
    EXPECT_EQ(help.err, "") << c.command;
    // rfind starting at position 0 can only match at 0, so a result of 0 means the output begins
    // with the usage prefix.
    EXPECT_EQ(help.out.rfind("usage: keltra-cli " + c.command, 0), 0u) << help.out;
    EXPECT_TRUE(contains(help.out, "\nOptions:\n")) << help.out;
    // One line per option: its name and value, then its help.
    for (std::string option : c.options) {
      // Wrapping the option as a line start, two-space indent and two trailing spaces keeps it
      // from matching inside a longer one: "\n  -o OUT  " does not match a line starting "  -o
      // OUT.csv".
      option = "\n  " + option + "  ";
      EXPECT_TRUE(contains(help.out, option)) << c.command << " lacks" << option << "\n" << help.out;
    }
    // Only one trailing space is required after the -h option.
    EXPECT_TRUE(contains(help.out, "\n  -h, --help ")) << help.out;
    // -h and help COMMAND print the same.
    for (const std::vector<std::string>& same : {std::vector<std::string>{c.command, "-h"}, {"help", c.command}}) {
      const CliRun other = run(same);
      EXPECT_EQ(other.exitCode, 0) << same[0] << " " << same[1];
      EXPECT_EQ(other.out, help.out) << same[0] << " " << same[1];
      EXPECT_EQ(other.err, "");
    }
  }
}

// A usage error: one line naming the fault, then the command's usage (every
// command's when the command is unknown), on stderr; nothing on stdout; 64.
TEST_F(Cli, UsageErrorsNameTheFaultAndShowTheUsage) {
  // A valid sample codeplug, so that each case fails on its arguments rather than on the file.
  const std::string good = sample(kSampleV6kFile);
  // Each command's usage line exactly as it stands in kProgramUsage; stderr must end with it
  // verbatim.
  const std::string show = "usage: keltra-cli show FILE [-o OUT|-] [--lang en|zh] [--password TEXT]\n";
  const std::string info = "usage: keltra-cli info FILE [--password TEXT]\n";
  const std::string apply = "usage: keltra-cli apply FILE CHANGES|- -o OUT [--replace] [--radio-id N] [--password TEXT]\n";
  const std::string clone =
      "usage: keltra-cli clone [--port DEV]... [--all] FILE [--password TEXT] [--trace FILE] [--verify] "
      "[--radio-ids IDS.csv | --radio-id-start N] [--log LOG.csv]\n";
  const std::string write = "usage: keltra-cli write [--port DEV] FILE [--password TEXT] [--trace FILE] [--verify]\n";
  struct Case {
    std::vector<std::string> args;
    std::string fault;
    std::string usage;
  };
  // Each case gives the arguments, the fault text after "keltra-cli: ", and the usage expected
  // after it. Examples: "-oy.txt" is reported as an unknown option rather than read as -o with a
  // value; "--frob=1" is named only by the part before '='; "-lang" keeps its single dash in the
  // message.
  const std::vector<Case> cases{
      {{}, "missing command", kProgramUsage},
      {{"frob"}, "unknown command frob", kProgramUsage},
      {{"--frob"}, "unknown option --frob", kProgramUsage},
      {{"help", "frob"}, "unknown command frob", kProgramUsage},
      {{"help", "show", "info"}, "help takes at most one COMMAND", "usage: keltra-cli help [COMMAND]\n"},
      {{"show", good, "--frob"}, "unknown option --frob", show},
      {{"show", good, "--verify"}, "unknown option --verify", show},   // an option of another command
      {{"info", good, "-o", file("x")}, "unknown option -o", info},
      {{"info", good, "--password"}, "missing value after '--password'", info},
      {{"clone", good, "--port"}, "missing value after '--port'", clone},
      {{"clone", good, "--all=yes"}, "unexpected value after '--all'", clone},
      {{"show", good, "--lang", "fr"}, "--lang takes en or zh", show},
      {{"show", good, "-lang", "fr"}, "-lang takes en or zh", show},
      {{"show", good, "-oy.txt"}, "unknown option -oy.txt", show},
      {{"show", good, "--frob=1"}, "unknown option --frob", show},
      {{"show", good, "-o", file("a"), "-o", file("b")}, "-o given twice", show},
      {{"show", good, "--lang", "en", "--lang=zh"}, "--lang given twice", show},
      {{"show", good, "-o", ""}, "-o takes a file name", show},
      {{"apply", good, good, "-o", file("x"), "--radio-id", "abc"}, "--radio-id takes a Radio ID, 1 to 9999999", apply},
      {{"apply", good, good, "-o", file("x"), "--radio-id", "0"}, "--radio-id takes a Radio ID, 1 to 9999999", apply},
      {{"apply", good, good, "-o", file("x"), "--radio-id", "12345678"}, "--radio-id takes a Radio ID, 1 to 9999999", apply},
      {{"apply", good, good, "-o", file("x"), "--radio-id", "12 3"}, "--radio-id takes a Radio ID, 1 to 9999999", apply},
      {{"clone", good, "--port", ""}, "--port takes a device node", clone},
      {{"clone", good, "--all", "--radio-id-start", "0"}, "--radio-id-start takes a Radio ID, 1 to 9999999", clone},
      {{"clone", good, "--all", "--radio-id-start", "10000000"}, "--radio-id-start takes a Radio ID, 1 to 9999999",
       clone},
      {{"clone", good, "--all", "--radio-id-start", "-5"}, "--radio-id-start takes a Radio ID, 1 to 9999999", clone},
      {{"clone", good, "--all", "--radio-ids", ""}, "--radio-ids takes a file name", clone},
      {{"clone", good, "--all", "--log", ""}, "--log takes a file name", clone},
      {{"clone", good, "--all", "--log", file("a"), "--log", file("b")}, "--log given twice", clone},
      {{"clone", good, "--all", "--radio-ids", file("ids.csv"), "--radio-id-start", "5"},
       "give --radio-ids or --radio-id-start, not both", clone},
      {{"write", good, "--radio-id-start", "5"}, "unknown option --radio-id-start", write},
      {{"write", good, "--log", file("x")}, "unknown option --log", write},
      {{"info"}, "info needs exactly one FILE", info},
      {{"apply", good, "-o", file("out.dpg")}, "apply needs FILE, CHANGES and -o OUT", apply},
      {{"diff", good},
       "diff needs A B, or A --radio",
       "usage: keltra-cli diff A B [--lang en|zh] [--password TEXT]\n"
       "       keltra-cli diff A --radio [--port DEV] [--lang en|zh] [--password TEXT]\n"},
  };
  // Every case must exit 64, print nothing on stdout, and print on stderr exactly one fault line
  // followed by the usage.
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    // Label for failure messages: "(none)" for the empty argument list, otherwise the command
    // word.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " ...";
    EXPECT_EQ(r.exitCode, 64) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, "keltra-cli: " + c.fault + "\n" + c.usage) << shown;
  }
  // Cases that name an output with -o, such as apply with a bad --radio-id, must stop before
  // writing it.
  EXPECT_FALSE(std::filesystem::exists(file("x")));
  EXPECT_FALSE(std::filesystem::exists(file("out.dpg")));
}

// Arguments reach the command byte for byte: a file name that is no UTF-8,
// a name that starts with a dash after `--`, a value that starts with a
// dash, `--name=value`, and `-` as the output.
TEST_F(Cli, ArgumentsArePassedOnAsGiven) {
  // The sample's bytes are copied under awkward names: one containing bytes that are not valid
  // UTF-8, one starting with a dash.
  const std::string image = slurp(sample(kSampleV6kFile));
  for (const char* name : {"radio-\xff\xfe.dpg", "-radio.dpg"})
    std::ofstream(file(name), std::ios::binary) << image;
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;
  };
  // Each case is checked by the first line of stdout only.
  const std::vector<Case> cases{
      {{"info", file("radio-\xff\xfe.dpg")}, "model: Keltra V6k"},
      {{"info", "--", "-radio.dpg"}, "model: Keltra V6k"},
      {{"info", "--password", "-x", sample(kSampleV6kFile)}, "model: Keltra V6k"},   // no password: ignored
      {{"show", "--lang=zh", sample(kSampleV6kFile), "-o", "-"}, "[设备信息]"},
  };
  for (const Case& c : cases) {
    // Runs inside the files folder so the relative "-radio.dpg" resolves; "&&" runs the command
    // only if the cd succeeded.
    const CliRun r = runShell("cd " + quote(filesFolder()) + " &&", c.args, "");
    EXPECT_EQ(r.exitCode, 0) << c.args[1] << ": " << r.err;
    // If the output has no newline, find returns npos and substr keeps the whole output.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.firstLine) << c.args[1];
  }
}

// The sample generator explains itself too, and makes its folder.
TEST_F(Cli, SampleGeneratorHelpVersionAndAMissingFolder) {
  const std::string usage = "usage: keltra-sample-gen [--largest] OUTDIR\n";
  // Run from inside the empty files folder, so a generator that took "--help" for OUTDIR would
  // leave a folder there for the emptiness check to catch.
  const CliRun help = runProgram(KELTRA_SAMPLE_GEN, "cd " + quote(filesFolder()) + " &&", {"--help"}, "");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.substr(0, usage.size()), usage);
  EXPECT_EQ(help.err, "");
  const CliRun version = runProgram(KELTRA_SAMPLE_GEN, "", {"--version"}, "");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("keltra-sample-gen ") + KELTRA_PROJECT_VERSION + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(filesFolder()));   // no folder named --help
  // An unknown option is refused with 64 and the usage even when a valid folder follows it.
  const CliRun wrong = runProgram(KELTRA_SAMPLE_GEN, "", {"--frob", file("x")}, "");
  EXPECT_EQ(wrong.exitCode, 64);
  EXPECT_EQ(wrong.err, "keltra-sample-gen: unknown option --frob\n" + usage);

  // The target folder and its parent do not exist yet; the generator must create both, then print
  // each written path on its own line in the order v6k, v6m, largest.
  const CliRun made = runProgram(KELTRA_SAMPLE_GEN, "", {"--largest", file("new/folder")}, "");
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, file("new/folder/keltra-v6k-demo.dpg") + "\n" + file("new/folder/keltra-v6m-demo.dpg") + "\n" +
                          file("new/folder/keltra-largest.dpg") + "\n");
  // The generated v6k demo must equal the shipped sample byte for byte.
  EXPECT_EQ(slurp(file("new/folder/keltra-v6k-demo.dpg")), slurp(sample(kSampleV6kFile)));
}
