// keltra-cli report: the PDF's pages, fonts and text against keltra-cli show.
// The PDF is read back with poppler's pdfinfo, pdffonts and pdftotext.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "CodeplugText.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {
std::string quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct ShellRun {
  int exitCode;
  std::string out;
};

// Runs a shell command; its standard output (standard error dropped unless
// `withErrors`).
ShellRun shell(const std::string& command, bool withErrors = false) {
  FILE* pipe = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string cli(const std::vector<std::string>& args) {
  std::string command = quote(KELTRA_CLI);
  for (const auto& a : args) command += " " + quote(a);
  return command;
}

// The lines of the PDF's text in layout mode, blanks collapsed, empty lines
// left out.
std::vector<std::string> pdfLines(const std::string& pdf) {
  std::vector<std::string> lines;
  std::istringstream in(shell("pdftotext -layout " + quote(pdf) + " -").out);
  for (std::string line; std::getline(in, line);) {
    std::string collapsed;
    for (char c : line) {
      const bool blank = c == ' ' || c == '\f';
      if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
      collapsed += blank ? ' ' : c;
    }
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    if (!collapsed.empty()) lines.push_back(collapsed);
  }
  return lines;
}

// The rows `show` carries and the report's layout has no place for.
bool textOnlyRow(const std::string& label) {
  for (const char* l : {"Mic Sensitivity Level", "Disable Optimization of Standby Current", "RX Equalizer",
                        "麦克风灵敏度", "禁用待机电流优化", "接收均衡器"})
    if (label == l) return true;
  return false;
}

// The sections of `show` output that the report prints: "[Title]" and
// "Label = value" lines.
TextSections parseShow(const std::string& text) {
  TextSections sections;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '[') {
      sections.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const std::size_t at = line.find(" = "); at != std::string::npos && !sections.empty()) {
      if (!textOnlyRow(line.substr(0, at))) sections.back().rows.push_back({line.substr(0, at), line.substr(at + 3)});
    }
  }
  return sections;
}

// A line the PDF must show: exactly `text`, or (`prefix`) `text` followed by
// further columns.
struct Expected {
  std::string text;
  bool prefix;
};

// The lines the report must show for the first record of every table of
// `show`, in order: the table's title, the record's name and every row with
// its value as the first column beside the label.
std::vector<Expected> expectedLines(const TextSections& sections) {
  std::vector<Expected> lines;
  std::string lastTable;
  for (const TextSection& s : sections) {
    const auto [table, record] = splitTextPath(s.title);
    const bool firstOfTable = table != lastTable;
    if (firstOfTable) lines.push_back({table, false});
    lastTable = table;
    if (!record.empty() && !firstOfTable) continue;   // one record of each table
    const bool grouped = !s.rows.empty() && !splitTextPath(s.rows[0].label).second.empty();
    if (record.empty() && grouped) {   // Buttons: one line per button, the presses as columns
      for (std::size_t r = 0; r + 1 < s.rows.size(); r += 2)
        lines.push_back({splitTextPath(s.rows[r].label).first + " " + s.rows[r].value + " " + s.rows[r + 1].value,
                         false});
    } else if (!record.empty() && s.rows.size() == 3 && record == "1") {   // one-touch entry: one line
      lines.push_back({record + " " + s.rows[0].value + " " + s.rows[1].value + " " + s.rows[2].value, false});
    } else if (!record.empty() && s.rows.size() == 1) {   // a list: members in a column or on its line
      const std::string& members = s.rows[0].value;
      if (members.rfind("CH", 0) != 0) {   // RX group list: a column of calls under the list's name
        lines.push_back({record, true});
        const std::vector<std::string> calls = splitMembers(members, kRxGroupMemberSeparator);
        lines.push_back({s.rows[0].label + " " + calls[0], true});
        for (std::size_t m = 1; m < calls.size(); ++m) lines.push_back({calls[m], true});
      } else {   // scan list: its name and channels on one line
        lines.push_back({record + " " + members, false});
      }
    } else {
      if (!record.empty()) lines.push_back({record, true});
      std::string group;
      for (const TextRow& row : s.rows) {
        auto [rowGroup, label] = splitTextPath(row.label);
        if (label.empty()) std::swap(rowGroup, label);
        if (!rowGroup.empty() && rowGroup != group) lines.push_back({rowGroup, false});
        group = rowGroup;
        lines.push_back({label + " " + row.value, true});
      }
    }
  }
  return lines;
}

// Where the expected lines fail to appear in order: "" when they all do.
std::string findInOrder(const std::vector<std::string>& pdf, const std::vector<Expected>& expected) {
  std::size_t at = 0;
  for (const Expected& e : expected) {
    auto matches = [&e](const std::string& line) {
      return line == e.text || (e.prefix && line.rfind(e.text + " ", 0) == 0);
    };
    while (at < pdf.size() && !matches(pdf[at])) ++at;
    if (at == pdf.size()) return "missing or out of order: \"" + e.text + "\"";
    ++at;
  }
  return "";
}

class ReportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "keltra-report-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  std::string sample(const char* name) const { return std::string(KELTRA_SAMPLES_DIR) + "/" + name; }
  std::string writeImage(const std::string& name, ImageBytes image) {
    UpdateChecksums(image);
    const auto data = serializeCodeplug(image);
    std::ofstream(file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return file(name);
  }
  int pages(const std::string& pdf) {
    const std::string info = shell("pdfinfo " + quote(pdf)).out;
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  std::string dir_;
};
}  // namespace

TEST_F(ReportCommand, SamplesShowTheTextOfShowInBothLanguages) {
  const struct {
    const char* language;
    std::vector<std::string> titles;   // the section titles, in order
  } languages[] = {
      {"en",
       {"Device Information", "General Settings", "Analog Settings", "Digital Settings", "Buttons",
        "One Touch Access", "Text Messages", "Contacts", "Rx Group Lists", "Scan Lists", "Channels", "Channels"}},
      {"zh", {"设备信息", "常规设置", "模拟设置", "数字设置", "按钮", "单键接入", "短信", "通讯录", "接收组列表", "扫描列表", "信道", "信道"}},
  };
  for (const char* name : {kSampleV6kFile, kSampleV6MFile}) {
    for (const auto& l : languages) {
      SCOPED_TRACE(std::string(name) + " " + l.language);
      const std::string pdf = file(std::string(l.language) + ".pdf");
      const ShellRun report = shell(cli({"report", sample(name), "-o", pdf, "--lang", l.language}), true);
      ASSERT_EQ(report.exitCode, 0) << report.out;
      EXPECT_EQ(report.out, "");   // nothing on the terminal when it works
      // 6 calls and 6 or 5 channels: 3 + 1 + 2 pages.
      EXPECT_EQ(pages(pdf), 6);
      const std::vector<std::string> lines = pdfLines(pdf);

      std::vector<Expected> titles;
      for (const std::string& t : l.titles) titles.push_back({t, false});
      EXPECT_EQ(findInOrder(lines, titles), "");

      const TextSections show = parseShow(shell(cli({"show", sample(name), "--lang", l.language})).out);
      ASSERT_GT(show.size(), 12u);
      EXPECT_EQ(findInOrder(lines, expectedLines(show)), "");
    }
  }
}

TEST_F(ReportCommand, EveryFontIsEmbedded) {
  const std::string pdf = file("zh.pdf");
  ASSERT_EQ(shell(cli({"report", sample(kSampleV6kFile), "-o", pdf, "--lang", "zh"})).exitCode, 0);
  std::istringstream fonts(shell("pdffonts " + quote(pdf)).out);
  int listed = 0;
  for (std::string line; std::getline(fonts, line);) {
    if (line.rfind("name", 0) == 0 || line.rfind("---", 0) == 0) continue;
    ++listed;
    EXPECT_NE(line.find(" yes "), std::string::npos) << line;   // the "emb" column
  }
  EXPECT_GT(listed, 0);
}

TEST_F(ReportCommand, PageCountFollowsCallsAndChannels) {
  const struct {
    int calls, channels, pages;
  } cases[] = {{0, 1, 4}, {60, 5, 7}, {128, 16, 10}};
  for (const auto& c : cases) {
    ImageBytes image = makeBaseImage(Model::V6k, true);
    for (int i = 0; i < c.calls; ++i) writeNewCall(image, i, NewCall::Group);
    for (int i = 1; i < c.channels; ++i) writeNewChannel(image, i, NewChannel::Analog);
    const std::string pdf = file("count.pdf");
    ASSERT_EQ(shell(cli({"report", writeImage("count.dpg", image), "-o", pdf})).exitCode, 0);
    EXPECT_EQ(pages(pdf), c.pages) << c.calls << " calls, " << c.channels << " channels";
  }
}

TEST_F(ReportCommand, ErrorsExitAsTheOtherCommands) {
  const std::string good = sample(kSampleV6kFile);
  EXPECT_EQ(shell(cli({"report", good})).exitCode, 64);                                   // no -o
  EXPECT_EQ(shell(cli({"report", good, "-o", file("a.pdf"), "--lang", "fr"})).exitCode, 64);
  EXPECT_EQ(shell(cli({"report", file("missing.dpg"), "-o", file("a.pdf")})).exitCode, 2);
  const ShellRun unwritable = shell(cli({"report", good, "-o", file("no-such-dir/a.pdf")}), true);
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_EQ(unwritable.out, "keltra-cli: cannot write " + file("no-such-dir/a.pdf") + ": No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(file("a.pdf")));
}
