// Entering calls, RX group lists, the scan settings and scan lists: a call
// section of a free slot adds the call of its Call Type first; a list's
// Members row replaces its members through the pages' Add and Remove.
#include <algorithm>

#include "CallFields.h"
#include "CallId.h"
#include "CodeplugText.h"
#include "GeneralSettings.h"
#include "MemberLists.h"
#include "PatchRules.h"
#include "Records.h"
#include "ScanSettings.h"

namespace {
// createCall finds the Call Type row by this label in either language, and the calls rule passes
// it along with the call kinds.
const BiText& callTypeLabel() { return callField(CallField::CallType).label; }

// ---- Calls ----

const BiText kNeedsCallType{"a new call needs its Call Type row (Group Call, Individual Call or All Call)",
                            "新呼叫需要它的 呼叫类型 行 (组呼、单呼 或 全呼)"};
// Given when two items of a scan Members row carry "(P)".
const BiText kOnePriority{"a list has one priority channel", "一个列表只有一个优先信道"};

// A member of a Members row in a reason: "\"Call 7\"".
BiString quotedItem(const std::string& item) { return sameInBoth(quoted(item)); }

// Section records are numbered from 1 and table slots from 0, so record - 1 is used throughout.
bool callUsed(const ImageBytes& image, int record) { return callInUse(image, record - 1); }

// Tries the names of the three call record types in both languages and returns the index that
// matched, or -1 when none does.
int callTypeFromText(const std::string& value) {
  for (int type = 0; type < 3; ++type)
    for (int language : {0, 1})
      if (value == callRecordTypeName(static_cast<CallRecordType>(type), language)) return type;
  return -1;
}

// If several rows carry the Call Type label, the last one wins. If the row is missing or its value
// matches no name, the call is refused with kNeedsCallType. Otherwise it adds a call of that kind
// into slot record - 1, using a table state built fresh from the image, and returns an empty text
// or the refusal from addCall. The order of kinds must match the type indexes from
// callTypeFromText.
BiString createCall(ImageBytes& image, int record, const SectionRows& rows) {
  int type = -1;
  for (const auto& [label, value] : rows)
    if (label == callTypeLabel().en || label == callTypeLabel().zh) type = callTypeFromText(value);
  if (type < 0) return kNeedsCallType;
  static const NewCall kinds[] = {NewCall::Group, NewCall::Individual, NewCall::All};
  TableState state = buildTableState(image, RecordTable::Calls);
  const RecordOpResult added = addCall(image, state, kinds[type], record - 1);
  return added.ok() ? BiString() : BiString(*added.refusal);
}

// All Calls get no repair; every other kind has its reserved call ID repaired before its rows are
// entered.
void openCall(ImageBytes& image, int record) {
  if (callRecordTypeOf(image, record - 1) != CallRecordType::All) repairReservedCallId(image, record - 1);
}

// ---- RX group lists ----

bool listRecordFree(const ImageBytes&, int) { return false; }   // a list is made by its first member
// Makes nothing, because the Members row fills the list.
BiString addListNode(ImageBytes&, int, const SectionRows&) { return {}; }

// The Members row is labelled in the chosen language, whatever name it was declared with.
std::string membersLabelOf(const char*, int language) { return membersLabel(language); }

// The list is normalised before its Members row is entered.
void openRxGroupList(ImageBytes& image, int record) { normaliseRxGroupList(image, record - 1); }

// Each item must equal a call's RX group item text in either language, and the first call number
// that matches is taken. Unknown items, and calls that are not eligible group calls, refuse the
// whole row. A call given twice is kept once.
RowEntry enterRxGroupMembers(ImageBytes& image, int record, const std::string& value) {
  const int list = record - 1;
  std::vector<int> wanted;
  for (const std::string& item : splitMembers(value, kRxGroupMemberSeparator)) {
    int call = 0;
    for (int n = 1; n <= static_cast<int>(kCallCount) && call == 0; ++n)
      if (item == rxGroupItemText(n, 0) || item == rxGroupItemText(n, 1)) call = n;
    if (call == 0) {
      // The refusal shows how call 7 would be written, in each language.
      const BiString example{quoted(rxGroupItemText(7, 0)), quoted(rxGroupItemText(7, 1))};
      return refused(quotedItem(item) + BiString{" is no call (", " 不是呼叫 ("} + example + BiString{")", ")"});
    }
    if (!isEligibleGroupCall(image, call)) return refused(quotedItem(item) + BiString{" is no group call in use", " 不是已使用的组呼"});
    if (std::find(wanted.begin(), wanted.end(), call) == wanted.end()) wanted.push_back(call);
  }
  // Only distinct calls count toward the limit.
  if (wanted.size() > kRxGroupListMaxMembers) return refused(kRxGroupListFull);
  // These are the current members the row leaves out; they are removed last, or one at a time
  // earlier to make room.
  std::vector<int> extra;
  for (int call : rxGroupListSplit(image, list).members)
    if (std::find(wanted.begin(), wanted.end(), call) == wanted.end()) extra.push_back(call);
  // Add before removing, so that a list that keeps members is never empty
  // (an empty list is unlinked from its channels); make room when full.
  for (int call : wanted) {
    // Members are read again on every pass because each add or remove changes the list.
    const auto members = rxGroupListSplit(image, list).members;
    if (std::find(members.begin(), members.end(), call) != members.end()) continue;
    // A full list drops one unwanted member, taken from the back of extra, before the next wanted
    // call is added.
    if (members.size() >= kRxGroupListMaxMembers && !extra.empty()) {
      removeRxGroupMember(image, list, extra.back());
      extra.pop_back();
    }
    // The first refusal ends the entry, and any members already added or removed stay that way.
    if (const BiText* refusal = addRxGroupMember(image, list, call)) return refused(*refusal);
  }
  // Whatever is still left in extra is removed only after every wanted call is present.
  for (int call : extra) removeRxGroupMember(image, list, call);
  return entered();
}

// ---- Scan settings and scan lists ----

const BiText kCannotRemove{" cannot be removed", " 无法移除"};
// Used by hiddenMember when a hidden channel is marked but is not already the priority.
const BiText kCannotMark{" cannot be marked as the priority", " 无法设为优先信道"};

// A member past the channels the page offers is not in its boxes: the page
// can neither remove nor mark it.
RowEntry hiddenMember(int channel, int offered, const BiText& what) {
  // Offered 0 gives "no channel" and offered 16 gives "channels 1 to 16", so a reason reads:
  // "CH20" cannot be removed: the list page shows channels 1 to 16.
  const std::string last = std::to_string(offered);
  const BiString shown = offered == 0 ? BiString{"no channel", "没有信道"} : BiString{"channels 1 to " + last, "信道 1 到 " + last};
  return refused(quotedItem("CH" + std::to_string(channel)) + what + BiString{": the list page shows ", "：列表页显示"} + shown);
}

// Items are "CH<n>" with an optional "(P)" mark: "CH3(P)" is cut to "CH3", which gives channel 3
// marked as the priority.
RowEntry enterScanMembers(ImageBytes& image, int record, const std::string& value) {
  const int list = record - 1;
  const int offered = scanChannelLimit(image);
  std::vector<int> wanted;
  int priority = 0;
  for (std::string item : splitMembers(value, kScanMemberSeparator)) {
    // The item must be longer than "(P)" alone to count as marked.
    const bool marked = item.size() > 3 && item.compare(item.size() - 3, 3, "(P)") == 0;
    if (marked) item.resize(item.size() - 3);
    // Anything that does not start with "CH" followed by something gives -1 and is refused.
    const long long channel = item.size() > 2 && item.compare(0, 2, "CH") == 0 ? wholeNumber(item.substr(2)) : -1;
    if (channel < 1 || channel > static_cast<long long>(kChannelCount))
      return refused(quotedItem(item) + BiString{" is no channel (\"CH3\", \"CH3(P)\" for the priority)",
                                                 " 不是信道 (\"CH3\"，优先信道写作 \"CH3(P)\")"});
    const int number = static_cast<int>(channel);
    // Only one item may carry the mark.
    if (marked && priority != 0) return refused(kOnePriority);
    if (marked) priority = number;
    // A channel already in the list is accepted even past the offered channels or unused; a new
    // one must be offered and in use.
    const bool member = isScanMember(image, list, number);
    if (!member && (number > offered || !channelInUse(image, number - 1)))
      return refused(quotedItem(item) + BiString{" is no channel the list offers", " 不是列表提供的信道"});
    // A hidden member may keep the mark only if it is already the list's priority channel.
    if (marked && number > offered && number != scanPriorityChannel(image, list))
      return hiddenMember(number, offered, kCannotMark);
    if (std::find(wanted.begin(), wanted.end(), number) == wanted.end()) wanted.push_back(number);
  }
  // Every current member past the offered channels must be listed again, because the page cannot
  // remove it.
  for (int channel : scanListMembers(image, list))
    if (channel > offered && std::find(wanted.begin(), wanted.end(), channel) == wanted.end())
      return hiddenMember(channel, offered, kCannotRemove);
  // Adds come first and removals after, so a list that keeps members is never left empty in
  // between.
  for (int channel : wanted) addScanMember(image, list, channel);
  for (int channel : scanListSplit(image, list).members)
    if (std::find(wanted.begin(), wanted.end(), channel) == wanted.end()) removeScanMember(image, list, channel);
  // The priority is 0 when no item is marked; an empty row sets no priority.
  if (!wanted.empty()) setScanPriorityChannel(image, list, priority);
  return entered();
}

void removeCall(ImageBytes& image, int record) { freeCall(image, record - 1); }

// The order is Group, Individual, All, the same order as the kinds in createCall.
std::vector<BiText> callKinds() {
  std::vector<BiText> kinds;
  for (CallRecordType type : {CallRecordType::Group, CallRecordType::Individual, CallRecordType::All})
    kinds.push_back({callRecordTypeName(type, 0), callRecordTypeName(type, 1)});
  return kinds;
}
void removeRxGroupList(ImageBytes& image, int record) { freeRxGroupList(image, record - 1); }
void removeScanList(ImageBytes& image, int record) { freeScanList(image, record - 1); }

// These text readers change the 1-based record number into a 0-based slot.
std::optional<TextSection> callText(const ImageBytes& image, int record, int language) {
  return contactText(image, record - 1, language);
}
std::optional<TextSection> listText(const ImageBytes& image, int record, int language) {
  return rxGroupListText(image, record - 1, language);
}
std::optional<TextSection> settingsText(const ImageBytes& image, int, int language) {
  return scanSettingsText(image, language);
}
std::optional<TextSection> scanText(const ImageBytes& image, int record, int language) {
  return scanListText(image, record - 1, language);
}

// There is one scan settings section, so the record number is ignored.
std::string scanSettingsTitleOf(int, int language) { return scanSettingsTitle(language); }

}  // namespace

// Only the calls rule has a create function and the kinds list, each fed by its Call Type row.
// Each list rule has a single Members row with its own entry function. The scan settings are one
// record with declared rows and no opener.
void appendRecordListRules(std::vector<PatchSectionRule>& rules) {
  rules.push_back({contactSectionTitle, static_cast<int>(kCallCount), callUsed, createCall, openCall,
                   declaredRows(callFields()), nullptr, nullptr, nullptr, removeCall, "Call Type", callText,
                   RecordTable::Calls, callKinds(), &callTypeLabel()});
  // RX group lists are normalised as they open, while scan lists have no opener.
  rules.push_back({rxGroupListSectionTitle, static_cast<int>(kRxGroupListCount), listRecordFree, addListNode,
                   openRxGroupList, {{"Members", enterRxGroupMembers, ValueForm::CallMembers}}, membersLabelOf, nullptr, nullptr,
                   removeRxGroupList, nullptr, listText, RecordTable::RxGroupLists});
  rules.push_back({scanSettingsTitleOf, 0, nullptr, nullptr, nullptr,
                   declaredRows(scanSettingsFields()),
                   nullptr, nullptr, nullptr, nullptr, nullptr, settingsText});
  rules.push_back({scanListSectionTitle, static_cast<int>(kScanListCount), listRecordFree, addListNode, nullptr,
                   {{"Members", enterScanMembers, ValueForm::ChannelMembers}}, membersLabelOf, nullptr, nullptr, removeScanList, nullptr, scanText, RecordTable::ScanLists});
}
