// Every kind of change against every kind of reference: each reference a
// change removes or alters is named exactly once, and nothing in `show`
// changes that the change was not pointed at or a warning does not name.
//
// The V6k sample: calls 1, 2 and 7 are group calls, 3 and 4 individual, 5
// the All Call. One Touch Access 1 calls Call1, 2 sends Call3 a call alert,
// 3 sends Call4 text message 2 ("Return to base") of three. RX group list 1
// holds Call 1, Call 2; list 3 Call 1, Call 2, Call 7. Scan list 1 holds
// CH1 CH2(P) CH3 CH5, list 2 CH4 CH6. Channel 1 scans list 1 with Auto Scan;
// channel 3 receives list 1 and calls Call1; channel 4 receives list 3 and
// calls Call3; channels 4 and 6 scan list 2; channel 6 calls Call7.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "ButtonSettings.h"
#include "CodeplugCsv.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "ImageFixtures.h"
#include "OverviewTable.h"
#include "RecordPaste.h"
#include "ReferenceChanges.h"
#include "SampleCodeplugs.h"

namespace {
using Lines = std::vector<std::string>;

std::string joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

Lines inLanguage(const std::vector<BiString>& lines, int language) {
  Lines out;
  for (const BiString& line : lines) out.push_back(line.in(language));
  return out;
}

Lines patched(const PatchResult& result) {
  EXPECT_TRUE(result.ok()) << joined(result.errors);
  Lines lines = result.changes;
  lines.insert(lines.end(), result.warnings.begin(), result.warnings.end());
  return lines;
}

Lines applied(ImageBytes& image, const std::string& text, int language, bool replace = false) {
  PatchOptions options;
  options.language = language;
  options.replace = replace;
  return patched(applyCodeplugPatch(image, text, options));
}

Lines imported(ImageBytes& image, const std::string& csv, int language) {
  CsvImportOptions options;
  options.language = language;
  const CsvImportResult result = importCsv(image, csv, options);
  EXPECT_TRUE(result.ok()) << joined(result.errors);
  return result.warnings;
}

// The sample's text without Call 1 and without the rows that name it.
std::string withoutCall1() {
  std::string text, line;
  bool inCall1 = false;
  for (const char c : renderCodeplugText(codeplugText(makeSampleV6k(), 0))) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line[0] == '[') inCall1 = line == "[Contacts / Call 1]";
    const bool namesCall1 = line.find("= Call1") != std::string::npos || line.find("Members = Call 1") != std::string::npos;
    if (!inCall1 && !namesCall1) text += line + "\n";
    line.clear();
  }
  return text;
}

Lines pastedCall3AsGroupCall(ImageBytes& image, int language) {
  std::vector<std::string> record = overviewRow(image, RecordTable::Calls, 2, 0);
  record[0] = "Group Call";
  const RecordPasteResult pasted =
      pasteWholeRecords(image, RecordTable::Calls, {2}, overviewHeadings(RecordTable::Calls, 0), {record}, language);
  EXPECT_TRUE(pasted.ok());
  return pasted.changes;
}

Lines deleted(ImageBytes& image, RecordTable table, int number, int language) {
  TableState state = buildTableState(image, table);
  const RecordOpResult result = deleteRecord(image, state, number - 1);
  EXPECT_TRUE(result.ok());
  return inLanguage(result.named, language);
}

struct Case {
  const char* name;
  std::function<Lines(ImageBytes&, int language)> change;
  // What the change points at: whole sections (records it deletes or
  // makes, the text messages it renumbers), single rows, and records it
  // makes anew with another kind (their rows of one kind only).
  std::set<std::string> sections;
  std::set<std::pair<std::string, std::string>> rows;
  std::set<std::string> remade;
  // The subject of every line the change must say, "[title]: label = value"
  // (one member of a members row) or "[title]: deleted".
  Lines named;
  std::function<void(ImageBytes&)> prepare = nullptr;
};

const std::string kOneTouch2 = "[One Touch Access / 2]: ", kOneTouch3 = "[One Touch Access / 3]: ";
const Lines kButton3Gone = {kOneTouch3 + "Call = Call4", kOneTouch3 + "Call Type = Text Message",
                            kOneTouch3 + "Text Message = Return to base"};
const std::pair<std::string, std::string> kCallType(const char* title) { return {title, "Call Type"}; }

std::vector<Case> cases() {
  return {
      {"import makes a call the All Call",
       [](ImageBytes& image, int language) { return imported(image, "Slot,Call Type\n5,Group Call\n4,All Call\n", language); },
       {}, {kCallType("Contacts / Call 4"), kCallType("Contacts / Call 5")}, {"Contacts / Call 4", "Contacts / Call 5"},
       {kOneTouch3 + "Call = Call4", kOneTouch3 + "Text Message = Return to base",
        "[Contacts / Call 4]: Call ID = 1002", "[Contacts / Call 4]: Call Receive Tone = Enabled",
        "[Contacts / Call 5]: Call ID = *******"}},
      {"import makes an individual call a group call",
       [](ImageBytes& image, int language) { return imported(image, "Slot,Call Type,Call ID\n3,Group Call,1001\n", language); },
       {}, {kCallType("Contacts / Call 3"), {"Contacts / Call 3", "Call ID"}}, {"Contacts / Call 3"},
       {kOneTouch2 + "Call Type = Call Alert"}},
      {"import makes group calls individual: a list emptied",
       [](ImageBytes& image, int language) {
         return imported(image, "Slot,Call Type,Call ID,Call Receive Tone\n1,Individual Call,100,Enabled\n"
                                "2,Individual Call,200,Disabled\n", language);
       },
       {"Contacts / Call 1", "Contacts / Call 2"}, {}, {},
       {"[Rx Group Lists / List 1]: deleted", "[Rx Group Lists / List 3]: Members = Call 1",
        "[Rx Group Lists / List 3]: Members = Call 2", "[Channels / Channel 3]: RX / Group List = List1"}},
      {"import remakes a call without its other columns",
       [](ImageBytes& image, int language) { return imported(image, "Slot,Call Type\n1,Individual Call\n", language); },
       {}, {kCallType("Contacts / Call 1")}, {"Contacts / Call 1"},
       {"[Contacts / Call 1]: Call ID = 100", "[Contacts / Call 1]: Call Receive Tone = Enabled",
        "[Rx Group Lists / List 1]: Members = Call 1", "[Rx Group Lists / List 3]: Members = Call 1"}},
      {"import remakes a channel without its other columns",
       [](ImageBytes& image, int language) { return imported(image, "Slot,Channel Type\n1,Digital\n", language); },
       {}, {{"Channels / Channel 1", "Channel Type"}}, {"Channels / Channel 1"},
       {"[Channels / Channel 1]: Scan List = List1", "[Channels / Channel 1]: Auto Scan = Enabled",
        "[Channels / Channel 1]: TX / Power Level = High"}},
      {"--replace deletes a call",
       [](ImageBytes& image, int language) { return applied(image, withoutCall1(), language, true); },
       {"Contacts / Call 1"}, {}, {},
       {"[Contacts / Call 1]: deleted", "[One Touch Access / 1]: Call = Call1",
        "[Rx Group Lists / List 1]: Members = Call 1", "[Rx Group Lists / List 3]: Members = Call 1",
        "[Channels / Channel 3]: TX / Contact Name = Call1"}},
      {"paste makes an individual call a group call",
       pastedCall3AsGroupCall, {"Contacts / Call 3"}, {}, {}, {kOneTouch2 + "Call Type = Call Alert"}},
      {"apply of fewer text messages",
       [](ImageBytes& image, int language) { return applied(image, "[Text Messages]\n1 = Meet at the north gate\n", language); },
       {"Text Messages"}, {}, {}, kButton3Gone},
      // The section is the codeplug's three messages with the second left
      // out: the second is deleted, not retold as the third.
      {"apply leaves out a text message",
       [](ImageBytes& image, int language) {
         return applied(image, "[Text Messages]\n1 = Meet at the north gate\n2 = Call dispatch on channel 2\n", language);
       },
       {"Text Messages"}, {}, {}, kButton3Gone},
      {"apply empties an RX group list",
       [](ImageBytes& image, int language) { return applied(image, "[Rx Group Lists / List 3]\nMembers = \n", language); },
       {}, {{"Rx Group Lists / List 3", "Members"}}, {},
       {"[Rx Group Lists / List 3]: deleted", "[Channels / Channel 4]: RX / Group List = List3"}},
      {"apply empties a scan list",
       [](ImageBytes& image, int language) { return applied(image, "[Scan Lists / List 2]\nMembers = \n", language); },
       {}, {{"Scan Lists / List 2", "Members"}}, {},
       {"[Scan Lists / List 2]: deleted", "[Channels / Channel 4]: Scan List = List2",
        "[Channels / Channel 6]: Scan List = List2"}},
      // The text messages given are all there are: the third goes. The
      // button shows the new text of its message, which was given.
      {"apply of a message's text keeps the button on it",
       [](ImageBytes& image, int language) {
         return applied(image, "[Text Messages]\n1 = Meet at the north gate\n2 = Come back\n", language);
       },
       {"Text Messages"}, {{"One Touch Access / 3", "Text Message"}}, {}, {}},
      {"page: the first text message deleted",
       [](ImageBytes& image, int language) { return inLanguage(removeTextMessage(image, 0), language); },
       {"Text Messages"}, {}, {}, {}},
      {"page: the button's text message deleted",
       [](ImageBytes& image, int language) { return inLanguage(removeTextMessage(image, 1), language); },
       {"Text Messages"}, {}, {}, kButton3Gone},
      {"page: the last member of a scan list removed",
       [](ImageBytes& image, int language) {
         return inLanguage(removeListMember(image, RecordTable::ScanLists, 1, 6).named, language);
       },
       {"Scan Lists / List 2"}, {}, {},
       {"[Channels / Channel 4]: Scan List = List2", "[Channels / Channel 6]: Scan List = List2"},
       [](ImageBytes& image) { removeListMember(image, RecordTable::ScanLists, 1, 4); }},
      {"page: a group call picked for a call alert",
       [](ImageBytes& image, int language) { return inLanguage(pickOneTouchCall(image, 1, 1), language); },
       {}, {{"One Touch Access / 2", "Call"}}, {}, {kOneTouch2 + "Call Type = Call Alert"}},
      {"tree: a call deleted",
       [](ImageBytes& image, int language) { return deleted(image, RecordTable::Calls, 7, language); },
       {"Contacts / Call 7"}, {}, {},
       {"[Rx Group Lists / List 3]: Members = Call 7", "[Channels / Channel 6]: TX / Contact Name = Call7"}},
      {"tree: the priority channel deleted",
       [](ImageBytes& image, int language) { return deleted(image, RecordTable::Channels, 2, language); },
       {"Channels / Channel 2"}, {}, {}, {"[Scan Lists / List 1]: Members = CH2(P)"}},
      {"tree: a scan list deleted",
       [](ImageBytes& image, int language) { return deleted(image, RecordTable::ScanLists, 1, language); },
       {"Scan Lists / List 1"}, {}, {},
       {"[Channels / Channel 1]: Scan List = List1", "[Channels / Channel 1]: Auto Scan = Enabled",
        "[Channels / Channel 2]: Scan List = List1", "[Channels / Channel 3]: Scan List = List1",
        "[Channels / Channel 5]: Scan List = List1"}},
      {"tree: an RX group list deleted",
       [](ImageBytes& image, int language) { return deleted(image, RecordTable::RxGroupLists, 3, language); },
       {"Rx Group Lists / List 3"}, {}, {}, {"[Channels / Channel 4]: RX / Group List = List3"}},
  };
}

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The subjects of the lines each changed row of `show` needs: a row the
// change was not pointed at, one member of a members row, a section gone.
std::set<std::string> changedSubjects(const ImageBytes& before, const ImageBytes& after, const Case& c) {
  std::map<std::string, const TextSection*> now;
  const TextSections a = codeplugText(before, 0), b = codeplugText(after, 0);
  for (const TextSection& s : b) now[s.title] = &s;
  std::set<std::string> subjects;
  for (const TextSection& s : b) {
    if (c.sections.count(s.title) != 0) continue;
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [&](const TextSection& t) { return t.title == s.title; }))
        << c.name << ": [" << s.title << "] appeared";
  }
  for (const TextSection& s : a) {
    if (c.sections.count(s.title) != 0) continue;
    const bool remade = c.remade.count(s.title) != 0;
    const std::string place = "[" + s.title + "]: ";
    if (now.count(s.title) == 0) {
      subjects.insert(place + "deleted");
      continue;
    }
    for (const TextRow& row : s.rows) {
      if (c.rows.count({s.title, row.label}) != 0) continue;
      std::string value = "(no row)";
      for (const TextRow& r : now[s.title]->rows)
        if (r.label == row.label) value = r.value;
      if (value == row.value) continue;
      // A field only one kind has is the kind's, not a value reset.
      const bool oneKindOnly = value == "(no row)" || value == "N/A" || row.value == "N/A";
      if (remade && oneKindOnly) continue;
      if (row.label != "Members") {
        subjects.insert(place + row.label + " = " + row.value);
        continue;
      }
      const char* separator = s.title.rfind("Scan", 0) == 0 ? kScanMemberSeparator : kRxGroupMemberSeparator;
      const std::vector<std::string> kept = splitMembers(value, separator);
      for (const std::string& member : splitMembers(row.value, separator))
        if (std::find(kept.begin(), kept.end(), member) == kept.end()) subjects.insert(place + "Members = " + member);
    }
  }
  return subjects;
}
}  // namespace

TEST(ReferenceChanges, EveryReferenceAChangeRemovesOrAltersIsNamedOnce) {
  for (const Case& c : cases()) {
    ImageBytes image = makeSampleV6k();
    if (c.prepare) c.prepare(image);
    const ImageBytes before = image;
    const Lines warnings = c.change(image, 0);
    ASSERT_NE(image, before) << c.name;
    // Each named subject in exactly one line, and no line of another.
    for (const std::string& subject : c.named) {
      const auto lines = std::count_if(warnings.begin(), warnings.end(),
                                       [&](const std::string& line) { return startsWith(line, subject + ": "); });
      EXPECT_EQ(lines, 1) << c.name << ": " << subject << "\n" << joined(warnings);
    }
    EXPECT_EQ(warnings.size(), c.named.size()) << c.name << "\n" << joined(warnings);
    // Every row that changed unasked is one a line names.
    for (const std::string& subject : changedSubjects(before, image, c))
      EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                              [&](const std::string& line) { return startsWith(line, subject + ": "); }))
          << c.name << ": " << subject << " changed unnamed\n" << joined(warnings);
    // The same lines in Chinese, one for one.
    ImageBytes chinese = before;
    EXPECT_EQ(c.change(chinese, 1).size(), warnings.size()) << c.name;
    EXPECT_EQ(chinese, image) << c.name;
  }
}

TEST(ReferenceChanges, TheLinesSayWhatEachReferenceBecame) {
  for (int language : {0, 1}) {
    ImageBytes image = makeSampleV6k();
    const Lines lines = imported(image, "Slot,Call Type\n1,Individual Call\n", language);
    EXPECT_EQ(joined(lines),
              language == 0 ? "[Contacts / Call 1]: Call ID = 100: takes the default \"1\": the input does not give it\n"
                              "[Contacts / Call 1]: Call Receive Tone = Enabled: takes the default \"Disabled\": the input "
                              "does not give it\n"
                              "[Rx Group Lists / List 1]: Members = Call 1: removed\n"
                              "[Rx Group Lists / List 3]: Members = Call 1: removed\n"
                            : "[通讯录 / 呼叫 1]：呼叫ID = 100：取默认值 \"1\"：输入中没有给出\n"
                              "[通讯录 / 呼叫 1]：呼叫接收提示音 = 启用：取默认值 \"禁止\"：输入中没有给出\n"
                              "[接收组列表 / 列表 1]：成员 = 呼叫 1：已移除\n"
                              "[接收组列表 / 列表 3]：成员 = 呼叫 1：已移除\n");
    image = makeSampleV6k();
    EXPECT_EQ(joined(inLanguage(removeTextMessage(image, 1), language)),
              language == 0 ? "[One Touch Access / 3]: Call = Call4: changed to \"None\"\n"
                              "[One Touch Access / 3]: Call Type = Text Message: changed to \"Voice Call\"\n"
                              "[One Touch Access / 3]: Text Message = Return to base: changed to \"None\"\n"
                            : "[单键接入 / 3]：呼叫 = 呼叫4：改为 \"无\"\n"
                              "[单键接入 / 3]：呼叫类型 = 短信：改为 \"语音呼叫\"\n"
                              "[单键接入 / 3]：短信 = Return to base：改为 \"无\"\n");
  }
}

// A text message deleted: every button keeps its own message, the numbers
// following the shift, and `show | apply --replace` reads back.
TEST(ReferenceChanges, ButtonsFollowTheirMessagesAndAGroupCallKeepsNoCallAlert) {
  ImageBytes image = makeSampleV6k();
  removeTextMessage(image, 0);
  EXPECT_EQ(shownRow(image, "One Touch Access / 3", "Text Message"), "Return to base");
  EXPECT_EQ(shownRow(image, "Text Messages", "1"), "Return to base");

  ImageBytes grouped = makeSampleV6k();
  ASSERT_TRUE(imported(grouped, "Slot,Call Type,Call ID\n3,Group Call,1001\n", 0).size() == 1);
  EXPECT_EQ(shownRow(grouped, "One Touch Access / 2", "Call Type"), "Voice Call");
  ImageBytes again = grouped;
  EXPECT_EQ(joined(applied(again, renderCodeplugText(codeplugText(grouped, 0)), 0, true)), "");
}

// A text message left out of `apply`'s section is deleted as the page
// deletes it: a button on a later message keeps its text, the messages
// given are all kept.
TEST(ReferenceChanges, ApplyThatLeavesOutAMessageKeepsTheButtonsOnTheirMessages) {
  struct Given {
    const char* section;
    const char* button3;   // what One Touch Access 3 sends afterwards
  };
  const Given cases[] = {
      {"[Text Messages]\n1 = Return to base\n2 = Call dispatch on channel 2\n", "Call dispatch on channel 2"},
      {"[Text Messages]\n1 = Call dispatch on channel 2\n", "Call dispatch on channel 2"},
      {"[Text Messages]\n1 = Meet at the north gate\n2 = Return to base\n", "None"},
      // Not the messages with some left out: the rows retell them by position.
      {"[Text Messages]\n1 = Return to base\n2 = Meet at the north gate\n", "None"},
      {"[Text Messages]\n1 = Meet at the north gate\n2 = Return to base\n3 = Come back\n", "Come back"},
  };
  for (const Given& c : cases) {
    ImageBytes image = makeSampleV6k();
    chooseOneTouchMessage(image, 2, 2);   // One Touch Access 3 sends message 3
    const Lines lines = applied(image, c.section, 0);
    EXPECT_EQ(shownRow(image, "One Touch Access / 3", "Text Message"), c.button3) << c.section;
    EXPECT_EQ(lines.empty(), std::string(c.button3) != "None") << c.section << joined(lines);
  }
}

TEST(ReferenceChanges, AFreeSlotsEmptyTypeCellIsRefusedAsAMissingTypeColumn) {
  for (const char* csv : {"Slot,Call Type,Call ID\n20,,555\n", "Slot,Call ID\n20,555\n"}) {
    ImageBytes image = makeSampleV6k();
    const CsvImportResult result = importCsv(image, csv);
    EXPECT_EQ(joined(result.errors), "line 2, column 1: [Contacts / Call 20]: a new call needs its Call Type row "
                                     "(Group Call, Individual Call or All Call)\n") << csv;
    EXPECT_EQ(image, makeSampleV6k());
  }
  ImageBytes image = makeSampleV6k();
  EXPECT_FALSE(importCsv(image, "Slot,Channel Type,RX / Frequency (MHz)\n9, ,440\n").ok());
}
