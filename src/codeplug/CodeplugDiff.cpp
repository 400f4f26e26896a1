/*
 * Compares two images as the rows that codeplugText shows. codeplugDiffLines pairs sections by
 * title and rows by label and occurrence, then lists changed, added and removed items.
 * classifyByteDifferences handles every differing byte that is not a checksum. It copies the byte
 * over from the other side and sees which English rows change. Bytes that move a row that already
 * differs are left to that row; the rest are tied to a row that reads the same on both sides, or
 * else listed as unshown. Each byte is first probed against only its home record's sections, and
 * whole-image probes, split in halves, settle the bytes their home does not show.
 */
#include "CodeplugDiff.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "BiText.h"
#include "CodeplugText.h"
#include "MemoryMap.h"

namespace {
const BiText kAdded{"added", "新增"};
const BiText kRemoved{"removed", "删除"};
const BiText kNone{"(none)", "（无）"};
const BiText kUnshown{"Bytes that no row shows differ at: ", "无对应显示行的字节不同，偏移："};
const BiText kSameValue{"same value, other encoding at ", "值相同，编码不同，偏移："};
const BiText kHeader{"File header differs at: ", "文件头不同，偏移："};
// Marks the FlatRow that stands for a section title rather than for one of its rows.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
constexpr const char* kArrow = " -> ";

// Checksum bytes are skipped because they are recomputed from the other bytes.
bool isChecksumByte(std::size_t offset) {
  if (offset == kChecksumA || offset == kChecksumB) return true;
  for (std::size_t k = 0; k < kChannelCount; ++k)
    if (offset == channelOffset(k) + kChChecksum) return true;
  return false;
}

// Walks two lists that share an order (report order, slot order) and calls
// `both`, `onlyA` or `onlyB` for each key, in a merged order.
template <typename Item, typename Key, typename Both, typename OnlyA, typename OnlyB>
void mergeByKey(const std::vector<Item>& a, const std::vector<Item>& b, Key key, Both both, OnlyA onlyA, OnlyB onlyB) {
  std::map<std::string, std::size_t> inA, inB;
  // emplace keeps the first index when a key repeats.
  for (std::size_t i = 0; i < a.size(); ++i) inA.emplace(key(a, i), i);
  for (std::size_t j = 0; j < b.size(); ++j) inB.emplace(key(b, j), j);
  std::vector<bool> usedB(b.size(), false);
  std::size_t i = 0, j = 0;
  // When the heads match they are paired. If a's head has no match in b, it is reported as onlyA.
  // If b's head is missing from a, it is reported as onlyB. Otherwise a's head is paired with its
  // later match in b, and that entry is marked as used so it is skipped when j reaches it.
  // Example: a = [X, Y], b = [Y, X] pairs X with b[1], then Y with b[0], then skips b[1].
  while (i < a.size() || j < b.size()) {
    if (j < b.size() && usedB[j]) {
      ++j;
      continue;
    }
    if (i < a.size() && j < b.size() && key(a, i) == key(b, j)) {
      both(a[i], b[j]);
      usedB[j] = true;
      ++i, ++j;
      continue;
    }
    if (i < a.size()) {
      const auto match = inB.find(key(a, i));
      if (match == inB.end()) {
        onlyA(a[i]);
        ++i;
      } else if (j < b.size() && inA.find(key(b, j)) == inA.end()) {
        onlyB(b[j]);
        usedB[j] = true;
        ++j;
      } else {
        both(a[i], b[match->second]);
        usedB[match->second] = true;
        ++i;
      }
      continue;
    }
    // Once a is exhausted, every unused entry left in b is reported as onlyB.
    onlyB(b[j]);
    usedB[j] = true;
    ++j;
  }
}

// A row's key: its label and, for a label met again in the section, its count.
std::string rowKey(const std::vector<TextRow>& rows, std::size_t index) {
  // Repeated labels get counts in order, so two "Member" rows are keyed "Member\n0" and
  // "Member\n1".
  int seen = 0;
  for (std::size_t k = 0; k < index; ++k)
    if (rows[k].label == rows[index].label) ++seen;
  return rows[index].label + "\n" + std::to_string(seen);
}

std::string sectionKey(const TextSections& sections, std::size_t index) { return sections[index].title; }

// The English text of an image with one entry per row, keyed by section
// title and row key, and where each row sits in the text.
struct FlatRow {
  std::string key;
  std::string value;
  std::size_t section, row;
};
using FlatText = std::vector<FlatRow>;

FlatText flatText(const TextSections& sections) {
  FlatText flat;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const std::vector<TextRow>& rows = sections[s].rows;
    // A section without rows still counts: it exists on one side only.
    flat.push_back({sections[s].title, {}, s, kNoRow});
    for (std::size_t r = 0; r < rows.size(); ++r)
      flat.push_back({sections[s].title + "\n" + rowKey(rows, r), rows[r].value, s, r});
  }
  return flat;
}

// The flattening always uses English, so the keys do not depend on the language the diff is
// printed in.
FlatText flatText(const ImageBytes& image) { return flatText(codeplugText(image, 0)); }

// Where a byte is shown, nearly always: the record of a table that holds
// it, or the radio-wide sections for a byte of no record table.
enum class Home { Radio, Channel, Call, RxGroupList, ScanList };
using HomeKey = std::pair<Home, int>;

HomeKey homeOf(std::size_t at) {
  const auto in = [at](std::size_t table, std::size_t count, std::size_t size) {
    // A byte is in a table when it falls within count records of size bytes from the table's
    // start; its index is the record number inside that table.
    return at >= table && at < table + count * size;
  };
  const auto index = [at](std::size_t table, std::size_t size) { return static_cast<int>((at - table) / size); };
  if (in(kChannelTable, kChannelCount, kChannelSize)) return {Home::Channel, index(kChannelTable, kChannelSize)};
  if (in(kCallTable, kCallCount, kCallSize)) return {Home::Call, index(kCallTable, kCallSize)};
  if (in(kRxGroupListTable, kRxGroupListCount, kRxGroupListSize))
    return {Home::RxGroupList, index(kRxGroupListTable, kRxGroupListSize)};
  if (in(kScanListTable, kScanListCount, kScanListSize)) return {Home::ScanList, index(kScanListTable, kScanListSize)};
  // Any byte outside the four record tables maps to the single Radio home, with index 0.
  return {Home::Radio, 0};
}

// The English sections of a home.
FlatText homeText(const ImageBytes& image, HomeKey home) {
  TextSections out;
  std::optional<TextSection> record;
  switch (home.first) {
    // The Radio home takes every radio-wide section, while a record home takes one section, or
    // none when the slot is free.
    case Home::Radio: appendRadioSettingsText(image, 0, out); break;
    case Home::Channel: record = channelText(image, home.second, 0); break;
    case Home::Call: record = contactText(image, home.second, 0); break;
    case Home::RxGroupList: record = rxGroupListText(image, home.second, 0); break;
    case Home::ScanList: record = scanListText(image, home.second, 0); break;
  }
  if (record) out.push_back(std::move(*record));
  return flatText(out);
}

// The keys whose value differs, or that exist on one side only.
std::set<std::string> changedKeys(const FlatText& x, const FlatText& y) {
  std::set<std::string> changed;
  // When both sides have the same keys in the same order, rows are compared position by position;
  // otherwise the rows are matched by key.
  const bool aligned = x.size() == y.size() &&
                       std::equal(x.begin(), x.end(), y.begin(), [](const FlatRow& p, const FlatRow& q) { return p.key == q.key; });
  if (aligned) {
    for (std::size_t i = 0; i < x.size(); ++i)
      if (x[i].value != y[i].value) changed.insert(x[i].key);
    return changed;
  }
  std::map<std::string, const std::string*> inY;
  for (const FlatRow& row : y) inY.emplace(row.key, &row.value);
  for (const FlatRow& row : x) {
    const auto match = inY.find(row.key);
    if (match == inY.end() || *match->second != row.value) changed.insert(row.key);
    // Each matched key is erased, so the keys left in inY afterwards exist only in y and are added
    // as changed.
    if (match != inY.end()) inY.erase(match);
  }
  for (const auto& [key, value] : inY) changed.insert(key);
  return changed;
}
}  // namespace

ByteDifferences classifyByteDifferences(const ImageBytes& a, const ImageBytes& b) {
  ByteDifferences result;
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < kImageSize; ++i)
    if (a[i] != b[i] && !isChecksumByte(i)) differing.push_back(i);
  if (differing.empty()) return result;

  // differingRows holds the keys whose rows the diff already shows as changed.
  const FlatText flatA = flatText(a), flatB = flatText(b);
  const std::set<std::string> differingRows = changedKeys(flatA, flatB);
  std::map<std::string, const FlatRow*> rowOf;
  for (const FlatRow& row : flatA) rowOf.emplace(row.key, &row);
  std::map<std::pair<std::size_t, std::size_t>, std::vector<std::size_t>> sameValue;
  std::map<HomeKey, std::pair<FlatText, FlatText>> homes;   // of a and of b
  const auto touchesDifferingRow = [&](const std::set<std::string>& touched) {
    return std::any_of(touched.begin(), touched.end(), [&](const std::string& key) { return differingRows.count(key) > 0; });
  };
  // The rows some bytes take part in: those that change when the bytes are
  // taken over from the other side, in either direction.
  const auto touchedBy = [&](const std::vector<std::size_t>& bytes) {
    // The probe is tried in both directions, because a byte may change a row only in combination
    // with the other side's remaining bytes.
    ImageBytes probe = a;
    for (const std::size_t i : bytes) probe[i] = b[i];
    std::set<std::string> touched = changedKeys(flatA, flatText(probe));
    probe = b;
    for (const std::size_t i : bytes) probe[i] = a[i];
    touched.merge(changedKeys(flatB, flatText(probe)));
    return touched;
  };
  const auto classify = [&](std::size_t i, const std::set<std::string>& touched) {
    // A byte that moves a differing row needs no separate mention.
    if (touchesDifferingRow(touched)) return;   // shown by a row that differs
    // Every row it takes part in reads the same on both sides: the same
    // value held in another encoding.
    for (const std::string& key : touched) {
      const auto row = rowOf.find(key);
      if (row != rowOf.end() && row->second->row != kNoRow) {
        sameValue[{row->second->section, row->second->row}].push_back(i);
        return;
      }
    }
    result.unshown.push_back(i);
  };
  // Bytes whose own sections show nothing of them, looked at together and
  // split while the group touches a row: most are shown nowhere.
  const std::function<void(const std::vector<std::size_t>&)> settle = [&](const std::vector<std::size_t>& bytes) {
    // For example, if eight unseen bytes together touch nothing, one whole-text probe lists all
    // eight as unshown; a group that touches a row is halved until each part touches nothing or
    // holds a single byte.
    const std::set<std::string> touched = touchedBy(bytes);
    if (bytes.size() == 1 || touched.empty()) {
      for (const std::size_t i : bytes) classify(i, touched);
      return;
    }
    const auto middle = bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2);
    settle({bytes.begin(), middle});
    settle({middle, bytes.end()});
  };
  std::vector<std::size_t> unseen;
  for (const std::size_t i : differing) {
    // The byte's own sections first, which settle most bytes quickly.
    const HomeKey homeKey = homeOf(i);
    // Each home's texts for a and b are built once and reused for every differing byte in that
    // home.
    auto [home, isNew] = homes.try_emplace(homeKey);
    if (isNew) home->second = {homeText(a, homeKey), homeText(b, homeKey)};
    ImageBytes probe = a;
    probe[i] = b[i];
    // Only the home's own sections are re-rendered here, which is much cheaper than flattening the
    // whole image for each byte.
    std::set<std::string> nearby = changedKeys(home->second.first, homeText(probe, homeKey));
    probe = b;
    probe[i] = a[i];
    nearby.merge(changedKeys(home->second.second, homeText(probe, homeKey)));
    if (touchesDifferingRow(nearby)) continue;
    // A byte its home does not show may still be shown by another section, so it waits for the
    // whole-image settle.
    if (nearby.empty()) unseen.push_back(i);
    else classify(i, touchedBy({i}));
  }
  if (!unseen.empty()) settle(unseen);
  // Unshown bytes come both from the main loop and from settle, so they are sorted to keep the
  // promised ascending order.
  std::sort(result.unshown.begin(), result.unshown.end());
  for (auto& [where, offsets] : sameValue) result.sameValue.push_back({where.first, where.second, std::move(offsets)});
  return result;
}

// Joins runs of consecutive offsets; for example, 0x20, 0x1E05, 0x1E06 and 0x1E07 give "0x0020,
// 0x1E05-0x1E07". Only strictly increasing neighbours form a run.
std::string offsetRangesText(const std::vector<std::size_t>& offsets) {
  std::string text;
  for (std::size_t k = 0; k < offsets.size();) {
    std::size_t end = k;
    while (end + 1 < offsets.size() && offsets[end + 1] == offsets[end] + 1) ++end;
    char range[32];
    if (end == k)
      std::snprintf(range, sizeof range, "0x%04zX", offsets[k]);
    else
      std::snprintf(range, sizeof range, "0x%04zX-0x%04zX", offsets[k], offsets[end]);
    if (!text.empty()) text += ", ";
    text += range;
    k = end + 1;
  }
  return text;
}

std::vector<DiffLine> codeplugDiffLines(const ImageBytes& a, const ImageBytes& b, int language) {
  std::vector<DiffLine> lines;
  // The sections are built in the requested language for display, while the same-value positions
  // come from the English text and are used as indexes into sectionsA.
  const TextSections sectionsA = codeplugText(a, language), sectionsB = codeplugText(b, language);
  const ByteDifferences bytes = classifyByteDifferences(a, b);
  // The rows of A whose bytes differ although both sides read the same.
  std::map<const TextSection*, std::vector<DiffLine>> sameValueRows;
  for (const ByteDifferences::SameValue& same : bytes.sameValue) {
    const TextSection& section = sectionsA[same.section];
    const std::string& label = section.rows[same.row].label;
    sameValueRows[&section].push_back(
        {label + ": " + kSameValue.in(language) + offsetRangesText(same.offsets), section.title, label});
  }
  const std::string none = kNone.in(language);
  mergeByKey(
      sectionsA, sectionsB, sectionKey,
      [&](const TextSection& sa, const TextSection& sb) {
        std::vector<DiffLine> rows;
        const auto row = [&](const std::string& label, const std::string& from, const std::string& to) {
          rows.push_back({label + ": " + from + kArrow + to, sa.title, label});
        };
        mergeByKey(
            sa.rows, sb.rows, rowKey,
            [&](const TextRow& ra, const TextRow& rb) {
              if (ra.value != rb.value) row(ra.label, escapeTextValue(ra.value), escapeTextValue(rb.value));
            },
            [&](const TextRow& ra) { row(ra.label, escapeTextValue(ra.value), none); },
            [&](const TextRow& rb) { row(rb.label, none, escapeTextValue(rb.value)); });
        const auto same = sameValueRows.find(&sa);
        if (same != sameValueRows.end()) rows.insert(rows.end(), same->second.begin(), same->second.end());
        // A section that has neither changed rows nor same-value lines prints no header line.
        if (rows.empty()) return;
        lines.push_back({"[" + sa.title + "]", sa.title, {}});
        lines.insert(lines.end(), rows.begin(), rows.end());
      },
      [&](const TextSection& sa) { lines.push_back({"[" + sa.title + "] " + kRemoved.in(language), sa.title, {}}); },
      [&](const TextSection& sb) { lines.push_back({"[" + sb.title + "] " + kAdded.in(language), sb.title, {}}); });

  // The unshown bytes always come last, on a line with no section or label.
  if (!bytes.unshown.empty()) lines.push_back({kUnshown.in(language) + offsetRangesText(bytes.unshown), {}, {}});
  return lines;
}

std::vector<std::string> codeplugDiff(const ImageBytes& a, const ImageBytes& b, int language) {
  std::vector<std::string> texts;
  for (DiffLine& line : codeplugDiffLines(a, b, language)) texts.push_back(std::move(line.text));
  return texts;
}

std::vector<std::string> fileHeaderDiff(const std::string& a, const std::string& b, int language) {
  if (a == b) return {};
  std::vector<std::size_t> offsets;
  // Every offset beyond the shorter header counts as differing.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) offsets.push_back(i);
  return {kHeader.in(language) + offsetRangesText(offsets) + " (\"" + escapeTextValue(a) + "\"" + kArrow + "\"" +
          escapeTextValue(b) + "\")"};
}

std::vector<DiffLine> compareCodeplugs(const ImageBytes& a, const std::string& headerA, const ImageBytes& b,
                                       const std::string& headerB, int language) {
  std::vector<DiffLine> lines;
  // The headers are compared only when both are given, since a radio image has none.
  if (!headerA.empty() && !headerB.empty())
    for (std::string& header : fileHeaderDiff(headerA, headerB, language)) lines.push_back({std::move(header), {}, {}});
  for (DiffLine& line : codeplugDiffLines(a, b, language)) lines.push_back(std::move(line));
  return lines;
}
