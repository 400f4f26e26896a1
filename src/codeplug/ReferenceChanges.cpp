#include "ReferenceChanges.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ButtonSettings.h"
#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "MemberLists.h"
#include "MessageLimits.h"
#include "MessagePlaces.h"
#include "PatchRules.h"
#include "ReferenceMap.h"
#include "TextMessages.h"

namespace {
const BiText kRemoved{"removed", "已移除"};
const BiText kListDeleted{"deleted: no member is left", "已删除：没有剩下的成员"};

const char* const kPriorityMark = "(P)";

// The reference `show` prints in a row of a record's section, or nullptr.
const ReferenceField* referenceRow(const std::string& title, const std::string& label) {
  const auto [section, record] = splitTextPath(title);
  return record.empty() ? nullptr : referenceShownIn(section, label);
}

// The codeplug as `show` prints it, in both languages, its sections found
// by English title.
struct Shown {
  explicit Shown(const ImageBytes& image) : in{codeplugText(image, 0), codeplugText(image, 1)} {
    for (std::size_t s = 0; s < in[0].size(); ++s) at.emplace(in[0][s].title, s);
  }
  std::optional<std::size_t> find(const std::string& title) const {
    const auto found = at.find(title);
    return found == at.end() ? std::nullopt : std::optional<std::size_t>(found->second);
  }
  TextSections in[2];
  std::map<std::string, std::size_t> at;
};

std::string echoedValue(const std::string& value) { return cutEchoed(escapeTextValue(value)); }

// "[title]: label = value: reason" in both languages; the subject left out
// for a message about the whole section.
struct Subject {
  const TextRow* row[2] = {nullptr, nullptr};
  std::string value[2];   // the row's value, or one member of it
};
BiString changeLine(const Shown& shown, std::size_t section, const Subject& subject, const BiString& reason) {
  return inBoth([&](int language) {
    const auto l = static_cast<std::size_t>(language);
    std::vector<std::string> parts{"[" + shown.in[l][section].title + "]"};
    if (subject.row[l]) parts.push_back(subject.row[l]->label + " = " + echoedValue(subject.value[l]));
    parts.push_back(reason.in(language));
    return messageLine(parts, language);
  });
}

BiString changedTo(const std::string& en, const std::string& zh) {
  return {"changed to " + quoted(echoedValue(en)), "改为 " + quoted(echoedValue(zh))};
}
BiString tookDefault(const std::string& en, const std::string& zh) {
  return {"takes the default " + quoted(echoedValue(en)) + ": the input does not give it",
          "取默认值 " + quoted(echoedValue(zh)) + "：输入中没有给出"};
}

std::string withoutPriority(std::string member) {
  const std::string mark = kPriorityMark;
  if (member.size() >= mark.size() && member.compare(member.size() - mark.size(), mark.size(), mark) == 0)
    member.resize(member.size() - mark.size());
  return member;
}

// Each member of the row before that the row after no longer holds, or
// holds otherwise (a scan list's priority mark gone).
void nameMembers(std::vector<BiString>& named, const Shown& was, const Shown& now, std::size_t section,
                 std::size_t nowSection, std::size_t row, std::size_t nowRow, const char* separator) {
  std::vector<std::string> before[2], after[2];
  for (std::size_t l : {0u, 1u}) {
    before[l] = splitMembers(was.in[l][section].rows[row].value, separator);
    after[l] = splitMembers(now.in[l][nowSection].rows[nowRow].value, separator);
  }
  for (std::size_t m = 0; m < before[0].size(); ++m) {
    const auto same = std::find_if(after[0].begin(), after[0].end(), [&](const std::string& member) {
      return withoutPriority(member) == withoutPriority(before[0][m]);
    });
    if (same != after[0].end() && *same == before[0][m]) continue;
    Subject subject;
    for (std::size_t l : {0u, 1u}) {
      subject.row[l] = &was.in[l][section].rows[row];
      subject.value[l] = before[l].size() > m ? before[l][m] : before[0][m];
    }
    const auto at = static_cast<std::size_t>(same - after[0].begin());
    named.push_back(changeLine(was, section, subject,
                               same == after[0].end() ? BiString(kRemoved) : changedTo(after[0][at], after[1][at])));
  }
}

// A row that shows the named record's own text (a one-touch entry's
// message) and still names the same record, whose text the change was
// given: the record changed, not the reference.
bool sameRecordRetold(const ImageBytes& before, const ImageBytes& after, const std::string& title,
                      const ReferenceField& field, const ChangeScope& scope) {
  if (field.targetSection == nullptr) return false;
  const std::string record = splitTextPath(title).second;
  const std::size_t digits = record.find_last_not_of("0123456789") + 1;
  const std::size_t at = holderOffset(field.holder, std::stoi(record.substr(digits)) - 1);
  const int number = storedReference(field, &after[at]);
  return storedReference(field, &before[at]) == number && scope.rows.count({field.targetSection, std::to_string(number)}) != 0;
}

std::optional<std::size_t> rowOf(const TextSection& section, const std::string& label) {
  for (std::size_t r = 0; r < section.rows.size(); ++r)
    if (section.rows[r].label == label) return r;
  return std::nullopt;
}

// Names what the change did to one section that is there before and after.
void nameSectionChanges(std::vector<BiString>& named, const ImageBytes& before, const ImageBytes& after,
                        const Shown& was, const Shown& now, std::size_t section, std::size_t nowSection,
                        const ChangeScope& scope) {
  const std::string& title = was.in[0][section].title;
  const bool remade = scope.remade.count(title) != 0;
  for (std::size_t r = 0; r < was.in[0][section].rows.size(); ++r) {
    const std::string& label = was.in[0][section].rows[r].label;
    const std::optional<std::size_t> nowRow = rowOf(now.in[0][nowSection], label);
    if (!nowRow || scope.rows.count({title, label}) != 0) continue;
    const std::string* oldValue[2] = {&was.in[0][section].rows[r].value, &was.in[1][section].rows[r].value};
    const std::string* newValue[2] = {&now.in[0][nowSection].rows[*nowRow].value,
                                      &now.in[1][nowSection].rows[*nowRow].value};
    if (*oldValue[0] == *newValue[0] && *oldValue[1] == *newValue[1]) continue;
    Subject subject;
    for (std::size_t l : {0u, 1u}) {
      subject.row[l] = &was.in[l][section].rows[r];
      subject.value[l] = *oldValue[l];
    }
    if (remade) {
      // A field the other kind does not have is no field reset.
      if (*oldValue[0] != kNotApplicable && *newValue[0] != kNotApplicable)
        named.push_back(changeLine(was, section, subject, tookDefault(*newValue[0], *newValue[1])));
      continue;
    }
    const ReferenceField* reference = referenceRow(title, label);
    if (reference == nullptr) continue;
    if (reference->separator) {
      nameMembers(named, was, now, section, nowSection, r, *nowRow, reference->separator);
    } else if (label != reference->rows[0] || !sameRecordRetold(before, after, title, *reference, scope)) {
      named.push_back(changeLine(was, section, subject, changedTo(*newValue[0], *newValue[1])));
    }
  }
}
}  // namespace

std::vector<BiString> namedChanges(const ImageBytes& before, const ImageBytes& after, const ChangeScope& scope) {
  const Shown was(before), now(after);
  std::vector<BiString> named;
  for (std::size_t s = 0; s < was.in[0].size(); ++s) {
    const std::string& title = was.in[0][s].title;
    if (scope.removed.count(title) != 0) continue;
    // Only a list leaves `show` without being deleted: when no member is left.
    if (const std::optional<std::size_t> at = now.find(title))
      nameSectionChanges(named, before, after, was, now, s, *at, scope);
    else
      named.push_back(changeLine(was, s, {}, kListDeleted));
  }
  return named;
}

std::string recordSectionTitle(RecordTable table, int number) {
  switch (table) {
    case RecordTable::Calls: return contactSectionTitle(number, 0);
    case RecordTable::RxGroupLists: return rxGroupListSectionTitle(number, 0);
    case RecordTable::Channels: return channelSectionTitle(number, 0);
    case RecordTable::ScanLists: return scanListSectionTitle(number, 0);
  }
  return {};
}

NamedChange removeListMember(ImageBytes& image, RecordTable table, int list, int member) {
  const ImageBytes before = image;
  NamedChange change;
  change.emptied = table == RecordTable::ScanLists ? removeScanMember(image, list, member)
                                                   : removeRxGroupMember(image, list, member);
  // The page keeps showing the list it empties (the tree keeps its node
  // until a save leaves it out): what is named is what other records lost.
  ChangeScope scope;
  scope.removed.insert(recordSectionTitle(table, list + 1));
  change.named = namedChanges(before, image, scope);
  return change;
}

std::vector<BiString> removeTextMessage(ImageBytes& image, int index) {
  const ImageBytes before = image;
  deleteTextMessage(image, index);
  return namedChanges(before, image, {});
}

std::vector<BiString> pickOneTouchCall(ImageBytes& image, int entry, int call) {
  const ImageBytes before = image;
  chooseOneTouchCall(image, entry, call);
  ChangeScope scope;
  scope.rows.emplace(oneTouchSectionTitle(entry + 1, 0), ButtonTexts::kCall.en);
  return namedChanges(before, image, scope);
}
