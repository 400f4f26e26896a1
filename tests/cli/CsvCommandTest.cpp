// keltra-cli export and import: the files they write, standard input and
// output, refusals (exit 65, nothing written), usage errors, and a fixture
// of UHF repeaters in the common channel layout.
#include <filesystem>
#include <fstream>

#include "CliFixture.h"
#include "MemoryMap.h"
#include "SampleCodeplugs.h"

namespace fs = std::filesystem;

namespace {
// The fixture folder comes from a compile-time macro, so the CSV files are found wherever the
// tests run.
std::string fixture(const char* name) { return std::string(KELTRA_CSV_FIXTURES_DIR) + "/" + name; }

// The function returns the value of the row "label = value" inside one section of the show text.
// It returns "(no section)" or "(no row)" when the section or the row is absent.
std::string shownRow(const std::string& show, const std::string& title, const std::string& label) {
  const std::size_t section = show.find("[" + title + "]\n");
  if (section == std::string::npos) return "(no section)";
  // The end is the start of the next section, or npos for the last one. A row found beyond it
  // belongs to another section and is rejected.
  const std::size_t end = show.find("\n[", section + 1);
  const std::size_t row = show.find("\n" + label + " = ", section);
  if (row == std::string::npos || row > end) return "(no row)";
  // This skips the leading newline and " = ", four characters. For example, a row at 100 with the
  // label "Call ID" (7 characters) gives a value starting at 111.
  const std::size_t from = row + label.size() + 4;
  // The value runs to the next newline. If there is none, find gives npos and substr takes the
  // rest of the text.
  return show.substr(from, show.find('\n', from) - from);
}
}  // namespace

TEST_F(Cli, ExportThenImportWritesTheSameFile) {
  const std::string largest = writeImage("largest.dpg", makeLargestCodeplug());
  // Three codeplugs, each with three export kinds, make nine round trips. Each import back onto
  // its own source must reproduce the source byte for byte.
  for (const std::string& in : {sample(kSampleV6kFile), sample(kSampleV6MFile), largest}) {
    const std::vector<std::vector<std::string>> kinds{{"--channels"}, {"--contacts"}, {"--channels", "--format", "common"}};
    for (const auto& kind : kinds) {
      std::vector<std::string> args{"export", in, "-o", file("out.csv")};
      args.insert(args.end(), kind.begin(), kind.end());
      const CliRun exported = run(args);
      ASSERT_EQ(exported.exitCode, 0) << in << " " << kind[0] << ": " << exported.err;
      const CliRun imported = run({"import", in, file("out.csv"), "-o", file("out.dpg")});
      ASSERT_EQ(imported.exitCode, 0) << in << " " << kind[0] << ": " << imported.err;
      EXPECT_EQ(slurp(file("out.dpg")), slurp(in)) << in << " " << kind.back();
    }
  }
}

TEST_F(Cli, ExportWritesStandardOutputAndImportReadsStandardInput) {
  const std::string in = sample(kSampleV6kFile);
  // Without -o, export writes to standard output. Slot 6 has no call, so no row is printed for it.
  const CliRun exported = run({"export", in, "--contacts"});
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_EQ(exported.err, "");
  EXPECT_EQ(exported.out,
            "Slot,Call Type,Call ID,Call Receive Tone\n"
            "1,Group Call,100,Enabled\n2,Group Call,200,Disabled\n3,Individual Call,1001,Disabled\n"
            "4,Individual Call,1002,Enabled\n5,All Call,*******,Disabled\n7,Group Call,300,Disabled\n");
  EXPECT_EQ(run({"export", in, "--contacts", "-o", "-"}).out, exported.out);
  // Only the header line of the second language is compared.
  const std::string chinese = run({"export", in, "--contacts", "--lang", "zh"}).out;
  EXPECT_EQ(chinese.substr(0, chinese.find('\n') + 1),
            "\xE5\xBA\x8F\xE5\x8F\xB7,\xE5\x91\xBC\xE5\x8F\xAB\xE7\xB1\xBB\xE5\x9E\x8B,\xE5\x91\xBC\xE5\x8F\xAB"
            "ID,\xE5\x91\xBC\xE5\x8F\xAB\xE6\x8E\xA5\xE6\x94\xB6\xE6\x8F\x90\xE7\xA4\xBA\xE9\x9F\xB3\n");

  // The CSV gives only the Slot and Call ID columns, and changes only call 2's ID.
  std::ofstream(file("calls.csv")) << "Slot,Call ID\n2,4242\n";
  const CliRun imported = runShell("", {"import", in, "-", "-o", file("out.dpg")}, "<" + quote(file("calls.csv")));
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(shownRow(run({"show", file("out.dpg")}).out, "Contacts / Call 2", "Call ID"), "4242");

  // The common layout holds analog channels only. The digital channels are named in a warning and
  // left out of the rows.
  const CliRun common = run({"export", in, "--channels", "--format", "common"});
  EXPECT_EQ(common.exitCode, 0);
  EXPECT_EQ(common.err, "warning: the layout holds analog channels; digital channels left out: 3, 4, 6\n");
  EXPECT_EQ(common.out,
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
            "Mode,TStep,Skip,Power,Comment\n"
            "1,,403.525000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\n"
            "2,,410.250000,+,5.000000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\n"
            "5,,462.562500,+,5.000000,DTCS,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Low,\n");
}

TEST_F(Cli, ARefusedImportNamesEveryCellWritesNothingAndExits65) {
  std::ofstream(file("channels.csv")) << "Slot,Channel Type,RX / Frequency (MHz),TX / Power Level\r\n"
                                         "1,Analog,403.525,High\r\n"
                                         "2,Analog,480,Medium\r\n"
                                         "17,Analog,403.525,High\r\n";
  const CliRun r = run({"import", sample(kSampleV6kFile), file("channels.csv"), "-o", file("out.dpg")});
  EXPECT_EQ(r.exitCode, 65);
  // A slot the file cannot give does not hide the refused cells of the
  // other rows: all come at once, in the order of the lines.
  EXPECT_EQ(r.err,
            "error: line 3, column 3: RX / Frequency (MHz) = 480: Please enter a number between 403 and 470  \n"
            "error: line 3, column 4: TX / Power Level = Medium: the list offers Low, High\n"
            "error: line 4, column 1: Slot = 17: a slot is 1 to 16\nkeltra-cli: nothing written\n");
  const CliRun cells = run({"import", sample(kSampleV6kFile), "-", "-o", file("out.dpg")});
  EXPECT_EQ(cells.exitCode, 65);   // an empty standard input
  EXPECT_EQ(cells.err, "error: the file is empty: a CSV file starts with its header line\nkeltra-cli: nothing written\n");
  std::ofstream(file("channels.csv")) << "Slot,Channel Type,RX / Frequency (MHz),TX / Power Level\n"
                                         "2,Analog,480,Medium\n";
  const CliRun entry = run({"import", sample(kSampleV6kFile), file("channels.csv"), "-o", file("out.dpg")});
  EXPECT_EQ(entry.exitCode, 65);
  EXPECT_EQ(entry.err,
            "error: line 2, column 3: RX / Frequency (MHz) = 480: Please enter a number between 403 and 470  \n"
            "error: line 2, column 4: TX / Power Level = Medium: the list offers Low, High\n"
            "keltra-cli: nothing written\n");
  // No refused import created the output.
  EXPECT_FALSE(fs::exists(file("out.dpg")));
}

// A file of many faults lists the first 100 errors, then how many more.
TEST_F(Cli, ManyErrorsListTheFirstHundredThenTheCountOfTheOthers) {
  std::string csv = "Location,Frequency\n", patch = "[Analog Settings]\n";
  for (int i = 0; i < 250; ++i) {
    csv += std::to_string(17 + i) + ",446.00625\n";
    patch += "Analog TOT (sec) = " + std::to_string(10 + 10 * (i % 2)) + "\n";
  }
  std::ofstream(file("in.csv")) << csv;
  std::ofstream(file("in.txt")) << patch;
  const CliRun imported = run({"import", sample(kSampleV6kFile), file("in.csv"), "-o", file("out.dpg")});
  const CliRun applied = run({"apply", sample(kSampleV6kFile), file("in.txt"), "-o", file("out.dpg")});
  std::string importErrors, applyErrors;
  for (int i = 0; i < 100; ++i) {
    importErrors += "error: line " + std::to_string(2 + i) + ", column 1 (Location): Location = " + std::to_string(17 + i) +
                    ": a slot is 1 to 16\n";
    applyErrors += "error: line " + std::to_string(3 + 2 * i) + ": Analog TOT (sec) = 20: line 2 gives Analog TOT (sec) = 10\n";
  }
  EXPECT_EQ(imported.exitCode, 65);
  EXPECT_EQ(imported.err, importErrors + "and 150 more\nkeltra-cli: nothing written\n");
  EXPECT_EQ(applied.exitCode, 65);
  EXPECT_EQ(applied.err, applyErrors + "and 25 more\nkeltra-cli: nothing written\n");
  EXPECT_FALSE(fs::exists(file("out.dpg")));
}

// At the limit: a hundred errors are listed with no count after them; the
// hundred and first is "and 1 more".
TEST_F(Cli, AHundredErrorsAreListedAndTheNextOneCounted) {
  // With 100 faulty rows, every error is listed and nothing follows. With 101, the last is counted
  // as "and 1 more".
  for (const auto& [rows, tail] : {std::pair<int, std::string>{100, ""}, {101, "and 1 more\n"}}) {
    std::string csv = "Location,Frequency\n", errors;
    for (int i = 0; i < rows; ++i) csv += "17,446.00625\n";
    // The first 100 listed errors are the same in both cases.
    for (int i = 0; i < 100; ++i)
      errors += "error: line " + std::to_string(2 + i) + ", column 1 (Location): Location = 17: a slot is 1 to 16\n";
    std::ofstream(file("in.csv")) << csv;
    const CliRun imported = run({"import", sample(kSampleV6kFile), file("in.csv"), "-o", file("out.dpg")});
    EXPECT_EQ(imported.exitCode, 65) << rows;
    EXPECT_EQ(imported.err, errors + tail + "keltra-cli: nothing written\n") << rows;
    EXPECT_FALSE(fs::exists(file("out.dpg"))) << rows;
  }
}

TEST_F(Cli, ExportAndImportUsageErrors) {
  const std::string in = sample(kSampleV6kFile);
  const std::string exportUsage =
      "usage: keltra-cli export FILE --channels|--contacts [--format show|common] [-o OUT.csv|-] [--lang en|zh] "
      "[--password TEXT]\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"export", in}, "keltra-cli: export needs one of --channels and --contacts\n" + exportUsage},
      {{"export", in, "--channels", "--contacts"}, "keltra-cli: export needs one of --channels and --contacts\n" + exportUsage},
      {{"export", in, "--contacts", "--format", "common"}, "keltra-cli: --format common holds channels only\n" + exportUsage},
      {{"export", in, "--channels", "--format", "xml"}, "keltra-cli: --format takes show or common\n" + exportUsage},
      {{"import", in, "-o", file("out.dpg")},
       "keltra-cli: import needs FILE, IN.csv and -o OUT\nusage: keltra-cli import FILE IN.csv|- -o OUT [--replace] "
       "[--password TEXT]\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = run(c.args);
    // The last argument is streamed in to tell the failing case apart.
    EXPECT_EQ(r.exitCode, 64) << c.args.back();
    EXPECT_EQ(r.err, c.err);
  }
}

// UHF repeaters in the band of the V6k sample (403-470 MHz) in the common
// layout, entered into the sample: repeater pairs by +/-, a split, a receive
// only channel, tones, DTCS with both polarities, FM and NFM, and slot 9,
// free in the sample, added.
TEST_F(Cli, CommonLayoutRepeatersImportToTheExpectedChannels) {
  // The fixture holds the repeaters in the common layout and is imported onto the V6k sample.
  const CliRun r = run({"import", sample(kSampleV6kFile), fixture("uhf-repeaters.csv"), "-o", file("out.dpg")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The digital channels 3, 4 and 6 made analog take the defaults of the
  // fields the layout has no column for.
  EXPECT_EQ(r.err, "warning: columns with no place in this radio, ignored: Name, TStep, Skip, Comment\n"
                   "warning: [Channels / Channel 3]: Scan List = List1: takes the default \"None\": the input does not give it\n"
                   "warning: [Channels / Channel 4]: Scan List = List2: takes the default \"None\": the input does not give it\n"
                   "warning: [Channels / Channel 6]: Scan List = List2: takes the default \"None\": the input does not give it\n"
                   "warning: [Channels / Channel 6]: RX / Mixed Channel = Enabled: takes the default \"Disabled\": the input "
                   "does not give it\n");
  const std::string show = run({"show", file("out.dpg")}).out;
  const struct {
    int channel;
    const char* label;
    const char* value;
  } rows[] = {
      {1, "TX / Frequency (MHz)", "448.025000"},  {1, "TX / Squelch Type", "TPL"},
      {1, "TX / TPL Frequency (Hz)", "100.0"},    {1, "RX / Squelch Type", "CSQ"},
      {1, "Channel Bandwidth (kHz)", "25KHz"},    {1, "TX / Power Level", "High"},
      {2, "RX / TPL Frequency (Hz)", "123.0"},    {2, "TX / TPL Frequency (Hz)", "123.0"},
      {2, "Channel Bandwidth (kHz)", "12.5KHz"},  {2, "TX / Power Level", "Low"},
      {3, "Channel Type", "Analog"},              {3, "TX / Frequency (MHz)", "444.975000"},
      {3, "TX / DPL Code", "023"},                {3, "TX / DPL Invert", "Enabled"},
      {3, "RX / DPL Code", "754"},                {3, "RX / DPL Invert", "Disabled"},
      {4, "RX / Frequency (MHz)", "442.100000"},  {4, "TX / Frequency (MHz)", "447.100000"},
      {4, "TX / DPL Code", "031"},                {4, "RX / TPL Frequency (Hz)", "151.4"},
      {5, "RX Only", "Enabled"},                  {5, "RX / Squelch Type", "CSQ"},
      {5, "TX / Power Level", "High"},            {6, "TX / Frequency (MHz)", "446.006250"},
      {6, "TX / TPL Frequency (Hz)", "67.0"},     {6, "RX / DPL Code", "065"},
      {6, "RX / DPL Invert", "Enabled"},          {6, "TX / Power Level", "Low"},
      {9, "RX / Frequency (MHz)", "430.012500"},  {9, "TX / Frequency (MHz)", "422.412500"},
      {9, "TX / Squelch Type", "CSQ"},            {9, "RX / TPL Frequency (Hz)", "103.5"},
  };
  // Each expected value is read from the show output of the written file.
  for (const auto& row : rows)
    EXPECT_EQ(shownRow(show, "Channels / Channel " + std::to_string(row.channel), row.label), row.value)
        << row.channel << " " << row.label;

  // Key bytes: squelch codes (TPL 1 + table index, DPL 43 + table index),
  // DPL inverts (+0x12: 0x80 TX, 0x40 RX) and the bandwidth (+0x12 bits 2-3:
  // 1 for 12.5 kHz, 2 for 25 kHz).
  const std::string bytes = slurp(file("out.dpg"));
  // The written file must have the exact codeplug size.
  ASSERT_EQ(bytes.size(), kFileSize);
  // Channels are numbered from 1 while channelOffset counts from 0. The byte is read as unsigned
  // char before widening, so values of 0x80 or more do not turn negative.
  const auto at = [&](int channel, std::size_t field) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[kFileHeaderSize + channelOffset(channel - 1) + field]));
  };
  EXPECT_EQ(at(1, kChTxSquelch), 13u);    // TPL 100.0
  EXPECT_EQ(at(1, kChRxSquelch), 0u);     // CSQ
  EXPECT_EQ(at(3, kChTxSquelch), 43u);    // DPL 023
  EXPECT_EQ(at(3, kChRxSquelch), 127u);   // DPL 754
  // Masking with 0xC0 leaves only the TX invert bit for channel 3, matching its TX DPL Invert
  // Enabled and RX Disabled.
  EXPECT_EQ(at(3, kChAnalogOptions) & 0xC0u, 0x80u);
  // Masking with 0x0C gives 0x08, and 0x08 >> 2 is 2, which the comment above gives as 25 kHz.
  EXPECT_EQ(at(3, kChAnalogOptions) & 0x0Cu, 0x08u);
  EXPECT_EQ(at(4, kChTxSquelch), 46u);    // DPL 031
  EXPECT_EQ(at(4, kChRxSquelch), 25u);    // TPL 151.4
  EXPECT_EQ(at(6, kChRxSquelch), 52u);    // DPL 065
  // Channel 6 has only the RX invert bit set, 0x40.
  EXPECT_EQ(at(6, kChAnalogOptions) & 0xC0u, 0x40u);
  // Here 0x04 >> 2 is 1, which the comment above gives as 12.5 kHz.
  EXPECT_EQ(at(6, kChAnalogOptions) & 0x0Cu, 0x04u);
  EXPECT_EQ(at(9, kChKind) & 0x07u, 1u);   // analog
  EXPECT_EQ(at(9, kChRxSquelch), 14u);    // TPL 103.5
}
