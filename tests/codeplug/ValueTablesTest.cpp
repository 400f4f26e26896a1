// The program's tables of names, entry by entry in both languages, as the
// radio's lists hold them: the side-button functions, the one-touch call
// types, the general settings lists and the channel pages' coded choices.
// Each text is what the page lists, the report prints and `apply` reads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ButtonSettings.h"
#include "ChannelTexts.h"
#include "GeneralSettings.h"

namespace {
using Texts = std::vector<std::pair<std::string, std::string>>;

// Turns any range of BiText items, a vector or an array such as kSquelchTypes, into English and
// Chinese pairs in the range's order, so a whole list is checked with one EXPECT_EQ and a mismatch
// prints both languages.
template <class Items>
Texts textsOf(const Items& items) {
  Texts out;
  for (const BiText& item : items) out.emplace_back(item.en, item.zh);
  return out;
}

// A declared list's items.
Texts itemsOf(const FieldDeclaration& field) {
  // A declaration holds a pointer and a count rather than a container, so the items are copied
  // into a vector first; an itemCount of zero gives an empty list.
  return textsOf(std::vector<BiText>(field.items, field.items + field.itemCount));
}

// One row of the table test: name is streamed into the failure message, so a mismatch says which
// list differed.
struct Table {
  const char* name;
  Texts program;
  Texts expected;
};
}  // namespace

// The position in expected is the function code, so an entry moved or missing in the program's
// table shows up as a mismatch at that code.
TEST(ValueTables, SideButtonFunctionsByCode) {
  const Texts expected = {
      {"All Alert Tone On/Off", "所有提示音开/关"},
      {"Battery Indicator", "电池指示器"},
      {"Battery Saver Mode", "省电模式"},
      {"Button Lock", "按键锁"},
      {"Channel announcement", "信道提示"},
      {"", ""}, {"", ""}, {"", ""},   // codes 5, 6, 7 have no name
      {"Hi/Low Power", "高/低功率"},
      {"Monitor", "监听"},
      {"Nuisance Channel Delete", "无用信道删除"},
      {"One Touch Access 1", "单键接入 1"},
      {"One Touch Access 2", "单键接入 2"},
      {"One Touch Access 3", "单键接入 3"},
      {"One Touch Access 4", "单键接入 4"},
      {"One Touch Access 5", "单键接入 5"},
      {"One Touch Access 6", "单键接入 6"},
      {"PL/DPL Enable/Disable", "私线/数字私线启用/禁用"},
      {"Repeater/Talkaround", "中继/脱网"},
      {"Reverse Burst", "反向突发"},
      {"Roger Beep", "接收提示音"},
      {"Scan", "扫描"},
      {"Sticky Monitor", "持续监听"},
      {"Squelch Level", "静噪等级"},
      {"Unassigned", "未设定"},
      {"Voice announcement", "语音提示"},
      {"Volume Set", "音量设置"},
      {"Dynamic Mode Switching", "动态模式切换"},
      {"Channel Type", "信道类型"},
  };
  Texts program;
  // Runs one code past the last named one to check that the table ends at 28.
  for (int code = 0; code <= 29; ++code) {
    const BiText* name = buttonFunctionName(code);
    // A null name is stored as an empty pair, which is how the codes without a name still match
    // their empty expected entries.
    if (code <= 28) program.emplace_back(name ? name->en : "", name ? name->zh : "");
    else EXPECT_EQ(name, nullptr);   // no code past 28
  }
  EXPECT_EQ(program, expected);
}

TEST(ValueTables, ListsOfThePages) {
  using namespace ChannelChoices;
  // The one-touch list is assembled here: the three call types by codes 0 to 2, then the separate
  // no-call text as the last item.
  const Texts oneTouchTypes = {{callTypeName(0).en, callTypeName(0).zh},
                               {callTypeName(1).en, callTypeName(1).zh},
                               {callTypeName(2).en, callTypeName(2).zh},
                               {noCallText().en, noCallText().zh}};
  // Each row pairs a list taken from the program, either a settings field's declared items or a
  // ChannelChoices array, with the texts the radio's list holds, in the same order.
  const Table tables[] = {
      {"one-touch call types and no call", oneTouchTypes,
       {{"Voice Call", "语音呼叫"}, {"Call Alert", "呼叫提示"}, {"Text Message", "短信"}, {"None", "无"}}},
      {"Battery Type", itemsOf(settingsField(GeneralField::BatteryType)), {{"Ni-MH", "镍氢"}, {"Li-ion", "锂离子"}}},
      {"Talk Permit Tone", itemsOf(settingsField(GeneralField::TalkPermitTone)),
       {{"None", "无"}, {"Analog", "模拟"}, {"Digital", "数字"}, {"Analog + Digital", "模拟+ 数字"}}},
      {"Analog Battery Saver", itemsOf(settingsField(AnalogField::BatterySaver)), {{"Off", "关"}, {"Normal", "普通"}, {"Enhanced", "增强型"}}},
      {"Digital Battery Saver", itemsOf(settingsField(DigitalField::BatterySaver)),
       {{"Off", "关"},
        {"160 ms", "160 ms"},
        {"240 ms", "240 ms"},
        {"320 ms", "320 ms"},
        {"400 ms", "400 ms"},
        {"480 ms", "480 ms"},
        {"560 ms", "560 ms"},
        {"640 ms", "640 ms"},
        {"720 ms", "720 ms"},
        {"800 ms", "800 ms"},
        {"880 ms", "880 ms"},
        {"960 ms", "960 ms"},
        {"1040 ms", "1040 ms"},
        {"1120 ms", "1120 ms"},
        {"1200 ms", "1200 ms"}}},
      {"RX Equalizer", itemsOf(settingsField(DigitalField::RxEqualizer)),
       {{"Normal", "普通"}, {"Bass booster", "低音助推器"}, {"Treble booster", "高音助推器"}}},
      {"Mic Sensitivity Level", itemsOf(settingsField(GeneralField::MicSensitivity)),
       {{"-3", "-3"}, {"-2", "-2"}, {"-1", "-1"}, {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}}},
      {"Squelch Type", textsOf(kSquelchTypes),
       {{"CSQ", "CSQ"}, {"TPL", "TPL"}, {"DPL", "DPL"}, {"TPL1", "TPL1"}, {"TPL2", "TPL2"}, {"TPL3", "TPL3"}}},
      {"Channel Bandwidth", textsOf(kBandwidths), {{"12.5", "12.5"}, {"25", "25"}}},
      {"Unmute Rule", textsOf(kUnmuteRules),
       {{"Std Unmute, Mute", "标准取消静音，静音"},
        {"And Unmute, Mute", "和取消静音，静音"},
        {"And Unmute, Or Mute", "和取消静音，或静音"}}},
      {"Squelch Level", textsOf(kSquelchLevels), {{"Normal", "普通"}, {"Tight", "严格"}}},
      {"Power Level", textsOf(kPowerLevels), {{"Low", "低"}, {"High", "高"}}},
      {"TPL Reverse Burst", textsOf(kReverseBursts), {{"None", "无"}, {"180", "180"}, {"240", "240"}}},
      {"Admit Criteria", textsOf(kAdmitCriteria),
       {{"Always (impolite)", "始终(强制)"},
        {"Polite to own talkgroup", "信道可用"},
        {"Polite to own Channel Code", "信道码可用"},
        {"Polite to Carrier", "载波可用"}}},
  };
  // EXPECT_EQ does not stop the test, so every row is checked even after one fails.
  for (const Table& t : tables) EXPECT_EQ(t.program, t.expected) << t.name;
}
