// keltra-cli show: the contacts, RX group list and scan list sections of both
// samples, in both languages, between the radio-wide and the channel sections.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {
// Unlike showSample, this helper checks the raw pclose status. That status is 0 only when the
// child exits normally with code 0.
std::string show(const char* sample, const char* language) {
  const std::string command = std::string("'") + KELTRA_CLI + "' show '" + KELTRA_SAMPLES_DIR + "/" + sample +
                              "' --lang " + language;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0);
  return out;
}

// The text from the line starting with `from` up to the line starting with `to`.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  // The leading "\n" makes `from` match only at the start of a line, never on the first line of
  // the text. `end` is searched after it.
  const std::size_t begin = text.find("\n" + from);
  const std::size_t end = text.find("\n" + to, begin + 1);
  // A missing bound returns a marker text that no expected span equals, so the EXPECT_EQ failure
  // names the bounds that were not found.
  if (begin == std::string::npos || end == std::string::npos) return "missing: " + from + " .. " + to;
  // The span starts after the newline before `from` and is end - begin characters long. It
  // therefore ends with the newline just before `to`, as each expected text does.
  return text.substr(begin + 1, end - begin);
}
}  // namespace

TEST(ShowLists, ContactsAndListsOfTheSamples) {
  // The whole span is compared exactly, so any added, dropped or reordered row between the contact
  // and the first channel fails. Ending at Channel 1 also checks that the scan lists come last
  // before the channels.
  EXPECT_EQ(between(show("keltra-v6k-demo.dpg", "en"), "[Contacts / Call 5]", "[Channels / Channel 1]"),
            "[Contacts / Call 5]\n"
            "Call Type = All Call\n"
            "Call ID = *******\n"
            "Call Receive Tone = Disabled\n"
            "[Contacts / Call 7]\n"
            "Call Type = Group Call\n"
            "Call ID = 300\n"
            "Call Receive Tone = Disabled\n"
            "[Rx Group Lists / List 1]\n"
            "Members = Call 1, Call 2\n"
            "[Rx Group Lists / List 3]\n"
            "Members = Call 1, Call 2, Call 7\n"
            "[Scan Lists]\n"
            "Talkback = Enabled\n"
            "Digital Hang Time (msec) = 2000\n"
            "Analog Hang Time (msec) = 2000\n"
            "Priority Scan Interval Time (msec) = 1000\n"
            "[Scan Lists / List 1]\n"
            "Members = CH1 CH2(P) CH3 CH5\n"
            "[Scan Lists / List 2]\n"
            "Members = CH4 CH6\n");
  // The same check on the V6M sample in Chinese: the section titles, labels and values are all in
  // that language.
  EXPECT_EQ(between(show("keltra-v6m-demo.dpg", "zh"), "[通讯录 / 呼叫 4]", "[信道 / 信道 1]"),
            "[通讯录 / 呼叫 4]\n"
            "呼叫类型 = 单呼\n"
            "呼叫ID = 1002\n"
            "呼叫接收提示音 = 启用\n"
            "[通讯录 / 呼叫 5]\n"
            "呼叫类型 = 全呼\n"
            "呼叫ID = *******\n"
            "呼叫接收提示音 = 禁止\n"
            "[通讯录 / 呼叫 7]\n"
            "呼叫类型 = 组呼\n"
            "呼叫ID = 300\n"
            "呼叫接收提示音 = 禁止\n"
            "[接收组列表 / 列表 1]\n"
            "成员 = 呼叫 1, 呼叫 2\n"
            "[接收组列表 / 列表 3]\n"
            "成员 = 呼叫 1, 呼叫 2, 呼叫 7\n"
            "[扫描列表]\n"
            "对讲 = 禁止\n"
            "数字闲置时间 (msec) = 3000\n"
            "模拟闲置时间 (msec) = 1000\n"
            "优先级扫描间隔时间 (msec) = 2000\n"
            "[扫描列表 / 列表 1]\n"
            "成员 = CH1 CH2 CH4(P)\n");
  // The sections come in the report's order: page 2 before the contacts.
  const std::string en = show("keltra-v6m-demo.dpg", "en");
  EXPECT_LT(en.find("[Text Messages]"), en.find("[Contacts / Call 1]"));
  // The scan lists must be printed before the first channel.
  EXPECT_LT(en.find("[Scan Lists / List 1]"), en.find("[Channels / Channel 1]"));
}
