#include "RadioIdPlan.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "CodeplugImage.h"
#include "CsvTable.h"
#include "GeneralSettings.h"
#include "MemoryMap.h"
#include "MessagePlaces.h"

namespace {
const char* const kHeader[] = {"Serial Number", "Radio ID"};
constexpr std::size_t kColumns = 2;
constexpr unsigned long kHighestRadioId = 9999999;   // normalRadioId's range

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

bool sameWords(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "line 3: reason" in both languages, the reason made by `text(language)`.
template <class Reason>
BiString atLine(int line, Reason text) {
  return inBoth([&](int language) { return messageLine({linePlace(line, language), text(language)}, language); });
}

std::string pick(int language, const std::string& en, const std::string& zh) { return language == 1 ? zh : en; }

BiString headerFault(int line) {
  return atLine(line, [](int language) {
    return pick(language, "the header must be Serial Number,Radio ID", "标题行必须是 Serial Number,Radio ID");
  });
}

// The first entry whose serial number or Radio ID an earlier entry gave,
// as its line's refusal; empty when there is none.
BiString twiceGiven(const std::vector<RadioIdFileEntry>& entries) {
  std::unordered_set<std::string_view> serials;
  serials.reserve(entries.size());
  std::vector<bool> idSeen(kHighestRadioId + 1);   // a bit per ID: IDs are small numbers
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RadioIdFileEntry& entry = entries[i];
    const bool serialTwice = !serials.insert(entry.serial).second;
    const unsigned long id = std::stoul(entry.radioId);
    if (!serialTwice && !idSeen[id]) {
      idSeen[id] = true;
      continue;
    }
    // Only now the earlier line is looked for, once.
    const auto earlier = std::find_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const RadioIdFileEntry& e) {
                                        return serialTwice ? e.serial == entry.serial : e.radioId == entry.radioId;
                                      });
    const std::string other = std::to_string(earlier->line);
    return atLine(entry.line, [&](int language) {
      return serialTwice ? pick(language, "serial number " + entry.serial + " is also on line " + other,
                                "序列号 " + entry.serial + " 也在第 " + other + " 行")
                         : pick(language, "Radio ID " + entry.radioId + " is also on line " + other,
                                "对讲机ID " + entry.radioId + " 也在第 " + other + " 行");
    });
  }
  return {};
}

// The reason a line is refused, or "" when it is a good entry (then `entry`
// holds it).
std::string lineFault(const CsvRecord& record, RadioIdFileEntry& entry, int language) {
  if (record.cells.size() != kColumns)
    return pick(language, "expected 2 cells (Serial Number,Radio ID), found " + std::to_string(record.cells.size()),
                "应有 2 个单元格 (Serial Number,Radio ID)，实有 " + std::to_string(record.cells.size()) + " 个");
  entry.line = record.line;
  entry.serial = trimmed(record.cells[0]);
  const std::string id = trimmed(record.cells[1]);
  if (entry.serial.empty()) return pick(language, "the serial number is empty", "序列号为空");
  if (entry.serial.size() > kSerialNumberSize)
    return pick(language, "serial number " + entry.serial + " is longer than 10 characters",
                "序列号 " + entry.serial + " 超过 10 个字符");
  if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return pick(language, "Radio ID \"" + id + "\" is not a number", "对讲机ID \"" + id + "\" 不是数字");
  const std::optional<std::string> normal = normalRadioId(id);
  if (!normal)
    return pick(language, "Radio ID " + id + " is out of range (1 to 9999999)",
                "对讲机ID " + id + " 超出范围 (1 到 9999999)");
  entry.radioId = *normal;
  return {};
}
}  // namespace

std::optional<std::string> normalRadioId(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return std::nullopt;
  // The page's own rule decides the range: at most seven digits, not 0. Its
  // scratch image is kept per thread (a Radio ID file asks for every line).
  thread_local ImageBytes scratch{};
  return commitRadioId(scratch, text.substr(first));
}

RadioIdFile readRadioIdFile(const std::string& text) {
  RadioIdFile file;
  // The records are taken as the text is read (a file of millions of lines
  // is never held as a table), up to the first line that is refused on its
  // own; then the entries are checked for a serial number or ID given twice.
  // Time and memory grow with the file's length alone.
  bool header = true;
  BiString lineRefusal;
  const CsvTable table = readCsv(text, [&](const CsvRecord& record) {
    if (!file.ok() || !lineRefusal.empty()) return;
    if (header) {
      header = false;
      const bool headerOk = record.cells.size() == kColumns && sameWords(trimmed(record.cells[0]), kHeader[0]) &&
                            sameWords(trimmed(record.cells[1]), kHeader[1]);
      if (!headerOk) file.error = headerFault(record.line);
      return;
    }
    RadioIdFileEntry entry;
    if (!lineFault(record, entry, 0).empty()) {
      lineRefusal = atLine(record.line, [&](int language) { return lineFault(record, entry, language); });
      return;
    }
    file.entries.push_back(std::move(entry));
  });
  // A text that is no CSV is refused as such, wherever its first fault lies.
  if (!table.ok()) file.error = {table.error, readCsv(text, [](const CsvRecord&) {}, 1).error};
  else if (header) file.error = headerFault(1);   // an empty file
  if (file.ok()) file.error = twiceGiven(file.entries);
  if (file.ok()) file.error = lineRefusal;   // it comes after every entry taken
  if (!file.ok()) file.entries.clear();
  return file;
}

RadioIdAssignment countUpRadioIds(const std::string& start, std::size_t radioCount) {
  RadioIdAssignment plan;
  const unsigned long first = std::stoul(start);
  for (std::size_t i = 0; i < radioCount; ++i) {
    const std::optional<std::string> id = normalRadioId(std::to_string(first + i));
    if (!id) {
      const std::string count = std::to_string(radioCount);
      plan.error = {"Radio IDs from " + start + " for " + count + " radios go past 9999999",
                    "从 " + start + " 开始为 " + count + " 台对讲机分配的对讲机ID超过 9999999"};
      plan.ids.clear();
      return plan;
    }
    plan.ids.push_back(id);
  }
  return plan;
}

RadioIdAssignment radioIdsFromFile(const RadioIdFile& file, const std::vector<PlannedRadio>& radios) {
  RadioIdAssignment plan;
  // One pass over the file (it may be long) for the few serial numbers the
  // radios gave.
  std::unordered_map<std::string, const RadioIdFileEntry*> bySerial;
  for (const PlannedRadio& radio : radios)
    if (radio.serial) bySerial.emplace(*radio.serial, nullptr);
  for (const RadioIdFileEntry& entry : file.entries)
    if (const auto wanted = bySerial.find(entry.serial); wanted != bySerial.end()) wanted->second = &entry;
  bool missing = false;
  for (const PlannedRadio& radio : radios) {
    const RadioIdFileEntry* entry = radio.serial ? bySerial[*radio.serial] : nullptr;
    const bool lacking = radio.serial && !entry;
    missing = missing || lacking;
    plan.ids.push_back(entry ? std::optional<std::string>(entry->radioId) : std::nullopt);
    plan.radioErrors.push_back(!lacking ? BiString{} : inBoth([&](int language) {
      const std::string& serial = *radio.serial;
      return pick(language, "no Radio ID for serial number " + serial + " (on " + radio.port + ")",
                  "没有序列号 " + serial + " (在 " + radio.port + ") 的对讲机ID");
    }));
  }
  if (!missing) return plan;
  plan.error = inBoth([&](int language) {
    std::string text;
    for (const BiString& refusal : plan.radioErrors) {
      if (refusal.empty()) continue;
      if (!text.empty()) text += "\n";
      text += refusal.in(language);
    }
    return text;
  });
  return plan;
}
