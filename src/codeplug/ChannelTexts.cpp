/*
 * Display texts for channel fields in English and Chinese, as BiText pairs chosen by language.
 * Stored codes become text through ChannelRecord's decoders: squelch codes index the TPL and DPL
 * tables, and the channel code shows a number, "Auto" or blank. List and call references are shown
 * as numbered names, 0 as "None", and numberFromName reads such a name back to its number. Section
 * titles and the `show` rows come from the channel field table.
 */
#include "ChannelTexts.h"

#include "ChannelFields.h"
#include "GeneralSettings.h"
#include "Records.h"


// Indexed by TPL table index, that is the squelch code minus 1.
const char* const kTplTexts[kTplCount] = {
    "67.0", "69.3", "71.9", "74.4", "77.0", "79.7", "82.5", "85.4", "88.5", "91.5", "94.8", "97.4", "100.0",
    "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4",
    "156.7", "162.2", "167.9", "173.8", "179.9", "186.2", "192.8", "203.5", "206.5", "210.7", "218.1", "225.7",
    "229.1", "233.6", "241.8", "250.3", "254.1"};

// Indexed by DPL table index, that is the squelch code minus 43.
const char* const kDplTexts[kDplCount] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074", "114",
    "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172", "174", "205",
    "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311", "315", "331", "343",
    "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "525", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654",
    "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

namespace ChannelChoices {
// Same order as SquelchType, so a type value is the index here.
const BiText kSquelchTypes[kSquelchTypeCount] = {{"CSQ", "CSQ"},   {"TPL", "TPL"},   {"DPL", "DPL"},
                                                 {"TPL1", "TPL1"}, {"TPL2", "TPL2"}, {"TPL3", "TPL3"}};
// Indexed by bandwidthIndex, which maps codes 0 and 1 to item 0 and code 2 to item 1.
const BiText kBandwidths[2] = {{"12.5", "12.5"}, {"25", "25"}};
const BiText kUnmuteRules[3] = {{"Std Unmute, Mute", "标准取消静音，静音"},
                                {"And Unmute, Mute", "和取消静音，静音"},
                                {"And Unmute, Or Mute", "和取消静音，或静音"}};
const BiText kSquelchLevels[2] = {{"Normal", "普通"}, {"Tight", "严格"}};
const BiText kPowerLevels[2] = {{"Low", "低"}, {"High", "高"}};
// Index order matches reverseBurstIndex: 0 off, 1 "180", 2 "240".
const BiText kReverseBursts[3] = {{"None", "无"}, {"180", "180"}, {"240", "240"}};
// Indexed by the two-bit admit criteria field, 0..3.
const BiText kAdmitCriteria[4] = {{"Always (impolite)", "始终(强制)"},
                                  {"Polite to own talkgroup", "信道可用"},
                                  {"Polite to own Channel Code", "信道码可用"},
                                  {"Polite to Carrier", "载波可用"}};
const BiText kNone{"None", "无"};
const BiText kAuto{"Auto", "自动"};
}  // namespace ChannelChoices

namespace ChannelLabels {
const BiText kChannelType{"Channel Type", "信道类型"};
// Page and report keep separate labels for this field and Admit Criteria, so each can carry its
// own text.
const BiText kBandwidthPage{"Channel Bandwidth (KHz)", "信道带宽 (kHz)"};
const BiText kBandwidthReport{"Channel Bandwidth (kHz)", "信道带宽 (kHz)"};
const BiText kScanList{"Scan List", "扫描列表"};
const BiText kAutoScan{"Auto Scan", "自动扫描"};
const BiText kRxOnly{"RX Only", "仅接收"};
const BiText kAllowTalkaround{"Allow Talkaround", "允许脱网"};
const BiText kSquelchLevel{"Squelch Level", "静噪等级"};
const BiText kCompanding{"Companding/Expanding", "压缩/扩展"};
const BiText kFrequency{"Frequency (MHz)", "频率 (MHz)"};
const BiText kSquelchType{"Squelch Type", "降噪类型"};
const BiText kDplCode{"DPL Code", "DPL码"};
const BiText kDplInvert{"DPL Invert", "DPL反转"};
const BiText kTplFrequency{"TPL Frequency (Hz)", "TPL频率 (Hz)"};
const BiText kCopy{"Copy >>", "复制 >>"};
const BiText kUnmuteRule{"Unmute Rule", "取消静音规则"};
const BiText kMixedChannel{"Mixed Channel", "混合信道"};
const BiText kDigitalModeGroup{"Digital Mode for Mixed Channel", "混合信道的数字模式"};
const BiText kAnalogModeGroup{"Analog Mode for Mixed Channel", "混合信道的模拟模式"};
const BiText kGroupList{"Group List", "组列表"};
const BiText kChannelCode{"Channel Code", "信道码"};
const BiText kDplTurnOffCode{"DPL Turn Off Code", "数字私线关闭代码"};
const BiText kTplReverseBurst{"TPL Reverse Burst", "音调私线反向突发"};
const BiText kPowerLevel{"Power Level", "功率级别"};
const BiText kBusyChannelLockout{"Busy Channel Lockout", "忙信道锁定"};
const BiText kRogerBeep{"Roger Beep", "通话结束提示音"};
const BiText kContactName{"Contact Name", "联系人姓名"};
const BiText kAdmitCriteriaPage{"Admit Criteria", "接收标准"};
const BiText kAdmitCriteriaReport{"Admit Criterial", "接收标准"};
const BiText kIndividualCallConfirmed{"Individual Call Confirmed", "单呼已确认"};
const BiText kDataCallConfirmed{"Data Call Confirmed", "数据呼叫已确认"};
const BiText kAnalog{"Analog", "模拟"};
const BiText kDigital{"Digital", "数字"};
}  // namespace ChannelLabels

namespace {
const BiText kListPrefix{"List", "列表"};
const BiText kCallPrefix{"Call", "呼叫"};
// Unlike the list and call prefixes, this one ends in a space: "List3" but "Channel 3".
const BiText kChannelPrefix{"Channel ", "信道 "};
const BiText kChannelsTitle{"Channels", "信道"};

// Number 0 names "None"; otherwise prefix and number are joined, for example list 3 in English
// gives "List3".
std::string numberedName(const BiText& prefix, int number, int language) {
  if (number == 0) return ChannelChoices::kNone.in(language);
  return prefix.in(language) + std::to_string(number);
}
}  // namespace

std::string listName(int number, int language) { return numberedName(kListPrefix, number, language); }


// Tries "List" then "Call" in both languages and returns the first prefix that matches with text
// after it. Any non-digit after the prefix gives 0, as do "None" and unknown names. Once the
// number passes 1000, a further digit returns 0, which keeps the sum from overflowing.
int numberFromName(const std::string& name) {
  for (const BiText* prefix : {&kListPrefix, &kCallPrefix}) {
    for (const char* text : {prefix->en, prefix->zh}) {
      const std::string p(text);
      if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) continue;
      int number = 0;
      for (std::size_t i = p.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || number > 1000) return 0;
        number = number * 10 + (name[i] - '0');
      }
      return number;
    }
  }
  return 0;
}

// Values above 64 are unset and show blank.
std::string channelCodeText(std::uint8_t value, int language) {
  if (value == kChannelCodeAuto) return ChannelChoices::kAuto.in(language);
  return value < kChannelCodeAuto ? std::to_string(value) : std::string();
}

std::string channelFrequencyText(const std::uint8_t* record, Direction dir, Model model) {
  const auto frequency = channelFrequency(record, dir, model);
  return frequency ? formatFrequency(*frequency) : std::string();
}

// Codes above 130 pass type -1 to choiceText.
std::string squelchTypeText(std::uint8_t code) {
  return choiceText(ChannelChoices::kSquelchTypes, squelchTypeIndex(code).type, 0);
}

// For a TPL type the table index is 0..41, so the lookup stays inside kTplTexts; for example, code
// 13 gives index 12.
std::string tplText(std::uint8_t code) {
  const SquelchSelection s = squelchTypeIndex(code);
  return s.type == kSquelchTpl ? kTplTexts[s.table] : "";
}

std::string dplText(std::uint8_t code) {
  const SquelchSelection s = squelchTypeIndex(code);
  return s.type == kSquelchDpl ? kDplTexts[s.table] : "";
}



// For example, channel 5 in English gives "Channels / Channel 5".
std::string channelSectionTitle(int number, int language) {
  return std::string(kChannelsTitle.in(language)) + " / " + kChannelPrefix.in(language) + std::to_string(number);
}

std::string channelGroupPrefix(Direction dir, int language) {
  return fieldGroupPrefix(dir == Direction::Rx ? FieldGroup::Rx : FieldGroup::Tx, language);
}

// Rows come from the shared channel field table, in ChannelField order.
std::vector<TextRow> channelRows(const ImageBytes& image, int number, int language) {
  return fieldRows(channelFields(), image, number, language);
}
