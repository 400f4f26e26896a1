// keltra-cli outputs: every file written through the safe writer (the input
// never overwritten, folders and nodes that are no regular file refused,
// links written through, nothing left behind by a failure), standard output
// checked, and the changes of apply read or refused, never taken as empty.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CliFixture.h"
#include "SampleCodeplugs.h"

namespace fs = std::filesystem;

namespace {
// Codeplug-writing commands put this block first on standard error, ahead of the cannot-write
// line. The space before each newline is part of the expected text, so an exact comparison fails
// without it.
const std::string kFileError10 = "File Error #10 \n\nCannot save the file; codeplug data may be missing or invalid. \n";
// This is the full standard error expected when standard output is redirected to /dev/full. The
// reason at its end is the system's text for a write that finds no space.
const std::string kStdoutFull = "keltra-cli: cannot write standard output: No space left on device\n";

// Sorting the names makes the comparison independent of the order in which the directory is
// iterated. The tests call this after a run to prove that no temporary or stray file was left
// beside the outputs.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The stderr of a refused output: save, apply and import write a codeplug
// and say File Error #10 first.
std::string refusal(const std::string& command, const std::string& target, const std::string& reason) {
  // For example, refusal("report", "/t/out.pdf", "Is a directory") gives only the cannot-write
  // line for /t/out.pdf. With "save", "apply" or "import" as the command, the File Error #10 block
  // comes before that line.
  const std::string line = "keltra-cli: cannot write " + target + ": " + reason + "\n";
  return command == "save" || command == "apply" || command == "import" ? kFileError10 + line : line;
}
}  // namespace

// Every command that writes a file must refuse, with exit 2, an output that is one of its inputs,
// whether named directly or through a link. The input must stay byte for byte as it was.
TEST_F(Cli, AnOutputThatIsAnInputIsRefusedAndTheInputKeptByteForByte) {
  const std::string in = file("radio.dpg");
  fs::copy_file(sample(kSampleV6kFile), in);
  const std::string original = slurp(in);
  std::ofstream(file("changes.txt")) << "[Analog Settings]\nAnalog TOT (sec) = 120\n";
  std::ofstream(file("calls.csv")) << "Slot,Call ID\n1,101\n";
  // The link target is relative, so it resolves inside the files folder and link.dpg names the
  // same file as the input. Detecting the clash therefore takes more than comparing the two path
  // strings.
  fs::create_symlink("radio.dpg", file("link.dpg"));
  // The target is the path as the user gave it, the link for the link cases. The reason still
  // names the input path in.
  const struct {
    std::vector<std::string> args;
    std::string target;
  } cases[] = {
      {{"report", in, "-o", in}, in},
      {{"report", in, "-o", file("link.dpg")}, file("link.dpg")},
      {{"save", in, "-o", in}, in},
      {{"show", in, "-o", file("link.dpg")}, file("link.dpg")},
      {{"apply", in, file("changes.txt"), "-o", in}, in},
      {{"export", in, "--channels", "-o", in}, in},
      {{"import", in, file("calls.csv"), "-o", in}, in},
  };
  for (const auto& c : cases) {
    const CliRun r = run(c.args);
    // The command name is streamed into the failure message so that a failing case can be
    // identified inside the loop.
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    EXPECT_EQ(r.err, refusal(c.args[0], c.target, "it is the input file " + in));
  }
  // The changes file is an input too: naming it as the output of apply is refused in the same way.
  const CliRun r = run({"apply", in, file("changes.txt"), "-o", file("changes.txt")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, refusal("apply", file("changes.txt"), "it is the input file " + file("changes.txt")));
  // The changes on standard input, redirected from the file named as OUT.
  const CliRun piped = runShell("", {"apply", in, "-", "-o", file("changes.txt")}, "<" + quote(file("changes.txt")));
  EXPECT_EQ(piped.exitCode, 2);
  EXPECT_EQ(piped.err, refusal("apply", file("changes.txt"), "it is the input file /dev/stdin"));
  // The CSV input of import is checked the same way when it arrives through standard input.
  const CliRun csvPiped = runShell("", {"import", in, "-", "-o", file("calls.csv")}, "<" + quote(file("calls.csv")));
  EXPECT_EQ(csvPiped.exitCode, 2);
  EXPECT_EQ(csvPiped.err, refusal("import", file("calls.csv"), "it is the input file /dev/stdin"));

  // All the refused runs together must leave the input, the changes, the CSV file and the link
  // exactly as they were.
  EXPECT_EQ(slurp(in), original);
  EXPECT_EQ(slurp(file("changes.txt")), "[Analog Settings]\nAnalog TOT (sec) = 120\n");
  EXPECT_TRUE(fs::is_symlink(file("link.dpg")));
  EXPECT_EQ(slurp(file("calls.csv")), "Slot,Call ID\n1,101\n");
  // The four names created by the test are the only entries left, so no refused run left a
  // temporary file.
  EXPECT_EQ(namesIn(filesFolder()), (std::vector<std::string>{"calls.csv", "changes.txt", "link.dpg", "radio.dpg"}));
}

// Every non-regular target, and every path whose folder is missing or is not a folder, is refused
// by every writing command with exit 2 and with nothing on standard output.
TEST_F(Cli, AFolderAFifoADeviceAndAMissingFolderAreRefusedBeforeAnythingIsWritten) {
  const std::string in = sample(kSampleV6MFile);
  // The empty regular file also serves as a path component below, which gives the "Not a
  // directory" case.
  std::ofstream(file("changes.txt")) << "";
  fs::create_directory(file("folder"));
  // Opening a FIFO for writing blocks until a reader appears. If the check came only after an
  // open, this test would hang instead of failing.
  ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
  // The absolute link to a character device must be refused through the link, with the same reason
  // as the device itself.
  fs::create_symlink("/dev/full", file("device-link"));
  // Three reasons are the system's error texts. "not a regular file" is the CLI's own text, used
  // for the FIFO, the device and the link to the device.
  const struct {
    std::string target;
    const char* reason;
  } targets[] = {
      {file("folder"), "Is a directory"},
      {file("fifo"), "not a regular file"},
      {"/dev/full", "not a regular file"},
      {file("device-link"), "not a regular file"},
      {file("missing/radio.dpg"), "No such file or directory"},
      {file("changes.txt/radio.dpg"), "Not a directory"},
  };
  // Six targets times six commands gives 36 runs. Each is expected to fail before any output
  // appears.
  for (const auto& t : targets) {
    // The read command's port is a path that does not exist. If a run got past the output check,
    // it would fail on the port with a different message, and the comparison of standard error
    // would catch it.
    const std::vector<std::vector<std::string>> commands{
        {"save", in, "-o", t.target},
        {"report", in, "-o", t.target},
        {"show", in, "-o", t.target},
        {"apply", in, file("changes.txt"), "-o", t.target},
        {"export", in, "--contacts", "-o", t.target},
        {"read", "--port", file("no-radio"), "-o", t.target},   // refused before the radio is asked
    };
    for (const auto& args : commands) {
      const CliRun r = run(args);
      EXPECT_EQ(r.exitCode, 2) << args[0] << " -o " << t.target;
      EXPECT_EQ(r.err, refusal(args[0], t.target, t.reason));
      EXPECT_EQ(r.out, "");
    }
  }
  // The FIFO is still a FIFO, so it was not replaced by a regular file. The folder is still empty,
  // so nothing was written inside it.
  EXPECT_TRUE(fs::is_fifo(file("fifo")));
  EXPECT_TRUE(fs::is_empty(file("folder")));
  // Only the test's own entries remain: neither missing/ nor any partial file was created.
  EXPECT_EQ(namesIn(filesFolder()), (std::vector<std::string>{"changes.txt", "device-link", "fifo", "folder"}));
}

// A read-only file is refused as cp refuses it, by read before the radio
// is asked (run with an ordinary user's rights: root passes every
// permission).
TEST_F(Cli, AReadOnlyOutputIsRefusedAsCpRefusesIt) {
  // The input is a copy beside the files folder: that user may not reach
  // the source tree (a checkout inside a private folder).
  const std::string in = dir_ + "/input.dpg";
  fs::copy_file(sample(kSampleV6kFile), in);
  std::ofstream(file("radio.dpg")) << "old";
  // Opening the folders to everyone lets the unprivileged user reach and write in them. The file's
  // own 0444 mode is then the only reason left for a refusal.
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(filesFolder(), fs::perms::all);
  // The mode 0444 is read-only for owner, group and others alike.
  fs::permissions(file("radio.dpg"), fs::perms(0444));
  // When the test runs as root, setpriv drops to an unprivileged uid and gid and clears the
  // supplementary groups. Otherwise the empty prefix runs the CLI as the current user.
  const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"save", in, "-o", file("radio.dpg")},
                                               {"read", "--port", file("no-radio"), "-o", file("radio.dpg")}}) {
    // The prefix goes before the command in the shell line, so setpriv wraps the CLI itself.
    const CliRun r = runShell(user, args, "");
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.err, refusal(args[0], file("radio.dpg"), "Permission denied"));
  }
  // The old content survives both refusals, and no temporary file is left beside it.
  EXPECT_EQ(slurp(file("radio.dpg")), "old");
  EXPECT_EQ(namesIn(filesFolder()), std::vector<std::string>{"radio.dpg"});
}

TEST_F(Cli, ALinkIsWrittenThroughAndStaysALink) {
  // Each output name in the files folder is a relative link to a file of the same name in real/.
  fs::create_directory(file("real"));
  for (const char* name : {"radio.dpg", "radio.pdf", "radio.txt"}) {
    std::ofstream(file(std::string("real/") + name)) << "old";
    fs::create_symlink(std::string("real/") + name, file(name));
  }
  const std::string in = sample(kSampleV6kFile);
  ASSERT_EQ(run({"save", in, "-o", file("radio.dpg")}).exitCode, 0);
  ASSERT_EQ(run({"report", in, "-o", file("radio.pdf")}).exitCode, 0);
  ASSERT_EQ(run({"show", in, "-o", file("radio.txt")}).exitCode, 0);

  // The codeplug lands in the link's target, byte for byte equal to the input.
  EXPECT_EQ(slurp(file("real/radio.dpg")), slurp(in));
  // The first five bytes checked are the PDF signature.
  EXPECT_EQ(slurp(file("real/radio.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(slurp(file("real/radio.txt")), run({"show", in}).out);
  // The length 47 is the two lines: "[Device Information]\n" is 21 characters and "Model Number =
  // V6K-U2-470\n" is 26.
  EXPECT_EQ(slurp(file("real/radio.txt")).substr(0, 47), "[Device Information]\nModel Number = V6K-U2-470\n");
  // Each link still reads back its original relative target, so the write did not replace the link
  // with a regular file.
  for (const char* name : {"radio.dpg", "radio.pdf", "radio.txt"})
    EXPECT_EQ(fs::read_symlink(file(name)), std::string("real/") + name);
  // real/ holds only the three files, so no temporary file remains next to the targets.
  EXPECT_EQ(namesIn(file("real")), (std::vector<std::string>{"radio.dpg", "radio.pdf", "radio.txt"}));
}

// A plain show is the baseline. Written with -o to a file it leaves standard output empty, and
// with "-o -" it prints the same text as without -o.
TEST_F(Cli, ShowWritesToOutOrWithADashToStandardOutput) {
  const std::string in = sample(kSampleV6MFile);
  const CliRun plain = run({"show", in});
  ASSERT_EQ(plain.exitCode, 0);
  const CliRun toFile = run({"show", in, "-o", file("radio.txt")});
  EXPECT_EQ(toFile.exitCode, 0);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(slurp(file("radio.txt")), plain.out);
  const CliRun dash = run({"show", in, "-o", "-"});
  EXPECT_EQ(dash.exitCode, 0);
  EXPECT_EQ(dash.out, plain.out);
}

// A failed write to standard output ends in exit 2 and a named reason, even for diff, whose exit
// on differences is 1.
TEST_F(Cli, AWriteErrorOnStandardOutputExitsTwo) {
  const std::string a = sample(kSampleV6kFile), b = sample(kSampleV6MFile);
  const struct {
    std::vector<std::string> args;
    std::string redirect;
    std::string err;
  } cases[] = {
      {{"show", a}, ">/dev/full", kStdoutFull},
      {{"show", a, "-o", "-"}, ">/dev/full", kStdoutFull},
      {{"info", a}, ">/dev/full", kStdoutFull},
      {{"diff", a, b}, ">/dev/full", kStdoutFull},
      {{"show", a}, ">&-", "keltra-cli: cannot write standard output: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    // The redirect is appended to the shell line after the command.
    const CliRun r = runShell("", c.args, c.redirect);
    EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << c.redirect;
    EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.redirect;
  }
}

TEST_F(Cli, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string in = sample(kSampleV6kFile);
  // Both outputs exist beforehand with the content "old", so the test can check that a failed
  // write keeps them.
  for (const char* name : {"radio.dpg", "radio.pdf"}) std::ofstream(file(name)) << "old";
  // A file size limit of a few blocks: the first write past it fails.
  const CliRun save = runShell("ulimit -f 4;", {"save", in, "-o", file("radio.dpg")}, "");
  EXPECT_EQ(save.exitCode, 2);
  // Save is a codeplug command, so File Error #10 precedes the reason.
  EXPECT_EQ(save.err, refusal("save", file("radio.dpg"), "File too large"));
  const CliRun report = runShell("ulimit -f 4;", {"report", in, "-o", file("radio.pdf")}, "");
  EXPECT_EQ(report.exitCode, 2);
  EXPECT_EQ(report.err, refusal("report", file("radio.pdf"), "File too large"));
  // The failed writes left each old file untouched, and no temporary file is among the folder's
  // entries.
  for (const char* name : {"radio.dpg", "radio.pdf"}) EXPECT_EQ(slurp(file(name)), "old") << name;
  EXPECT_EQ(namesIn(filesFolder()), (std::vector<std::string>{"radio.dpg", "radio.pdf"}));
}

// Changes that cannot be read fail apply with exit 2 and no output file. An empty file, or an
// empty standard input, is a valid patch that changes nothing.
TEST_F(Cli, ChangesThatCannotBeReadRefuseApplyAndAnEmptyOneIsAnEmptyPatch) {
  const std::string in = sample(kSampleV6MFile);
  fs::create_directory(file("folder"));
  // The file is created with zero bytes.
  std::ofstream(file("empty.txt")) << "";
  const struct {
    std::string changes;
    std::string redirect;
    std::string err;
  } refused[] = {
      {file("missing.txt"), "", "cannot read the changes " + file("missing.txt") + ": No such file or directory"},
      {file("folder"), "", "cannot read the changes " + file("folder") + ": Is a directory"},
      {"-", "<&-", "cannot read the changes from standard input: Bad file descriptor"},
  };
  for (const auto& c : refused) {
    const CliRun r = runShell("", {"apply", in, c.changes, "-o", file("out.dpg")}, c.redirect);
    EXPECT_EQ(r.exitCode, 2) << c.changes;
    EXPECT_EQ(r.err, "keltra-cli: " + c.err + "\n");
    // The output path must not even be created when the changes cannot be read.
    EXPECT_FALSE(fs::exists(file("out.dpg"))) << c.changes;
  }
  // Both forms of an empty patch must produce an output equal to the input.
  for (const auto& [changes, redirect] : {std::pair<std::string, std::string>{file("empty.txt"), ""}, {"-", "</dev/null"}}) {
    const CliRun r = runShell("", {"apply", in, changes, "-o", file("out.dpg")}, redirect);
    EXPECT_EQ(r.exitCode, 0) << changes << r.err;
    EXPECT_EQ(slurp(file("out.dpg")), slurp(in)) << changes;
    // Removing the output lets the next iteration prove that it wrote its own file.
    fs::remove(file("out.dpg"));
  }
}

// "-o -" is standard output where the output is text (show, export); where
// it is a codeplug, a PDF, a log or a trace it is refused as a usage error
// before anything is read or written, and a file called "-" is never made
// ("./-" names one).
TEST_F(Cli, ADashAsOutputIsStandardOutputForTextAndRefusedForFiles) {
  const std::string in = sample(kSampleV6kFile);
  std::ofstream(file("changes.txt")) << "[Analog Settings]\nAnalog TOT (sec) = 120\n";
  std::ofstream(file("calls.csv")) << "Slot,Call ID\n1,101\n";
  // Running from inside the files folder makes the relative names resolve there. A stray file
  // called "-" would show up in the listing checked below.
  const std::string inFiles = "cd " + quote(filesFolder()) + " &&";
  const std::string codeplug =
      "keltra-cli: -o -: a codeplug is written only to a named file, not to standard output (./- names a file called -)\n";
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string firstErrorLine;   // "" : no error
    std::string out;              // the text standard output gets
  } cases[] = {
      {{"show", in, "-o", "-"}, 0, "", run({"show", in}).out},
      {{"export", in, "--channels", "-o", "-"}, 0, "", run({"export", in, "--channels"}).out},
      {{"save", in, "-o", "-"}, 64, codeplug, ""},
      {{"apply", in, "changes.txt", "-o", "-"}, 64, codeplug, ""},
      {{"import", in, "calls.csv", "-o", "-"}, 64, codeplug, ""},
      {{"move", in, "--channel", "1", "2", "-o", "-"}, 64, codeplug, ""},
      {{"sort", in, "--calls-by", "call-id", "-o", "-"}, 64, codeplug, ""},
      {{"read", "--port", "no-radio", "-o", "-"}, 64, codeplug, ""},
      {{"report", in, "-o", "-"}, 64,
       "keltra-cli: -o -: the report is written only to a named file, not to standard output (./- names a file called -)\n",
       ""},
      {{"read", "--port", "no-radio", "-o", "radio.dpg", "--trace", "-"}, 64,
       "keltra-cli: --trace -: the trace is written only to a named file, not to standard output (./- names a file "
       "called -)\n",
       ""},
      {{"clone", in, "--port", "no-radio", "--log", "-"}, 64,
       "keltra-cli: --log -: the log is written only to a named file, not to standard output (./- names a file called "
       "-)\n",
       ""},
  };
  for (const auto& c : cases) {
    const CliRun r = runShell(inFiles, c.args, "");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    // This compares only the first line of standard error. With no newline, find gives npos, npos
    // + 1 wraps to 0 and the substring is "", which matches the "no error" cases.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.firstErrorLine) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    // After every case the folder holds only the two inputs: no "-", and no radio.dpg from read.
    EXPECT_EQ(namesIn(filesFolder()), (std::vector<std::string>{"calls.csv", "changes.txt"})) << c.args[0];
  }
  // Spelling the name "./-" writes a real file called "-" with the input's bytes.
  ASSERT_EQ(runShell(inFiles, {"save", in, "-o", "./-"}, "").exitCode, 0);
  EXPECT_EQ(slurp(file("-")), slurp(in));
}

// A log is added to only when it is one: a file of another header is
// refused before any radio is asked, and kept as it was.
TEST_F(Cli, ALogWhoseHeaderIsNotTheLogsIsRefused) {
  const std::string in = sample(kSampleV6kFile);
  // This content is a CSV whose first line is not the log header.
  const std::string foreign = "Name,Phone\nAnna,555\n";
  std::ofstream(file("contacts.csv")) << foreign;
  // The port does not exist, so a run that got past the log check would fail on the port with
  // another message.
  const CliRun r = run({"clone", in, "--port", file("no-radio"), "--log", file("contacts.csv")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "keltra-cli: cannot write " + file("contacts.csv") +
                       ": its first line is not the header of a programming log (Time,Port,Serial Number,...)\n");
  // The refused log keeps its foreign content unchanged.
  EXPECT_EQ(slurp(file("contacts.csv")), foreign);
}
