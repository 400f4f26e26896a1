// keltra-cli ports, read, write and clone against keltra-radio-sim: exit
// codes, messages on stderr, the password gate and the port choice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Checksums.h"
#include "KeltraVersion.h"
#include "CodeplugFile.h"
#include "MemoryMap.h"
#include "SampleCodeplugs.h"
#include "CliRun.h"
#include "SimProcess.h"

namespace {
// Substring match used by almost every check below; the tests look for fragments of stdout or
// stderr, so progress lines and other text may come between them.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A simulated radio is named as such, a pseudo-terminal another program
// holds by that program, and any other node by the cable's name.
TEST(CliDeviceCommands, PortsNamesEachCable) {
  // Two simulators, each on its own pseudo-terminal, so the listing must name two nodes as
  // simulated radios, each with its pid.
  SimProcess first({}), second({});
  ASSERT_TRUE(first.started() && second.started());
  // A pseudo-terminal that this test process holds, so the listing must name this program and pid
  // as its holder; ptsname gives its path under /dev/pts.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_TRUE(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
  const std::string ownPty = ptsname(master);
  // The second argument to runCli is the colon-separated list of candidate nodes. /dev/null is
  // neither a simulator nor a pseudo-terminal, so it is listed under the cable's name.
  const CliResult r = runCli({"ports"}, first.device() + ":" + second.device() + ":" + ownPty + ":/dev/null");
  ::close(master);
  EXPECT_EQ(r.exitCode, 0);
  // substr(5) drops the leading "/dev/", since each line starts with the node name. The simulator
  // lines stop before the pid, which this test does not know.
  const std::vector<std::string> expected{
      first.device().substr(5) + "\tsimulated radio (keltra-radio-sim, pid ",
      second.device().substr(5) + "\tsimulated radio (keltra-radio-sim, pid ",
      ownPty.substr(5) + "\tpseudo-terminal of " + program_invocation_short_name + " (pid " + std::to_string(getpid()) + ")\n",
      "null\tSilicon Labs CP210x USB to UART Bridge (null)\n"};
  // Each search starts past the previous match, so the four lines must appear in this order and
  // not merely somewhere in the output.
  std::size_t from = 0;
  for (const std::string& line : expected) {
    const std::size_t at = r.out.find(line, from);
    ASSERT_NE(at, std::string::npos) << line << " in\n" << r.out;
    from = at + line.size();
  }
  // Exactly four line breaks means one line per candidate node and nothing else listed.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);
}

TEST(CliDeviceCommands, PortChoiceErrorsAndUsage) {
  SimProcess first({}), second({});
  ASSERT_TRUE(first.started() && second.started());
  ScratchDir dir;

  // With two candidate nodes and no --port, the read cannot choose: it exits 3 and names both
  // devices.
  const CliResult several = runCli({"read", "-o", dir.path("x.dpg")}, first.device() + ":" + second.device());
  EXPECT_EQ(several.exitCode, 3);
  EXPECT_TRUE(contains(several.err, first.device()) && contains(several.err, second.device())) << several.err;

  const CliResult none = runCli({"read", "-o", dir.path("x.dpg")}, "");
  EXPECT_EQ(none.exitCode, 3);
  EXPECT_TRUE(contains(none.err, "No device detected. Please check the connection and try again.")) << none.err;

  // Missing file arguments, an unknown option and an extra positional argument are usage errors,
  // exit 64.
  EXPECT_EQ(runCli({"read"}, "").exitCode, 64);
  EXPECT_EQ(runCli({"write"}, "").exitCode, 64);
  EXPECT_EQ(runCli({"clone", "a.dpg", "--bogus", "1"}, "").exitCode, 64);
  EXPECT_EQ(runCli({"ports", "extra"}, "").exitCode, 64);
  // None of the failed reads above may have left the -o file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path("x.dpg")));
}

TEST(CliDeviceCommands, RadioErrorsExitWith3) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("v6k.dpg"), makeSampleV6k()));
  SimProcess disabled({"--disabled"});
  ASSERT_TRUE(disabled.started());
  // A write to a simulator started with --disabled is reported as Read Error #12 with exit 3.
  const CliResult r = runCli({"write", "--port", disabled.device(), dir.path("v6k.dpg")}, "");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(contains(r.err, "Read Error #12 \n\nUnable to read the device; radio is disabled state. ")) << r.err;

  // A simulator whose serial number differs from the sample's is refused on write with Write Error
  // #5.
  SimProcess other({"--serial", "7K00099999"});
  ASSERT_TRUE(other.started());
  const CliResult w = runCli({"write", "--port", other.device(), dir.path("v6k.dpg")}, "");
  EXPECT_EQ(w.exitCode, 3);
  EXPECT_TRUE(contains(w.err, "Write Error #5 ")) << w.err;

  // A port path that does not exist fails to connect, and this too is a radio error, exit 3.
  const CliResult missing = runCli({"read", "--port", "/dev/keltra-missing", "-o", dir.path("r.dpg")}, "");
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_TRUE(contains(missing.err, "Unable to connect to device. ")) << missing.err;
}

TEST(CliDeviceCommands, PasswordGate) {
  ScratchDir dir;
  ImageBytes locked = makeSampleV6k();
  const char password[] = "4321";
  // The whole password field is zeroed before the four digits are copied in, so every byte after
  // the fourth is zero.
  std::fill_n(locked.begin() + kPassword, kPasswordSize, 0);
  std::copy_n(password, 4, locked.begin() + kPassword);
  ASSERT_TRUE(writeCodeplugFile(dir.path("locked.dpg"), locked));

  // Sending a locked codeplug needs its password; nothing reaches the radio without it.
  SimProcess sim({dir.path("locked.dpg")});
  ASSERT_TRUE(sim.started());
  const CliResult write = runCli({"write", "--port", sim.device(), dir.path("locked.dpg")}, "");
  // A locked file written without --password is a file error: exit 2 with File Error #20.
  EXPECT_EQ(write.exitCode, 2);
  EXPECT_TRUE(contains(write.err, "File Error #20")) << write.err;

  // A read of a radio whose codeplug carries a password writes no file
  // without the right one.
  const CliResult read =
      runCli({"read", "--port", sim.device(), "-o", dir.path("r.dpg"), "--password", "wrong"}, "");
  EXPECT_EQ(read.exitCode, 2);
  EXPECT_TRUE(contains(read.err, "File Error #20")) << read.err;
  // The progress reaches 100% before the refusal, so the password is checked only after the whole
  // read; even then no -o file is written.
  EXPECT_TRUE(contains(read.err, "Reading 100%")) << "progress goes to stderr";
  EXPECT_FALSE(std::filesystem::exists(dir.path("r.dpg")));
}
}  // namespace

namespace {
// Lists regular files under root in sorted order, so time-named backups come oldest first. The
// error_code overload makes a missing root give an empty list instead of throwing.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

TEST(CliDeviceCommands, EveryReadLeavesABackupAndBackupsListsThem) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), makeSampleV6k()));
  // Another radio ID than the file: the checksum the save recomputes differs.
  SimProcess sim({dir.path("radio.dpg"), "--radio-id", "7654321"});
  ASSERT_TRUE(sim.started());
  const std::string data = dir.path("data");
  // XDG_DATA_HOME is pointed into the scratch folder, so backups land in its backups folder, one
  // subfolder per radio serial number.
  const std::vector<std::pair<std::string, std::string>> env{{"XDG_DATA_HOME", data}};

  CliResult read = runCli({"read", "--port", sim.device(), "-o", dir.path("first.dpg")}, "", env);
  ASSERT_EQ(read.exitCode, 0) << read.err;
  // A read that succeeds and saves its backup says nothing about the backup on stderr.
  EXPECT_FALSE(contains(read.err, "Backup")) << read.err;
  const std::string folder = data + "/keltra-cps/backups/7K00012345";
  std::vector<std::filesystem::path> backups = filesUnder(data);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].parent_path().string(), folder);
  // The backup holds exactly the bytes written to the -o file.
  EXPECT_EQ(slurp(backups[0].string()), slurp(dir.path("first.dpg")));
  // Both the backups root and the radio's folder are created with owner-only permissions: rwx for
  // the owner, nothing for group or others.
  for (const std::string& path : {data + "/keltra-cps/backups", folder})
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << path;
  // "2026-12-12_18-05-33.dpg"
  const std::string name = backups[0].filename().string();
  // 23 characters is a 19-character stamp of the form YYYY-MM-DD_HH-MM-SS plus ".dpg". The
  // separators sit at indexes 4, 7, 10, 13 and 16.
  EXPECT_EQ(name.size(), 23u) << name;
  EXPECT_TRUE(name[4] == '-' && name[7] == '-' && name[10] == '_' && name[13] == '-' && name[16] == '-') << name;

  read = runCli({"read", "--port", sim.device(), "-o", dir.path("second.dpg")}, "", env);
  ASSERT_EQ(read.exitCode, 0) << read.err;
  backups = filesUnder(data);
  // The second read adds a second backup next to the first instead of replacing it.
  ASSERT_EQ(backups.size(), 2u);

  // Newest first: the later read sorts after the first by its time name.
  const CliResult list = runCli({"backups"}, "", env);
  EXPECT_EQ(list.exitCode, 0);
  // filesUnder sorts ascending, so index 0 is the older backup. The listing prints newest first as
  // serial, stem and full path, separated by tabs.
  const std::string older = backups[0].string(), newer = backups[1].string();
  EXPECT_EQ(list.out, "7K00012345\t" + backups[1].stem().string() + "\t" + newer + "\n7K00012345\t" +
                          backups[0].stem().string() + "\t" + older + "\n")
      << list.out;
  // Filtering by the same serial gives identical output; an unknown serial gives empty output and
  // still exits 0.
  EXPECT_EQ(runCli({"backups", "7K00012345"}, "", env).out, list.out);
  const CliResult other = runCli({"backups", "7K00099999"}, "", env);
  EXPECT_EQ(other.exitCode, 0);
  EXPECT_EQ(other.out, "");
}

// A radio whose channel 3 transmits outside its band: the read names the
// channel and keeps what the radio holds as a backup marked damaged, and a
// write of a good codeplug repairs it.
TEST(CliDeviceCommands, ADamagedRadioIsKeptNamedAndOverwritten) {
  ScratchDir dir;
  ImageBytes damaged = makeSampleV6M();   // 403-425 MHz
  // Channel index 2 counts from zero and appears as "Channel 3" in the message; 430 MHz lies
  // outside the sample's 403-425 MHz band.
  ASSERT_TRUE(setChannelFrequency(damaged, 2, 430'000'000, false));
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), damaged));
  ASSERT_TRUE(writeCodeplugFile(dir.path("good.dpg"), makeSampleV6M()));
  SimProcess sim({dir.path("radio.dpg")});
  ASSERT_TRUE(sim.started());
  const std::string data = dir.path("data");
  const std::vector<std::pair<std::string, std::string>> env{{"XDG_DATA_HOME", data}};

  const CliResult read = runCli({"read", "--port", sim.device(), "-o", dir.path("read.dpg")}, "", env);
  // The read exits 3 and writes no -o file, yet keeps one backup. Its name is the 19-character
  // stamp followed by "_damaged.dpg".
  EXPECT_EQ(read.exitCode, 3);
  const std::vector<std::filesystem::path> backups = filesUnder(data);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].filename().string().substr(19), "_damaged.dpg");
  EXPECT_TRUE(contains(read.err, "File Error #2 \n\nCannot open the file; invalid file format. \n\n"
                                 "The radio's codeplug is damaged; these frequencies are none of its band:\n"
                                 "Channel 3: TX 430.000000 MHz is outside 403-425 MHz\n\n"
                                 "What the radio holds was kept as a backup marked damaged: " +
                                     backups[0].string() + "\n"))
      << read.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path("read.dpg")));

  // Writing the good codeplug succeeds, and a read afterwards passes, showing the damaged memory
  // was overwritten.
  const CliResult write = runCli({"write", dir.path("good.dpg"), "--port", sim.device()}, "", env);
  EXPECT_EQ(write.exitCode, 0) << write.err;
  EXPECT_EQ(runCli({"read", "--port", sim.device(), "-o", dir.path("read.dpg")}, "", env).exitCode, 0);
}

// Folder names are printed as `show` prints values, so a tab or a line
// break in one keeps every backup to one line of three fields; other files
// in the folders are not listed.
TEST(CliDeviceCommands, BackupsListsItsOwnFilesOneLineEach) {
  ScratchDir dir;
  const std::string root = dir.path("data/keltra-cps/backups");
  // Each folder name holds a control character. Each folder gets one time-named backup and one
  // file named radio.dpg that must not be listed.
  for (const std::string folder : {"tab\there", "line\nbreak"}) {
    std::filesystem::create_directories(root + "/" + folder);
    ASSERT_TRUE(writeCodeplugFile(root + "/" + folder + "/2026-12-12_18-05-33.dpg", makeSampleV6k()));
    ASSERT_TRUE(writeCodeplugFile(root + "/" + folder + "/radio.dpg", makeSampleV6k()));
  }
  const CliResult list = runCli({"backups"}, "", {{"XDG_DATA_HOME", dir.path("data")}});
  EXPECT_EQ(list.exitCode, 0);
  // In both the folder field and the path, a line break is printed as \n and a tab as \x09. The
  // "line" folder sorts before "tab", and neither radio.dpg appears.
  EXPECT_EQ(list.out, "line\\nbreak\t2026-12-12_18-05-33\t" + root + "/line\\nbreak/2026-12-12_18-05-33.dpg\n"
                      "tab\\x09here\t2026-12-12_18-05-33\t" + root + "/tab\\x09here/2026-12-12_18-05-33.dpg\n");
}

// A trace that cannot be written is an error, said before the radio is
// asked anything.
TEST(CliDeviceCommands, ATraceThatCannotBeWrittenIsRefused) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), makeSampleV6k()));
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"read", "-o", dir.path("r.dpg")}, {"write", dir.path("radio.dpg")}}) {
    std::vector<std::string> args = command;
    // The port does not exist, so any attempt to reach the radio would end in a connection error.
    // An error output of exactly the trace line therefore shows the trace was refused first.
    // /dev/full fails every write with ENOSPC.
    args.insert(args.end(), {"--port", dir.path("no-such-port"), "--trace", "/dev/full"});
    const CliResult r = runCli(args, "");
    EXPECT_EQ(r.exitCode, 2) << command[0];
    EXPECT_EQ(r.err, "keltra-cli: cannot write the trace file /dev/full: No space left on device\n") << command[0];
  }
}

TEST(CliDeviceCommands, AnUnwritableBackupFolderDoesNotFailTheRead) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), makeSampleV6M()));
  SimProcess sim({dir.path("radio.dpg")});
  ASSERT_TRUE(sim.started());
  // A regular file set as XDG_DATA_HOME makes creating the backup folder beneath it fail.
  std::ofstream(dir.path("not-a-folder")) << "x";   // refused even for root
  const CliResult read = runCli({"read", "--port", sim.device(), "-o", dir.path("r.dpg")}, "",
                                {{"XDG_DATA_HOME", dir.path("not-a-folder")}});
  // Failing to save the backup does not fail the read: exit 0 and the -o file exists.
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path("r.dpg")));
  const std::string line = "Backup of the codeplug read not written: " + dir.path("not-a-folder") + ": not a folder\n";
  EXPECT_TRUE(contains(read.err, line)) << read.err;
  // The first and last "Backup" are at the same position, so the warning appears exactly once.
  EXPECT_EQ(read.err.find("Backup"), read.err.rfind("Backup")) << "said once";
}

TEST(CliDeviceCommands, DoctorPassesAgainstTheSimulatorAndNamesASilentRadio) {
  // The simulator is given firmware text FW777, and the expected radio line prints it as FW7.77.
  SimProcess sim({"--firmware", "FW777"});
  ASSERT_TRUE(sim.started());
  const CliResult r = runCli({"doctor", "--port", sim.device()}, "");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // A pseudo-terminal is no USB cable: those checks do not apply; all
  // others pass, the radio's firmware text last.
  EXPECT_TRUE(contains(r.out, "skip  cable        " + sim.device() + " (--port) is not a USB serial device in sysfs"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "ok    line         " + sim.device() + " set to 76800 8N2 and read back as 76800 8N2\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "ok    radio        the radio answers on " + sim.device() + "; firmware FW7.77\n")) << r.out;
  EXPECT_FALSE(contains(r.out, "fail")) << r.out;
  // Seven lines in all: the cable checks are skipped because a pseudo-terminal is not in sysfs,
  // and no line says fail.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 7);

  // Ignoring command 92 up to 99 times leaves it unanswered; the trace test names that command the
  // status query. The doctor then fails its radio check with exit 1.
  SimProcess silent({"--ignore", "92:99"});
  ASSERT_TRUE(silent.started());
  // No --port here: the single candidate node is the one used.
  const CliResult s = runCli({"doctor"}, silent.device());
  EXPECT_EQ(s.exitCode, 1) << s.out;
  EXPECT_TRUE(contains(s.out, "fail  radio        Communication Error #1 Unable to communication with device. Plese "
                              "reset device and try again.  fix: "))
      << s.out;
  EXPECT_EQ(runCli({"doctor", "extra"}, "").exitCode, 64);
}

TEST(CliDeviceCommands, DiffOfFilesAndOfTheRadio) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("v6k.dpg"), makeSampleV6k()));
  ImageBytes changed = makeSampleV6k();
  // One byte changed to 9; the expected row shows it printed as 90 seconds against the sample's
  // 60.
  changed[kAnalogTot] = 9;
  ASSERT_TRUE(writeCodeplugFile(dir.path("changed.dpg"), changed));

  // Identical files give exit 0 and no output. Differing files give exit 1, with the section
  // header and an "old -> new" row.
  const CliResult same = runCli({"diff", dir.path("v6k.dpg"), dir.path("v6k.dpg")}, "");
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.out, "");
  const CliResult differs = runCli({"diff", dir.path("v6k.dpg"), dir.path("changed.dpg")}, "");
  EXPECT_EQ(differs.exitCode, 1);
  EXPECT_EQ(differs.out, "[Analog Settings]\nAnalog TOT (sec): 60 -> 90\n");
  const CliResult zh = runCli({"diff", dir.path("v6k.dpg"), dir.path("changed.dpg"), "--lang", "zh"}, "");
  EXPECT_EQ(zh.exitCode, 1);
  EXPECT_TRUE(contains(zh.out, "[模拟设置]\n")) << zh.out;
  // A missing second file is File Error #1 with exit 2.
  const CliResult missing = runCli({"diff", dir.path("v6k.dpg"), dir.path("missing.dpg")}, "");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(contains(missing.err, "File Error #1 ")) << missing.err;
  // Usage errors (exit 64): one file, three files, --radio with two files, and --port without
  // --radio.
  for (const std::vector<std::string>& usage : std::vector<std::vector<std::string>>{
           {"diff", "a"}, {"diff", "a", "b", "c"}, {"diff", "a", "b", "--radio"}, {"diff", "a", "b", "--port", "x"}})
    EXPECT_EQ(runCli(usage, "").exitCode, 64);

  // --radio reads the radio first (and keeps its backup), then compares.
  SimProcess sim({dir.path("v6k.dpg"), "--radio-id", "7654321"});
  ASSERT_TRUE(sim.started());
  const CliResult radio = runCli({"diff", dir.path("v6k.dpg"), "--radio", "--port", sim.device()}, "",
                                 {{"XDG_DATA_HOME", dir.path("data")}});
  EXPECT_EQ(radio.exitCode, 1) << radio.err;
  // The simulator holds the same file under a different radio ID, so Radio ID is the only
  // differing row. The read behind --radio also leaves a backup folder for the radio's serial.
  EXPECT_EQ(radio.out, "[Digital Settings]\nRadio ID: 1234567 -> 7654321\n");
  EXPECT_TRUE(std::filesystem::exists(dir.path("data/keltra-cps/backups/7K00012345")));
  // A simulator holding the file unchanged, found as the only candidate node, compares equal: exit
  // 0, empty output.
  SimProcess twin({dir.path("v6k.dpg")});
  ASSERT_TRUE(twin.started());
  const CliResult equal = runCli({"diff", dir.path("v6k.dpg"), "--radio"}, twin.device());
  EXPECT_EQ(equal.exitCode, 0) << equal.out << equal.err;
  EXPECT_EQ(equal.out, "");
  // --radio against a port that does not exist is a radio error, exit 3.
  const CliResult gone = runCli({"diff", dir.path("v6k.dpg"), "--radio", "--port", "/dev/keltra-missing"}, "");
  EXPECT_EQ(gone.exitCode, 3);
}

TEST(CliDeviceCommands, TraceOfAReadShowsTheRetryAndTheTimeOut) {
  ScratchDir dir;
  // The status query is refused once (a retry); the information query gets
  // no answer (the time-out that ends the read).
  SimProcess sim({"--nak", "92:1", "--ignore", "70:1"});
  ASSERT_TRUE(sim.started());
  const std::string trace = dir.path("line.trace");
  const CliResult r = runCli({"read", "--port", sim.device(), "-o", dir.path("r.dpg"), "--trace", trace}, "");
  EXPECT_EQ(r.exitCode, 3);

  std::ifstream in(trace);
  std::vector<std::string> events;
  std::string line;
  double last = -1;
  while (std::getline(in, line)) {
    // "%10.3f " then the event.
    ASSERT_GE(line.size(), 12u) << line;
    const std::string stamp = line.substr(0, 10);
    ASSERT_EQ(stamp[6], '.') << line;
    const double ms = std::stod(stamp);
    // Stamps never go backwards through the trace.
    EXPECT_GE(ms, last) << line;
    last = ms;
    const std::string event = line.substr(11);
    if (event[0] == '>' || event[0] == '<') {
      // Direction, then bytes as two upper-case hex digits each.
      ASSERT_EQ(event.size() % 3, 1u) << line;
      for (std::size_t i = 2; i < event.size(); i += 3)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(event[i])) && !std::islower(event[i]) &&
                    (i + 2 == event.size() || event[i + 2] == ' '))
            << line;
      // A reply can come in several chunks, a line each: one event per reply.
      const bool moreOfTheReply = event[0] == '<' && !events.empty() && events.back()[0] == '<';
      if (!moreOfTheReply) events.push_back(event.substr(0, 4));
    } else {
      events.push_back(event);
    }
  }
  // Even after the time-out ends the read, "close" is the last event, and the retry count reads "2
  // of 25".
  const std::vector<std::string> expected = {
      std::string("keltra-cli ") + KELTRA_VERSION,
      "open " + sim.device(),
      "> 02",            // status query
      "< 02",            // refused: 02 80 15 ...
      "retry 2 of 25",
      "> 02",
      "< 02",            // status reply
      "> 02",            // information query, never answered
      "time-out: no reply within 1500 ms",
      "error: Read Error #1 ",
      "close",
  };
  EXPECT_EQ(events, expected);
}

TEST(CliDeviceCommands, FleetCloneOntoThreeRadiosOneRefusing) {
  ScratchDir dir;
  const ImageBytes codeplug = makeSampleV6k();
  ASSERT_TRUE(writeCodeplugFile(dir.path("fleet.dpg"), codeplug));
  ASSERT_TRUE(writeCodeplugFile(dir.path("radio.dpg"), makeSampleV6M()));
  SimProcess first({dir.path("fleet.dpg"), "--serial", "7K00000001", "--radio-id", "1111111", "--save",
                    dir.path("first.dpg")});
  SimProcess other({dir.path("radio.dpg"), "--save", dir.path("other.dpg")});   // a V6M: wrong model
  SimProcess third({dir.path("fleet.dpg"), "--serial", "7K00000003", "--radio-id", "3333333", "--save",
                    dir.path("third.dpg")});
  ASSERT_TRUE(first.started() && other.started() && third.started());

  // Three --port options on clone make it a fleet clone. Each port gets its own stdout line, and
  // one refusal makes the whole run exit 3 while the other two still clone.
  const CliResult r = runCli({"clone", dir.path("fleet.dpg"), "--port", first.device(), "--port", other.device(),
                              "--port", third.device()},
                             "");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, first.device() + "\tok\n" + other.device() +
                       "\tWrite Error #7 Unable to clone. Source and destination model number do not match.\n" +
                       third.device() + "\tok\n");
  // Each simulator's stderr lines, progress included, are prefixed with its device path and ": ".
  for (const SimProcess* sim : {&first, &other, &third})
    EXPECT_TRUE(contains(r.err, sim->device() + ": ")) << r.err;
  EXPECT_TRUE(contains(r.err, first.device() + ": Cloning 100%\n")) << r.err;

  // The --save files are read only after each simulator has been stopped and has exited with
  // status 0.
  ASSERT_EQ(first.stop(), 0);
  ASSERT_EQ(other.stop(), 0);
  ASSERT_EQ(third.stop(), 0);
  const struct {
    std::string saved;
    std::array<std::uint8_t, 4> radioId;
  } radios[] = {{dir.path("first.dpg"), {0x11, 0x11, 0x11, 0x10}}, {dir.path("third.dpg"), {0x33, 0x33, 0x33, 0x30}}};
  for (const auto& radio : radios) {
    ImageBytes memory{};
    ASSERT_EQ(readCodeplugFile(radio.saved, memory), FileStatus::Ok);
    EXPECT_TRUE(std::equal(radio.radioId.begin(), radio.radioId.end(), memory.begin() + kRadioId)) << radio.saved;
    // Everything else the clone sends is the codeplug's (the date stamp and
    // the sum over the radio ID aside).
    auto same = [&](std::size_t from, std::size_t to) {
      return std::equal(codeplug.begin() + from, codeplug.begin() + to, memory.begin() + from);
    };
    // The three ranges compared skip the Radio ID bytes and the span from checksum A up to
    // kChecksumB - 0x5FF; everything else up to 0x1400 must match the codeplug.
    EXPECT_TRUE(same(kPassword, kRadioId)) << radio.saved;
    EXPECT_TRUE(same(kRadioId + kRadioIdSize, kChecksumA)) << radio.saved;
    EXPECT_TRUE(same(kChecksumB - 0x5FF, 0x1400)) << radio.saved;
  }
  // The refused radio's saved memory equals its original sample byte for byte, so nothing was
  // written to it.
  ImageBytes untouched{};
  ASSERT_EQ(readCodeplugFile(dir.path("other.dpg"), untouched), FileStatus::Ok);
  EXPECT_TRUE(untouched == makeSampleV6M());

  // Usage errors: the same port twice, write with two ports, and --all together with --port. --all
  // with no candidate nodes exits 3 with "No device detected."
  EXPECT_EQ(runCli({"clone", dir.path("fleet.dpg"), "--port", first.device(), "--port", first.device()}, "").exitCode, 64);
  EXPECT_EQ(runCli({"write", dir.path("fleet.dpg"), "--port", "a", "--port", "b"}, "").exitCode, 64);
  EXPECT_EQ(runCli({"clone", dir.path("fleet.dpg"), "--all", "--port", "a"}, "").exitCode, 64);
  const CliResult none = runCli({"clone", dir.path("fleet.dpg"), "--all"}, "");
  EXPECT_EQ(none.exitCode, 3);
  EXPECT_TRUE(contains(none.err, "No device detected.")) << none.err;
}

namespace {
// The multi-line mismatch text a single write prints. The fleet clone prints the same text with
// its line breaks folded, so each port stays on one stdout line.
const std::string kStuckMismatch =
    "Verify Error \n\nThe radio accepted the write, but reading it back gives other bytes at 0x0267.\n\n"
    "Rows that differ (written -> read back):\n[Analog Settings]\nAnalog TOT (sec): 60 -> 90\n";
}  // namespace

// --verify reads the written blocks back in a second session: a good radio
// says "Write verified" with the range it compared (a byte past it is
// written but never read back); a radio that keeps a byte whatever is written is a
// mismatch (exit 4) naming the offset and the row; a read-back that fails
// is a radio error (exit 3) with its Read Error. One radio a case, so
// ctest runs them side by side.
TEST(CliDeviceCommands, WriteVerifyOfAGoodRadio) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("v6k.dpg"), makeSampleV6k()));
  SimProcess good({dir.path("v6k.dpg")});
  ASSERT_TRUE(good.started());
  const CliResult verified = runCli({"write", "--port", good.device(), dir.path("v6k.dpg"), "--verify"}, "");
  EXPECT_EQ(verified.exitCode, 0) << verified.err;
  // The verified range ends at 0x131F; the next test sticks a byte after it.
  EXPECT_EQ(verified.out, "Write verified (0x0200–0x131F)\n");
  // Progress goes to stderr, and the verify phase starts a fresh count from 0% after the write's
  // 100%.
  EXPECT_TRUE(contains(verified.err, "Writing 100%\nVerifying the write...\nVerifying  0%\n")) << verified.err;
  EXPECT_TRUE(contains(verified.err, "Verifying 100%\n")) << verified.err;
}

TEST(CliDeviceCommands, WriteVerifyIgnoresABytePastTheWrittenRange) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("v6k.dpg"), makeSampleV6k()));
  // 0x1330 lies past 0x131F, the end of the compared range, so the stuck byte goes unnoticed and
  // the write still verifies.
  SimProcess stuckPastTheRange({dir.path("v6k.dpg"), "--stick", "0x1330:9"});
  ASSERT_TRUE(stuckPastTheRange.started());
  const CliResult past = runCli({"write", "--port", stuckPastTheRange.device(), dir.path("v6k.dpg"), "--verify"}, "");
  EXPECT_EQ(past.out, "Write verified (0x0200–0x131F)\n");
}

TEST(CliDeviceCommands, WriteVerifyMismatchExitsFour) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("v6k.dpg"), makeSampleV6k()));
  SimProcess stuck({dir.path("v6k.dpg"), "--stick", "0x267:9"});
  ASSERT_TRUE(stuck.started());
  // The byte stuck at 0x267 makes the read-back differ: exit 4, nothing on stdout, and the full
  // mismatch text on stderr.
  const CliResult mismatch = runCli({"write", "--port", stuck.device(), dir.path("v6k.dpg"), "--verify"}, "");
  EXPECT_EQ(mismatch.exitCode, 4);
  EXPECT_EQ(mismatch.out, "");
  EXPECT_TRUE(contains(mismatch.err, kStuckMismatch)) << mismatch.err;

  // Without --verify the same radio takes the write without a word.
  const CliResult unverified = runCli({"write", "--port", stuck.device(), dir.path("v6k.dpg")}, "");
  EXPECT_EQ(unverified.exitCode, 0) << unverified.err;
  EXPECT_EQ(unverified.out, "");
  EXPECT_FALSE(contains(unverified.err, "Verif")) << unverified.err;
}

TEST(CliDeviceCommands, WriteVerifyWhoseReadBackFailsExitsThree) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("v6k.dpg"), makeSampleV6k()));
  // Ignoring command 22 once leaves one read-back request unanswered, and the verify then fails as
  // Read Error #1 with exit 3.
  SimProcess silentReadBack({dir.path("v6k.dpg"), "--ignore", "22:1"});
  ASSERT_TRUE(silentReadBack.started());
  const CliResult readBackFails =
      runCli({"write", "--port", silentReadBack.device(), dir.path("v6k.dpg"), "--verify"}, "");
  EXPECT_EQ(readBackFails.exitCode, 3);
  EXPECT_TRUE(contains(readBackFails.err,
                       "Read Error #1 \n\nUnable to read the device; connection timed out. Please try again. \n"))
      << readBackFails.err;

  // --verify belongs to write and clone only; on read it is a usage error, exit 64.
  EXPECT_EQ(runCli({"read", "--verify", "-o", dir.path("r.dpg")}, "").exitCode, 64);
}

TEST(CliDeviceCommands, FleetCloneVerifiesEachRadioOnItsOwn) {
  ScratchDir dir;
  ASSERT_TRUE(writeCodeplugFile(dir.path("fleet.dpg"), makeSampleV6k()));
  SimProcess good({dir.path("fleet.dpg"), "--serial", "7K00000001", "--radio-id", "1111111"});
  // 615 is 0x267 in decimal, the same offset as in the stuck test above, so the mismatch is
  // reported at 0x0267.
  SimProcess stuck({dir.path("fleet.dpg"), "--serial", "7K00000002", "--radio-id", "2222222", "--stick", "615:9"});
  ASSERT_TRUE(good.started() && stuck.started());

  const CliResult r =
      runCli({"clone", dir.path("fleet.dpg"), "--port", good.device(), "--port", stuck.device(), "--verify"}, "");
  // One radio's mismatch makes the whole clone exit 4, while the good radio still reports its
  // verified range. Each radio shows its own Verifying progress.
  EXPECT_EQ(r.exitCode, 4) << r.err;
  EXPECT_EQ(r.out, good.device() + "\tWrite verified (0x0200–0x131F)\n" + stuck.device() +
                       "\tVerify Error The radio accepted the write, but reading it back gives other bytes at 0x0267. "
                       "Rows that differ (written -> read back): [Analog Settings] Analog TOT (sec): 60 -> 90\n");
  EXPECT_TRUE(contains(r.err, good.device() + ": Verifying 100%\n")) << r.err;
  EXPECT_TRUE(contains(r.err, stuck.device() + ": Verifying 100%\n")) << r.err;
}
