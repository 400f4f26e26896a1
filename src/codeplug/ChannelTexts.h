// The texts of channel fields in both languages: the tone and code tables,
// the coded choices, the list and call names, the field labels, and the
// display text of every field of a record. The channel pages fill their boxes
// from these tables and `keltra-cli show` and the report print the same texts.
#pragma once
#include "CallId.h"
#include <string>
#include <vector>

#include "BiText.h"
#include "ChannelRecord.h"
#include "CodeplugText.h"
#include "FieldDeclaration.h"

extern const char* const kTplTexts[kTplCount];   // "67.0" .. "254.1"
extern const char* const kDplTexts[kDplCount];   // "023" .. "754"

namespace ChannelChoices {
extern const BiText kSquelchTypes[kSquelchTypeCount];   // "CSQ", "TPL", "DPL", "TPL1".."TPL3"
extern const BiText kBandwidths[2];                     // page items "12.5", "25"
extern const BiText kUnmuteRules[3];
extern const BiText kSquelchLevels[2];                  // "Normal", "Tight"
extern const BiText kPowerLevels[2];                    // "Low", "High"
extern const BiText kReverseBursts[3];                  // "None", "180", "240"
extern const BiText kAdmitCriteria[4];
extern const BiText kNone;                              // "None" / "无"
extern const BiText kAuto;                              // "Auto" / "自动"
}  // namespace ChannelChoices

// Field labels of the channel pages; the report uses the same Chinese terms.
namespace ChannelLabels {
extern const BiText kChannelType, kBandwidthPage, kBandwidthReport, kScanList, kAutoScan, kRxOnly,
    kAllowTalkaround, kSquelchLevel, kCompanding, kFrequency, kSquelchType, kDplCode, kDplInvert,
    kTplFrequency, kCopy, kUnmuteRule, kMixedChannel, kDigitalModeGroup, kAnalogModeGroup, kGroupList,
    kChannelCode, kDplTurnOffCode, kTplReverseBurst, kPowerLevel, kBusyChannelLockout, kRogerBeep,
    kContactName, kAdmitCriteriaPage, kAdmitCriteriaReport, kIndividualCallConfirmed, kDataCallConfirmed;
extern const BiText kAnalog, kDigital;                  // channel type values
inline const BiText& kRx = kRxGroupTitle;               // the groups' titles
inline const BiText& kTx = kTxGroupTitle;
}  // namespace ChannelLabels

// Item k of a table in a language, "" for an index outside it.
template <std::size_t N>
std::string choiceText(const BiText (&table)[N], int index, int language) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index].in(language) : std::string();
}

// "None"/"无" for 0, else "List1".."List16" / "列表1".."列表16".
std::string listName(int number, int language);
// "None"/"无" for 0, else "Call1".."Call128" / "呼叫1".."呼叫128".
// The number a list or call name stands for (its digits after the prefix),
// 0 for "None" or anything else.
int numberFromName(const std::string& name);

// 0..63 as the number, 64 "Auto"/"自动", above 64 "" (unset).
std::string channelCodeText(std::uint8_t value, int language);
// The frequency box text of a record's direction, "" when it is unset.
std::string channelFrequencyText(const std::uint8_t* record, Direction dir, Model model);
// The squelch type item, and the TPL and DPL texts of a squelch code ("" when
// the code is not of that kind or above 130).
std::string squelchTypeText(std::uint8_t code);
std::string tplText(std::uint8_t code);
std::string dplText(std::uint8_t code);
// The rows of the report and `show` for one record, in report order:
// "Channel Type" .. "Data Call Confirmed", the RX and TX groups as
// "RX / ..." and "TX / ...", "N/A" where a row does not apply to the
// record's kind or squelch type.
std::vector<TextRow> channelRows(const ImageBytes& image, int number, int language);
// "RX / " and "TX / ", the start of the labels of a group's rows.
std::string channelGroupPrefix(Direction dir, int language);
// "Channels / Channel 3" / "信道 / 信道 3".
std::string channelSectionTitle(int number, int language);
