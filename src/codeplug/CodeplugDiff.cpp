#include "CodeplugDiff.h"

#include <cstdio>
#include <map>
#include <optional>

#include "BiText.h"
#include "CodeplugText.h"
#include "MemoryMap.h"

namespace {
const BiText kAdded{"added", "新增"};
const BiText kRemoved{"removed", "删除"};
const BiText kNone{"(none)", "（无）"};
const BiText kUnshown{"Bytes that no row shows differ at: ", "无对应显示行的字节不同，偏移："};
constexpr const char* kArrow = " -> ";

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
  for (std::size_t i = 0; i < a.size(); ++i) inA.emplace(key(a, i), i);
  for (std::size_t j = 0; j < b.size(); ++j) inB.emplace(key(b, j), j);
  std::vector<bool> usedB(b.size(), false);
  std::size_t i = 0, j = 0;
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
    onlyB(b[j]);
    usedB[j] = true;
    ++j;
  }
}

// A row's key: its label and, for a label met again in the section, its count.
std::string rowKey(const std::vector<TextRow>& rows, std::size_t index) {
  int seen = 0;
  for (std::size_t k = 0; k < index; ++k)
    if (rows[k].label == rows[index].label) ++seen;
  return rows[index].label + "\n" + std::to_string(seen);
}

std::string sectionKey(const TextSections& sections, std::size_t index) { return sections[index].title; }
}  // namespace

std::vector<std::size_t> unshownDifferences(const ImageBytes& a, const ImageBytes& b) {
  const std::string textA = renderCodeplugText(codeplugText(a, 0));
  const std::string textB = renderCodeplugText(codeplugText(b, 0));
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < kImageSize; ++i) {
    if (a[i] == b[i] || isChecksumByte(i)) continue;
    // Shown when taking this one byte over changes what either side shows.
    ImageBytes probe = a;
    probe[i] = b[i];
    if (renderCodeplugText(codeplugText(probe, 0)) != textA) continue;
    probe = b;
    probe[i] = a[i];
    if (renderCodeplugText(codeplugText(probe, 0)) != textB) continue;
    offsets.push_back(i);
  }
  return offsets;
}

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

std::vector<std::string> codeplugDiff(const ImageBytes& a, const ImageBytes& b, int language) {
  std::vector<std::string> lines;
  const TextSections sectionsA = codeplugText(a, language), sectionsB = codeplugText(b, language);
  const std::string none = kNone.in(language);
  mergeByKey(
      sectionsA, sectionsB, sectionKey,
      [&](const TextSection& sa, const TextSection& sb) {
        std::vector<std::string> rows;
        mergeByKey(
            sa.rows, sb.rows, rowKey,
            [&](const TextRow& ra, const TextRow& rb) {
              if (ra.value != rb.value)
                rows.push_back(ra.label + ": " + escapeTextValue(ra.value) + kArrow + escapeTextValue(rb.value));
            },
            [&](const TextRow& ra) { rows.push_back(ra.label + ": " + escapeTextValue(ra.value) + kArrow + none); },
            [&](const TextRow& rb) { rows.push_back(rb.label + ": " + none + kArrow + escapeTextValue(rb.value)); });
        if (rows.empty()) return;
        lines.push_back("[" + sa.title + "]");
        lines.insert(lines.end(), rows.begin(), rows.end());
      },
      [&](const TextSection& sa) { lines.push_back("[" + sa.title + "] " + kRemoved.in(language)); },
      [&](const TextSection& sb) { lines.push_back("[" + sb.title + "] " + kAdded.in(language)); });

  const std::vector<std::size_t> unshown = unshownDifferences(a, b);
  if (!unshown.empty()) lines.push_back(kUnshown.in(language) + offsetRangesText(unshown));
  return lines;
}
