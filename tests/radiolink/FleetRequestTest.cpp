// The Radio ID plan of a fleet run as the dialog and `keltra-cli clone`
// read it, each fault told apart so each can say it its own way, and the
// files a run reads, which its programming log may not be.
#include "FleetRequest.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {
// Files by name: "ids.csv" a Radio ID file, "other.csv" no such file, any
// other name missing.
InputProblem readNamed(const std::string& path, std::string& data) {
  // An empty InputProblem (error 0) means the read worked. "other.csv" is read, but its header is
  // not the one a Radio ID file needs.
  if (path == "ids.csv") data = "Serial Number,Radio ID\n7K00000001,0042\n";
  else if (path == "other.csv") data = "Serial,ID\n7K00000001,42\n";
  else return InputProblem{ENOENT};
  return {};
}
}  // namespace

// Within its range (1 to 9999999 here), a first ID loses its leading zeros, so "0012" is kept as
// "12". KeepOwn ignores both fields, even a missing file. CountUp with no first ID is NoStart even
// when a file is given, and FromFile never looks at the first ID.
TEST(FleetRequest, ThePlanIsReadOrItsFaultNamed) {
  using Kind = RadioIdPlanKind;
  using Fault = RadioIdPlanFault;
  const struct {
    const char* what;
    RadioIdPlanGiven given;
    Fault fault;
    std::string start;   // the plan's first ID
    std::size_t fileEntries;
  } cases[] = {
      {"own IDs, whatever the fields hold", {Kind::KeepOwn, "x", "missing.csv"}, Fault::None, "", 0},
      {"counting up from 0012", {Kind::CountUp, "0012", ""}, Fault::None, "12", 0},
      {"counting up from the largest ID", {Kind::CountUp, "9999999", ""}, Fault::None, "9999999", 0},
      {"no first ID", {Kind::CountUp, "", "ids.csv"}, Fault::NoStart, "", 0},
      {"a first ID of 0", {Kind::CountUp, "0", ""}, Fault::BadStart, "", 0},
      {"a first ID too large", {Kind::CountUp, "10000000", ""}, Fault::BadStart, "", 0},
      {"a first ID with a letter", {Kind::CountUp, "12a", ""}, Fault::BadStart, "", 0},
      {"a Radio ID file", {Kind::FromFile, "12", "ids.csv"}, Fault::None, "", 1},
      {"no file", {Kind::FromFile, "12", ""}, Fault::NoFile, "", 0},
      {"a missing file", {Kind::FromFile, "", "missing.csv"}, Fault::FileUnreadable, "", 0},
      {"a file that is no Radio ID file", {Kind::FromFile, "", "other.csv"}, Fault::FileRefused, "", 0},
  };
  // The chosen kind is echoed back even when there is a fault. Start stays empty for every kind
  // except CountUp without a fault.
  for (const auto& c : cases) {
    const RadioIdPlanReading reading = readRadioIdPlan(c.given, readNamed);
    EXPECT_EQ(reading.fault, c.fault) << c.what;
    EXPECT_EQ(reading.ok(), c.fault == Fault::None) << c.what;
    EXPECT_EQ(reading.choice.kind, c.given.kind) << c.what;
    EXPECT_EQ(reading.choice.start, c.start) << c.what;
    EXPECT_EQ(reading.choice.file.entries.size(), c.fileEntries) << c.what;
    // The reader's errno comes back only when the file could not be read; every other outcome
    // leaves it 0.
    EXPECT_EQ(reading.problem.error, c.fault == Fault::FileUnreadable ? ENOENT : 0) << c.what;
  }
  const RadioIdPlanReading refused = readRadioIdPlan({Kind::FromFile, "", "other.csv"}, readNamed);
  // The refusal text names the line and the header it expects.
  EXPECT_EQ(refused.choice.file.error.en, "line 1: the header must be Serial Number,Radio ID");
  const RadioIdPlanReading fromFile = readRadioIdPlan({Kind::FromFile, "", "ids.csv"}, readNamed);
  ASSERT_EQ(fromFile.choice.file.entries.size(), 1u);
  // The file's "0042" is stored as "42", with its leading zeros dropped just as for a first ID.
  EXPECT_EQ(fromFile.choice.file.entries[0].radioId, "42");
}

// `inputs()` lists the codeplug path when one is set (an empty path means the open codeplug), then
// the Radio ID file only for FromFile. A path given with any other kind is not listed.
TEST(FleetRequest, TheLogMayNotBeTheCodeplugOrTheRadioIdFileItReads) {
  const struct {
    const char* what;
    std::string codeplugPath;
    RadioIdPlanGiven plan;
    std::vector<std::string> inputs;
  } cases[] = {
      {"the open codeplug, own IDs", "", {RadioIdPlanKind::KeepOwn, "", "ids.csv"}, {}},
      {"a codeplug file, counting up", "radio.dpg", {RadioIdPlanKind::CountUp, "1", "ids.csv"}, {"radio.dpg"}},
      {"a codeplug file and a Radio ID file", "radio.dpg", {RadioIdPlanKind::FromFile, "", "ids.csv"},
       {"radio.dpg", "ids.csv"}},
      {"the open codeplug and a Radio ID file", "", {RadioIdPlanKind::FromFile, "", "ids.csv"}, {"ids.csv"}},
  };
  for (const auto& c : cases) {
    FleetRequest request;
    request.codeplugPath = c.codeplugPath;
    request.plan = c.plan;
    EXPECT_EQ(request.inputs(), c.inputs) << c.what;
  }
}
