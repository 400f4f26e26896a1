// keltra-cli move and sort: the records go to their new slots with every
// reference to them (checked with show), a free FROM or a number outside the
// table is refused, and the output follows the rules of every codeplug output.
#include <filesystem>

#include "CliFixture.h"
#include "SampleCodeplugs.h"

namespace {
// The value of row `label` in section `title` of show's text, or "(no row)".
std::string rowOf(const std::string& text, const std::string& title, const std::string& label) {
  // Search starts at the section's own header line, so a label that also appears in other sections
  // can only match inside this one.
  const std::size_t section = text.find("[" + title + "]\n");
  if (section == std::string::npos) return "(no row)";
  // The section ends where the next line starting with "[" begins; the last section runs to the
  // end of the text.
  const std::size_t end = text.find("\n[", section + 1);
  // The appended newline ends the last row, so finding the value's end below always stops at that
  // row. The leading "\n" makes every row, the first included, start with a newline, so only whole
  // labels at the start of a line match.
  const std::string rows = "\n" + text.substr(section, end == std::string::npos ? std::string::npos : end - section) + "\n";
  const std::size_t row = rows.find("\n" + label + " = ");
  if (row == std::string::npos) return "(no row)";
  // Skips the leading newline (1) and " = " (3): for label "Call" the match "\nCall = " is 8
  // characters, so the value starts at row + 4 + 4.
  const std::size_t value = row + label.size() + 4;
  return rows.substr(value, rows.find('\n', value) - value);
}

// One expected line of show's output; a value of "(no row)" asserts that the row or whole section
// is absent, e.g. a slot that must be free after the move.
struct Row {
  std::string title, label, value;
};
}  // namespace

// Each case runs one move or sort on a sample and checks the records' new slots and every place
// that refers to them. A move into an occupied range shifts the records in between by one: moving
// channel 2 to 5 puts channels 3, 4 and 5 into 2, 3 and 4. Scan list 1 (1, 2P, 3, 5) thus becomes
// 1, 5P, 2, 4, shown sorted as CH1 CH2 CH4 CH5(P).
TEST_F(Cli, MoveAndSortTakeTheReferencesAlong) {
  struct Case {
    const char* sample;
    std::vector<std::string> args;   // after FILE
    std::vector<Row> rows;
  };
  // In the sort cases free slots keep their place. Channel 5 of the V6M stays free, and when calls
  // are sorted by ID the All Call ends in slot 7 after 100, 200, 300, 1001 and 1002, while slot 6
  // stays free.
  const std::vector<Case> cases{
      // V6k demo: scan list 1 holds channels 1, 2 (priority), 3 and 5; list 2 holds 4 and 6.
      {kSampleV6kFile, {"--channel", "2", "5"},
       {{"Channels / Channel 1", "RX / Frequency (MHz)", "403.525000"},
        {"Channels / Channel 2", "RX / Frequency (MHz)", "430.012500"},
        {"Channels / Channel 3", "RX / Frequency (MHz)", "446.006250"},
        {"Channels / Channel 4", "RX / Frequency (MHz)", "462.562500"},
        {"Channels / Channel 5", "RX / Frequency (MHz)", "410.250000"},
        {"Channels / Channel 6", "RX / Frequency (MHz)", "469.975000"},
        {"Scan Lists / List 1", "Members", "CH1 CH2 CH4 CH5(P)"},
        {"Scan Lists / List 2", "Members", "CH3 CH6"}}},
      {kSampleV6kFile, {"--channel", "6", "1"},
       {{"Channels / Channel 1", "RX / Frequency (MHz)", "469.975000"},
        {"Channels / Channel 2", "RX / Frequency (MHz)", "403.525000"},
        {"Scan Lists / List 1", "Members", "CH2 CH3(P) CH4 CH6"},
        {"Scan Lists / List 2", "Members", "CH1 CH5"}}},
      // Calls 1, 2 and 7 are group calls in RX group lists; channel 6 calls 7;
      // one-touch entries 1, 2 and 3 call 1, 3 and 4.
      {kSampleV6kFile, {"--call", "7", "1"},
       {{"Contacts / Call 1", "Call ID", "300"},
        {"Contacts / Call 2", "Call ID", "100"},
        {"Contacts / Call 6", "Call Type", "All Call"},
        {"Contacts / Call 7", "Call ID", "(no row)"},
        {"Rx Group Lists / List 1", "Members", "Call 2, Call 3"},
        {"Rx Group Lists / List 3", "Members", "Call 1, Call 2, Call 3"},
        {"Channels / Channel 6", "TX / Contact Name", "Call1"},
        {"Channels / Channel 3", "TX / Contact Name", "Call2"},
        {"One Touch Access / 1", "Call", "Call2"},
        {"One Touch Access / 2", "Call", "Call4"},
        {"One Touch Access / 3", "Call", "Call5"}}},
      // Channels 3 and 4 use RX group lists 1 and 3.
      {kSampleV6kFile, {"--rx-group-list", "3", "1"},
       {{"Rx Group Lists / List 1", "Members", "Call 1, Call 2, Call 7"},
        {"Rx Group Lists / List 2", "Members", "Call 1, Call 2"},
        {"Channels / Channel 3", "RX / Group List", "List2"},
        {"Channels / Channel 4", "RX / Group List", "List1"}}},
      // Channel 1 scans list 1 with Auto Scan; channel 4 scans list 2.
      {kSampleV6kFile, {"--scan-list", "1", "3"},
       {{"Scan Lists / List 1", "Members", "CH4 CH6"},
        {"Scan Lists / List 3", "Members", "CH1 CH2(P) CH3 CH5"},
        {"Channels / Channel 1", "Scan List", "List3"},
        {"Channels / Channel 1", "Auto Scan", "Enabled"},
        {"Channels / Channel 4", "Scan List", "List1"}}},
      // V6M demo: channels 1, 2, 3, 4 and 7 in use; 4 (424.9875) above 7 (418.75).
      {kSampleV6MFile, {"--channels-by", "rx-frequency"},
       {{"Channels / Channel 4", "RX / Frequency (MHz)", "418.750000"},
        {"Channels / Channel 5", "RX / Frequency (MHz)", "(no row)"},
        {"Channels / Channel 7", "RX / Frequency (MHz)", "424.987500"},
        {"Scan Lists / List 1", "Members", "CH1 CH2 CH7(P)"}}},
      // IDs 100, 200, 1001, 1002, the All Call, and 300 in slot 7.
      {kSampleV6kFile, {"--calls-by", "call-id"},
       {{"Contacts / Call 3", "Call ID", "300"},
        {"Contacts / Call 4", "Call ID", "1001"},
        {"Contacts / Call 5", "Call ID", "1002"},
        {"Contacts / Call 6", "Call ID", "(no row)"},
        {"Contacts / Call 7", "Call Type", "All Call"},
        {"Rx Group Lists / List 3", "Members", "Call 1, Call 2, Call 3"},
        {"One Touch Access / 2", "Call", "Call4"}}},
  };
  for (const Case& c : cases) {
    // Only the two sort options select the sort command; every other case is a move.
    std::vector<std::string> args{c.args[0] == "--channels-by" || c.args[0] == "--calls-by" ? "sort" : "move",
                                  sample(c.sample)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", file("out.dpg")});
    const CliRun r = run(args);
    // ASSERT ends the whole test at the first failing case, since the rows read back below would
    // belong to no valid output.
    ASSERT_EQ(r.exitCode, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
    // A successful move or sort prints nothing on either stream.
    EXPECT_EQ(r.out + r.err, "");
    // References are checked through show's text, not bytes, so the expected values read the same
    // as show prints them.
    const std::string text = run({"show", file("out.dpg")}).out;
    for (const Row& row : c.rows)
      EXPECT_EQ(rowOf(text, row.title, row.label), row.value) << c.args[0] << " " << c.args[1] << ": " << row.title;
  }
}

// Moving a call to the last slot and back must restore the file exactly, so the move rewrites
// every reference and touches no other byte.
TEST_F(Cli, AMoveAndItsWayBackGiveTheFileByteForByte) {
  const std::string in = sample(kSampleV6MFile);
  // 128 is the top of the call table (calls 1..128), so calls 2..7 each move up one slot.
  ASSERT_EQ(run({"move", in, "--call", "1", "128", "-o", file("there.dpg")}).exitCode, 0);
  // Call 1 is now 128 and calls 2 .. 7 moved up one: every reference took
  // its call along (a move that left them would come back byte for byte too).
  const std::string there = run({"show", file("there.dpg")}).out;
  const std::vector<Row> renamed{{"One Touch Access / 1", "Call", "Call128"},
                                 {"One Touch Access / 2", "Call", "Call2"},
                                 {"One Touch Access / 3", "Call", "Call3"},
                                 {"Rx Group Lists / List 1", "Members", "Call 1, Call 128"},
                                 {"Rx Group Lists / List 3", "Members", "Call 1, Call 6, Call 128"},
                                 {"Channels / Channel 2", "TX / Contact Name", "Call128"},
                                 {"Channels / Channel 4", "TX / Contact Name", "Call6"}};
  for (const Row& row : renamed) EXPECT_EQ(rowOf(there, row.title, row.label), row.value) << row.title;
  // The way back starts from the moved file, not the sample.
  ASSERT_EQ(run({"move", file("there.dpg"), "--call", "128", "1", "-o", file("back.dpg")}).exitCode, 0);
  // Without this check, a move that wrote the input unchanged would also pass the round trip.
  EXPECT_NE(slurp(file("there.dpg")), slurp(in));
  EXPECT_EQ(slurp(file("back.dpg")), slurp(in));
}

// Two kinds of refusal: a free FROM slot is found only after reading the file (exit 65, "nothing
// written"), while a bad number or option is a usage error (exit 64, with the usage line). In both
// cases nothing is written.
TEST_F(Cli, AFreeOrMissingRecordAndNumbersOutsideTheTableAreRefused) {
  const std::string in = sample(kSampleV6MFile);   // channels 1-4 and 7; calls 1-5 and 7
  const std::string moveUsage =
      "usage: keltra-cli move FILE --channel|--call|--rx-group-list|--scan-list FROM TO -o OUT [--password TEXT]\n";
  const std::string sortUsage =
      "usage: keltra-cli sort FILE --channels-by rx-frequency|--calls-by call-id -o OUT [--password TEXT]\n";
  const std::string nothing = "keltra-cli: nothing written\n";
  struct Case {
    std::vector<std::string> args;   // after FILE; -o OUT follows
    int exitCode;
    std::string err;
  };
  // "x" gets the same range message as 129. "-1" is parsed as an option, so TO is reported as an
  // unknown option and not as a number out of range.
  const std::vector<Case> cases{
      {{"move", "--channel", "5", "1"}, 65, "error: Channel 5 is a free slot\n" + nothing},
      {{"move", "--call", "6", "1"}, 65, "error: Call 6 is a free slot\n" + nothing},
      {{"move", "--rx-group-list", "2", "1"}, 65, "error: RX group list 2 is a free slot\n" + nothing},
      {{"move", "--scan-list", "3", "1"}, 65, "error: Scan list 3 is a free slot\n" + nothing},
      {{"move", "--channel", "0", "1"}, 64, "keltra-cli: FROM 0 is no channel number 1..16\n" + moveUsage},
      {{"move", "--channel", "1", "17"}, 64, "keltra-cli: TO 17 is no channel number 1..16\n" + moveUsage},
      {{"move", "--scan-list", "1", "4"}, 64, "keltra-cli: TO 4 is no scan list number 1..3\n" + moveUsage},
      {{"move", "--call", "129", "1"}, 64, "keltra-cli: FROM 129 is no call number 1..128\n" + moveUsage},
      {{"move", "--call", "x", "1"}, 64, "keltra-cli: FROM x is no call number 1..128\n" + moveUsage},
      {{"move", "--call", "1", "-1"}, 64, "keltra-cli: unknown option -1\n" + moveUsage},
      {{"move", "--channel", "1"}, 64, "keltra-cli: move needs FILE, FROM, TO and -o OUT\n" + moveUsage},
      {{"move", "1", "2"}, 64,
       "keltra-cli: move needs one of --channel, --call, --rx-group-list and --scan-list\n" + moveUsage},
      {{"move", "--channel", "--call", "1", "2"}, 64,
       "keltra-cli: move needs one of --channel, --call, --rx-group-list and --scan-list\n" + moveUsage},
      {{"sort"}, 64, "keltra-cli: sort needs one of --channels-by and --calls-by\n" + sortUsage},
      {{"sort", "--channels-by", "rx-frequency", "--calls-by", "call-id"}, 64,
       "keltra-cli: sort needs one of --channels-by and --calls-by\n" + sortUsage},
      {{"sort", "--channels-by", "name"}, 64, "keltra-cli: --channels-by takes rx-frequency\n" + sortUsage},
      {{"sort", "--calls-by", "name"}, 64, "keltra-cli: --calls-by takes call-id\n" + sortUsage},
  };
  for (const Case& c : cases) {
    // The first element names the subcommand and goes before the input file; the rest follows
    // FILE, as in the real command line.
    std::vector<std::string> args{c.args[0], in};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    args.insert(args.end(), {"-o", file("out.dpg")});
    const CliRun r = run(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[1];
    EXPECT_EQ(r.out, "");
    // No refused command may leave a partial output file behind.
    EXPECT_FALSE(std::filesystem::exists(file("out.dpg"))) << c.args[1];
  }
}

// The input carries a password, so both commands must refuse without it or with a wrong one. They
// must also refuse to write over their own input, even when the password is right.
TEST_F(Cli, MoveAndSortWriteOnlyAnotherFileThanTheInputAndOpenWithThePassword) {
  ImageBytes image = makeSampleV6k();
  // The password byte makes the sample locked with "k"; the upper-case "K" case below expects the
  // same refusal as a missing password.
  image[kPassword] = 'k';
  const std::string in = writeImage("locked.dpg", image);
  // Kept to prove at the end that no failing case changed the input.
  const std::string original = slurp(in);
  const std::string fileError20 = "File Error #20 \n\nPassword validation failed.\n";
  // The input-file cases expect this save error followed by keltra-cli's own message, with exit 2.
  // So the password is accepted before the output path is refused.
  const std::string fileError10 = "File Error #10 \n\nCannot save the file; codeplug data may be missing or invalid. \n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"move", in, "--channel", "1", "2", "-o", file("out.dpg")}, 2, fileError20},
      {{"sort", in, "--calls-by", "call-id", "-o", file("out.dpg"), "--password", "K"}, 2, fileError20},
      {{"move", in, "--channel", "1", "2", "-o", in, "--password", "k"}, 2,
       fileError10 + "keltra-cli: cannot write " + in + ": it is the input file " + in + "\n"},
      {{"sort", in, "--channels-by", "rx-frequency", "-o", in, "--password", "k"}, 2,
       fileError10 + "keltra-cli: cannot write " + in + ": it is the input file " + in + "\n"},
      {{"sort", in, "--channels-by", "rx-frequency", "--password", "k"}, 64,
       "keltra-cli: sort needs FILE and -o OUT\n"
       "usage: keltra-cli sort FILE --channels-by rx-frequency|--calls-by call-id -o OUT [--password TEXT]\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
  // Only after all refusals is the input compared, since a failed write to it would show up here.
  EXPECT_EQ(slurp(in), original);
  EXPECT_FALSE(std::filesystem::exists(file("out.dpg")));
  // With the right password the move works, and channel 1 lands in slot 2 with its frequency,
  // 403.525 MHz in this sample. show must also get the password to read the output.
  const CliRun moved = run({"move", in, "--channel", "1", "2", "-o", file("out.dpg"), "--password", "k"});
  EXPECT_EQ(moved.exitCode, 0) << moved.err;
  EXPECT_EQ(rowOf(run({"show", file("out.dpg"), "--password", "k"}).out, "Channels / Channel 2", "RX / Frequency (MHz)"),
            "403.525000");
}
