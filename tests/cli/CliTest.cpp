// keltra-cli info and save, run as a separate process.
#include <gtest/gtest.h>

#include <sstream>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Checksums.h"
#include "CliFixture.h"
#include "CodeplugFile.h"
#include "Records.h"
#include "SampleCodeplugs.h"

// The whole info output of the V6k sample is compared line by line, counts and fields included.
TEST_F(Cli, InfoOfTheSamples) {
  CliRun r = run({"info", sample(kSampleV6kFile)});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "model: Keltra V6k\n"
            "band: 403-470 MHz\n"
            "model-number: V6K-U2-470\n"
            "serial-number: 7K00012345\n"
            "ovrel-number: OV2015-0470K\n"
            "firmware-version: D01.30\n"
            "codeplug-version: C01.02\n"
            "last-programmed: 2026/3/7  14:5\n"
            "channels: 6\n"
            "calls: 6\n"
            "rx-group-lists: 2\n"
            "scan-lists: 2\n"
            "text-messages: 3\n"
            "password: no\n");
  // For the V6M sample only the model, band and channel lines are checked.
  r = run({"info", sample(kSampleV6MFile)});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("model: Keltra V6M\nband: 403-425 MHz\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("channels: 5\n"), std::string::npos) << r.out;
}

TEST_F(Cli, InfoCountsWithoutTheForcedFirstList) {
  // The image is built from scratch instead of from a sample, so the list counts come from it
  // alone.
  ImageBytes image = makeBaseImage(Model::V6k, false);
  // With the last-programmed field all zeros, the key is still printed, with an empty value.
  std::fill_n(image.begin() + kLastProgrammed, kLastProgrammedSize, 0);
  CliRun r = run({"info", writeImage("bare.dpg", image)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("rx-group-lists: 0\nscan-lists: 0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("last-programmed: \n"), std::string::npos) << r.out;
}

TEST_F(Cli, ShowPrintsTheRadioWideSectionsInReportOrder) {
  const struct {
    const char* file;
    const char* lang;
    std::vector<std::string> titles;
  } cases[] = {
      {kSampleV6kFile, "en", {"[Device Information]", "[General Settings]", "[Analog Settings]", "[Digital Settings]",
                              "[Buttons]", "[One Touch Access / 1]", "[One Touch Access / 6]", "[Text Messages]"}},
      {kSampleV6MFile, "en", {"[Device Information]", "[General Settings]", "[Analog Settings]", "[Digital Settings]",
                              "[Buttons]", "[One Touch Access / 1]", "[One Touch Access / 6]", "[Text Messages]"}},
      {kSampleV6kFile, "zh", {"[设备信息]", "[常规设置]", "[模拟设置]", "[数字设置]", "[按钮]", "[单键接入 / 1]",
                              "[单键接入 / 6]", "[短信]"}},
      {kSampleV6MFile, "zh", {"[设备信息]", "[常规设置]", "[模拟设置]", "[数字设置]", "[按钮]", "[单键接入 / 1]",
                              "[单键接入 / 6]", "[短信]"}},
  };
  for (const auto& c : cases) {
    const CliRun r = run({"show", sample(c.file), "--lang", c.lang});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The variable "at" is where the search for the next title begins.
    std::size_t at = 0;
    for (const std::string& title : c.titles) {
      const std::size_t found = r.out.find(title + "\n", at);
      ASSERT_NE(found, std::string::npos) << c.file << " " << c.lang << ": " << title << " after " << at;
      // Each title must be found at or after the previous one, which enforces the order of the
      // sections.
      at = found;
    }
  }
  // The text messages are printed as numbered rows in slot order.
  const CliRun v6m = run({"show", sample(kSampleV6MFile)});
  EXPECT_NE(v6m.out.find("[Text Messages]\n1 = Meet at the north gate\n2 = Return to base\n"
                         "3 = Call dispatch on channel 2\n"),
            std::string::npos);
  // The band limits are printed with six decimals, joined by " ~ ".
  EXPECT_NE(v6m.out.find("Frequency Range (MHz) = 403.000000 ~ 425.000000\n"), std::string::npos);
}

TEST_F(Cli, DamagedFilesGiveTheFileErrors) {
  // A file of only 100 bytes gives File Error #1 with no system reason line after it.
  std::ofstream(file("short.dpg")) << std::string(100, 'x');
  std::string badHeader = slurp(sample(kSampleV6kFile));
  // Byte 47 is the last of the 48 header bytes that the checksum test compares. Changing it gives
  // File Error #2.
  badHeader[47] = 'X';
  std::ofstream(file("header.dpg"), std::ios::binary) << badHeader;
  ImageBytes outOfBand = makeSampleV6k();
  outOfBand[kModelByte] &= static_cast<std::uint8_t>(~kModelBitBand470);   // 430 MHz channel now out of band
  std::filesystem::create_directory(file("folder.dpg"));
  // The link's relative target does not exist, so the link dangles. Its message differs from that
  // of a missing file.
  std::filesystem::create_symlink("gone.dpg", file("dangling.dpg"));
  const std::string error1 = "File Error #1 \n\nCannot open the file; codeplug data may be missing or invalid. \n";
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {file("short.dpg"), error1},
      {file("missing.dpg"), error1 + "keltra-cli: " + file("missing.dpg") + ": No such file or directory\n"},
      {file("folder.dpg"), error1 + "keltra-cli: " + file("folder.dpg") + ": Is a directory\n"},
      {file("dangling.dpg"), error1 + "keltra-cli: " + file("dangling.dpg") + ": the link points to a missing file\n"},
      {file("header.dpg"), "File Error #2 \n\nCannot open the file; invalid file format. \n"},
      {writeImage("band.dpg", outOfBand), "File Error #2 \n\nCannot open the file; invalid file format. \n"},
  };
  for (const Case& c : cases) {
    // Info and save must fail the same way. Save must also leave out.dpg uncreated.
    for (const char* command : {"info", "save"}) {
      std::vector<std::string> args{command, c.path};
      // The loop variable is a const char*, so strcmp compares the text rather than the pointer.
      if (std::strcmp(command, "save") == 0) args.insert(args.end(), {"-o", file("out.dpg")});
      CliRun r = run(args);
      EXPECT_EQ(r.exitCode, 2) << c.path;
      EXPECT_EQ(r.err, c.message) << c.path;
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(std::filesystem::exists(file("out.dpg")));
    }
  }
}

TEST_F(Cli, PasswordGate) {
  ImageBytes image = makeSampleV6M();
  const char pw[] = "ab";
  // Copying three bytes stores "ab" and its terminating zero in the password field.
  std::memcpy(&image[kPassword], pw, 3);
  const std::string path = writeImage("locked.dpg", image);
  const std::string error = "File Error #20 \n\nPassword validation failed.\n";
  struct Case {
    std::vector<std::string> extra;
    int exitCode;
  } cases[] = {{{}, 2}, {{"--password", "AB"}, 2}, {{"--password", "abc"}, 2}, {{"--password", "ab"}, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> args{"info", path};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    CliRun r = run(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // A refusal prints File Error #20. An accepted password lets info report that a password is
    // set.
    if (c.exitCode == 2) EXPECT_EQ(r.err, error);
    else EXPECT_NE(r.out.find("password: yes\n"), std::string::npos);
  }
}

TEST_F(Cli, SaveWritesFreshChecksumsAndTheModelHeader) {
  // Each image is taken by value, so the loop corrupts a copy rather than the sample built by the
  // maker.
  for (ImageBytes image : {makeSampleV6k(), makeSampleV6M()}) {
    image[kChecksumA] ^= 0x55;                 // a wrong sum opens without complaint
    // Flipping one bit corrupts the checksum byte of one channel record.
    image[channelOffset(9) + kChChecksum] ^= 1;
    const std::string in = writeImage("in.dpg", image);
    CliRun r = run({"save", in, "-o", file("out.dpg")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The expected output is this copy with its sums recomputed and then serialized. Save must
    // therefore rewrite the whole-file sum and the channel sum alike.
    UpdateChecksums(image);
    const auto expected = serializeCodeplug(image);
    EXPECT_EQ(slurp(file("out.dpg")), std::string(expected.begin(), expected.end()));
  }
  // The V6M sample has a zero model byte: VER:01.00 header.
  EXPECT_EQ(slurp(file("out.dpg")).substr(0, 48), kFileHeaderV1);
}

TEST_F(Cli, SaveFailureAndUsage) {
  // A missing folder gives exit 2, with the File Error #10 block followed by the system reason.
  CliRun r = run({"save", sample(kSampleV6kFile), "-o", file("no-such-dir/out.dpg")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "File Error #10 \n\nCannot save the file; codeplug data may be missing or invalid. \n"
                   "keltra-cli: cannot write " + file("no-such-dir/out.dpg") + ": No such file or directory\n");
  // Each of these argument lists is a usage error with exit 64: no command, an unknown command, a
  // missing or extra file, save without -o, an unknown option, and --password without its value.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"info"}, {"info", "a", "b"}, {"save", "a"}, {"info", "a", "--bogus", "x"},
           {"info", "a", "--password"}}) {
    EXPECT_EQ(run(args).exitCode, 64);
  }
}

TEST_F(Cli, ApplyTheShowOfAFileKeepsItAndARefusalWritesNothing) {
  const std::string in = sample(kSampleV6MFile);
  // The show text is taken in the second language. Applying it back must still give the same
  // bytes.
  const CliRun shown = run({"show", in, "--lang", "zh"});
  std::ofstream(file("changes.txt"), std::ios::binary) << shown.out;
  CliRun r = run({"apply", in, file("changes.txt"), "-o", file("same.dpg")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(slurp(file("same.dpg")), slurp(in));

  std::ofstream(file("bad.txt"), std::ios::binary) << "[Analog Settings]\nAnalog TOT (sec) = 605\n";
  r = run({"apply", in, file("bad.txt"), "-o", file("bad.dpg")});
  EXPECT_EQ(r.exitCode, 65);
  EXPECT_EQ(r.err,
            "error: line 2: Analog TOT (sec) = 605: the field takes 10 to 600 in steps of 10, or \xE2\x88\x9E\n"
            "keltra-cli: nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(file("bad.dpg")));

  // Missing changes are an I/O failure, exit 2, not a content error, exit 65. No output is written
  // either way.
  r = run({"apply", in, file("missing.txt"), "-o", file("bad.dpg")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(file("bad.dpg")));
}

// A change that empties a list, or a transfer that deletes a call, names on
// standard error each reference it clears, and writes the file.
TEST_F(Cli, ApplyAndImportNameTheReferencesTheyClear) {
  const std::string in = sample(kSampleV6kFile);
  // Emptying the members of scan list 2 deletes the list. Channels 4 and 6, which used it, are set
  // to "None", and each change is named on standard error.
  std::ofstream(file("empty.txt"), std::ios::binary) << "[Scan Lists / List 2]\nMembers = \n";
  CliRun r = run({"apply", in, file("empty.txt"), "-o", file("out.dpg")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "warning: [Scan Lists / List 2]: deleted: no member is left\n"
                   "warning: [Channels / Channel 4]: Scan List = List2: changed to \"None\"\n"
                   "warning: [Channels / Channel 6]: Scan List = List2: changed to \"None\"\n");
  EXPECT_TRUE(std::filesystem::exists(file("out.dpg")));

  // The CSV gives slot 3 a group call. This leads to a warning about One Touch Access 2, whose
  // call type changes.
  std::ofstream(file("calls.csv"), std::ios::binary) << "Slot,Call Type,Call ID\n3,Group Call,1001\n";
  r = run({"import", in, file("calls.csv"), "-o", file("grouped.dpg")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "warning: [One Touch Access / 2]: Call Type = Call Alert: changed to \"Voice Call\"\n");
  // The file reads back through its own text.
  const CliRun shown = run({"show", file("grouped.dpg")});
  std::ofstream(file("grouped.txt"), std::ios::binary) << shown.out;
  // Applying a file's own show output with --replace must give no warnings at all.
  r = run({"apply", file("grouped.dpg"), file("grouped.txt"), "-o", file("again.dpg"), "--replace"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// The README's transfer between radios, both ways between the two shipped V6k
// codeplugs: afterwards diff names only the target's identity rows.
TEST_F(Cli, ShowOfOneRadioAppliedWithReplaceOntoAnother) {
  const std::string demo = sample(kSampleV6kFile);
  const std::string largest = writeImage("largest.dpg", makeLargestCodeplug());
  const struct {
    std::string from, onto, identity;
  } transfers[] = {
      {demo, largest, "[Device Information]\nSerial Number: 7K99999999 -> 7K00012345\n[Digital Settings]\nRadio ID: 9999999 -> 1234567\n"},
      {largest, demo, "[Device Information]\nSerial Number: 7K00012345 -> 7K99999999\n[Digital Settings]\nRadio ID: 1234567 -> 9999999\n"},
  };
  for (const auto& t : transfers) {
    const CliRun applied =
        runShell(quote(KELTRA_CLI) + " show " + quote(t.from) + " |", {"apply", t.onto, "-", "-o", file("out.dpg"), "--replace"}, "");
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    // The only warnings name the target's records that the source lacks.
    std::istringstream warnings(applied.err);
    // Each warning must end with the 38-character suffix ": deleted: not among the records given".
    // The check size > 38 keeps compare from starting past the end of a short line.
    for (std::string line; std::getline(warnings, line);)
      EXPECT_TRUE((line.rfind("warning: [", 0) == 0 && line.size() > 38 &&
                   line.compare(line.size() - 38, 38, ": deleted: not among the records given") == 0) ||
                  line.rfind("and ", 0) == 0)   // past the hundredth: "and 33 more"
          << line;
    const CliRun diff = run({"diff", file("out.dpg"), t.from});
    // Diff exits 1 when the files differ.
    EXPECT_EQ(diff.exitCode, 1);
    // All text before the byte summary must be exactly the identity rows. If the marker is absent,
    // find gives npos and the whole output is compared.
    EXPECT_EQ(diff.out.substr(0, diff.out.find("Bytes that no row shows")), t.identity);
  }
}

// --radio-id takes both ends of the Radio ID's range: the transfer gives
// the target that ID.
TEST_F(Cli, RadioIdOptionTakesBothEndsOfItsRange) {
  const std::string demo = sample(kSampleV6kFile);
  const std::string largest = writeImage("largest.dpg", makeLargestCodeplug());
  // The test transfers once with each ID and checks that the show output of the result carries it
  // as the Radio ID.
  for (const char* id : {"1", "9999999"}) {
    const CliRun applied = runShell(quote(KELTRA_CLI) + " show " + quote(demo) + " |",
                                    {"apply", largest, "-", "-o", file("out.dpg"), "--replace", "--radio-id", id}, "");
    ASSERT_EQ(applied.exitCode, 0) << id << ": " << applied.err;
    const CliRun shown = run({"show", file("out.dpg")});
    EXPECT_NE(shown.out.find(std::string("[Digital Settings]\nRadio ID = ") + id + "\n"), std::string::npos) << id;
  }
}

TEST_F(Cli, DiffComparesTheFileHeaders) {
  std::string bytes = slurp(sample(kSampleV6kFile));
  // The version text starts at offset 0x25 and is nine characters long.
  ASSERT_EQ(bytes.substr(0x25, 9), "VER:03.00");
  // Offset 0x2A is 0x25 + 5, the "3" of "03.00". Changing it to "2" gives the older header.
  bytes[0x2A] = '2';   // the older header, accepted as well
  std::ofstream(file("older.dpg"), std::ios::binary) << bytes;
  const CliRun diff = run({"diff", sample(kSampleV6kFile), file("older.dpg")});
  EXPECT_EQ(diff.exitCode, 1);
  // Diff names the offset of the first differing byte and shows both 48-character headers.
  EXPECT_EQ(diff.out,
            "File header differs at: 0x002A (\" 2015 Digital Vorne-K CP File 0x1FFF VER:03.00  \" -> "
            "\" 2015 Digital Vorne-K CP File 0x1FFF VER:02.00  \")\n");
}
