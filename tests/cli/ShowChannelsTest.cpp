// keltra-cli show: the channel sections of both samples in both languages.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "SampleCodeplugs.h"

namespace {
// Runs keltra-cli show on a sample; returns its standard output.
std::string showSample(const char* sample, const char* language, int* exitCode) {
  // The CLI path and the sample path are each wrapped in single quotes, so a space in either
  // reaches the command as part of one argument. The language is appended unquoted.
  const std::string command = std::string("'") + KELTRA_CLI + "' show '" + KELTRA_SAMPLES_DIR + "/" + sample +
                              "' --lang " + language;
  // popen runs the command through the shell and gives a read end on the child's standard output.
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose waits for the child and returns its raw wait status, not the exit code.
  const int status = ::pclose(pipe);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The channel section titles in the order printed.
std::vector<std::string> channelTitles(const std::string& text, const std::string& prefix) {
  std::vector<std::string> titles;
  // Searching resumes at at + 1, so each "[" + prefix is found in turn. A match counts anywhere in
  // the text, not only at the start of a line.
  for (std::size_t at = text.find("[" + prefix); at != std::string::npos; at = text.find("[" + prefix, at + 1))
    titles.push_back(text.substr(at, text.find('\n', at) - at));
  return titles;
}
}  // namespace

TEST(ShowChannels, EveryChannelOfBothSamplesInBothLanguages) {
  struct Case {
    const char* sample;
    const char* language;
    // The whole list is compared in order, so an extra or missing channel fails. For example, the
    // V6M lists skip channels 5 and 6.
    std::vector<std::string> titles;
    // Each row only has to appear somewhere in the output. A multi-line row also checks that its
    // lines come together and in this order.
    std::vector<std::string> rows;
  } cases[] = {
      {kSampleV6kFile, "en",
       {"[Channels / Channel 1]", "[Channels / Channel 2]", "[Channels / Channel 3]", "[Channels / Channel 4]",
        "[Channels / Channel 5]", "[Channels / Channel 6]"},
       {"[Channels / Channel 1]\nChannel Type = Analog\nChannel Bandwidth (kHz) = 25KHz\nScan List = List1\n"
        "Auto Scan = Enabled\n",
        "RX / Frequency (MHz) = 462.562500\n", "TX / Frequency (MHz) = 467.562500\n", "RX / DPL Code = 023\n",
        "RX / Squelch Type = TPL\nRX / DPL Code = N/A\nRX / DPL Invert = N/A\nRX / TPL Frequency (Hz) = 88.5\n",
        "TX / Contact Name = Call7\nTX / Channel Code = 5\nTX / Admit Criterial = Polite to own talkgroup\n"}},
      {kSampleV6kFile, "zh",
       {"[信道 / 信道 1]", "[信道 / 信道 2]", "[信道 / 信道 3]", "[信道 / 信道 4]", "[信道 / 信道 5]",
        "[信道 / 信道 6]"},
       {"[信道 / 信道 3]\n信道类型 = 数字\n", "发射 / 联系人姓名 = 呼叫1\n", "发射 / 功率级别 = 高\n"}},
      {kSampleV6MFile, "en",
       {"[Channels / Channel 1]", "[Channels / Channel 2]", "[Channels / Channel 3]", "[Channels / Channel 4]",
        "[Channels / Channel 7]"},
       {"RX / Frequency (MHz) = 415.005000\n", "TX / Frequency (MHz) = 420.005000\n",
        "RX / Frequency (MHz) = 424.987500\n", "RX / DPL Code = 125\n"}},
      {kSampleV6MFile, "zh",
       {"[信道 / 信道 1]", "[信道 / 信道 2]", "[信道 / 信道 3]", "[信道 / 信道 4]", "[信道 / 信道 7]"},
       {"[信道 / 信道 7]\n信道类型 = 模拟\n", "接收 / 混合信道 = 启用\n"}},
  };
  for (const Case& c : cases) {
    int exitCode = -1;
    const std::string out = showSample(c.sample, c.language, &exitCode);
    EXPECT_EQ(exitCode, 0) << c.sample;
    // Only "en" picks the English prefix; any other language code uses the Chinese one.
    EXPECT_EQ(channelTitles(out, std::string(c.language) == "en" ? "Channels / " : "信道 / "), c.titles) << c.sample;
    for (const std::string& row : c.rows) EXPECT_NE(out.find(row), std::string::npos) << c.sample << ": " << row;
  }
}
