#include "CodeplugPatch.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "CodeplugText.h"
#include "PatchRules.h"

namespace {

constexpr int kMaxRounds = 8;
const char* const kNotApplicableText = "N/A";

const std::vector<PatchSectionRule>& patchRules() {
  static const std::vector<PatchSectionRule> rules = [] {
    std::vector<PatchSectionRule> r;
    appendRadioSettingsRules(r);
    appendRecordListRules(r);
    appendChannelRules(r);
    return r;
  }();
  return rules;
}

struct SectionKey {
  const PatchSectionRule* rule;
  int record;
  int language;
};

// Every title a section can have, in both languages.
const std::map<std::string, SectionKey>& sectionTitles() {
  static const std::map<std::string, SectionKey> titles = [] {
    std::map<std::string, SectionKey> t;
    for (const PatchSectionRule& rule : patchRules()) {
      for (int language : {0, 1}) {
        if (rule.records == 0) t.emplace(rule.title(0, language), SectionKey{&rule, 0, language});
        for (int r = 1; r <= rule.records; ++r) t.emplace(rule.title(r, language), SectionKey{&rule, r, language});
      }
    }
    return t;
  }();
  return titles;
}

// `show` of the image in both languages, computed again only when the image
// changed.
class ShownText {
 public:
  explicit ShownText(const ImageBytes& image) : m_image(image) {}
  const TextSections& in(int language) {
    if (!m_valid || m_at != m_image) {
      m_at = m_image;
      m_text[0] = codeplugText(m_image, 0);
      m_text[1] = codeplugText(m_image, 1);
      m_valid = true;
    }
    return m_text[language];
  }
  // The index of a section's title, or -1 when `show` leaves it out.
  int sectionIndex(const std::string& title, int language) {
    const TextSections& s = in(language);
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i].title == title) return static_cast<int>(i);
    return -1;
  }

 private:
  const ImageBytes& m_image;
  ImageBytes m_at{};
  bool m_valid = false;
  TextSections m_text[2];
};

struct RowLine {
  int line = 0;
  std::string label;
  std::string value;
  bool resolved = false;
  const PatchRow* row = nullptr;   // a row of the rule's table
  int number = 0;                  // or a numbered row
  std::string englishLabel;
  RowEntry last;
  bool attempted = false;
  bool warned = false;
};

struct SectionLine {
  int line = 0;
  std::string title;
  SectionKey key{};
  std::vector<RowLine> rows;
  std::string createError;
};

bool allDigits(const std::string& text) {
  return !text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string rowText(const RowLine& row) { return row.label + " = " + escapeTextValue(row.value); }
std::string lineText(int line) { return "line " + std::to_string(line) + ": "; }

class PatchRun {
 public:
  PatchRun(ImageBytes& image, PatchResult& result) : m_image(image), m_shown(image), m_result(result) {}

  void run(std::vector<SectionLine>& sections) {
    for (int round = 0; round < kMaxRounds; ++round) {
      const ImageBytes before = m_image;
      for (SectionLine& s : sections) enterSection(s, round);
      if (m_image == before) break;
    }
    for (const SectionLine& s : sections) {
      if (!s.createError.empty()) m_errors.emplace(s.line, lineText(s.line) + "[" + s.title + "]: " + s.createError);
      for (const RowLine& row : s.rows)
        if (row.last.kind == RowEntry::Refused)
          m_errors.emplace(row.line, lineText(row.line) + rowText(row) + ": " + row.last.reason);
    }
    for (auto& e : m_errors) m_result.errors.push_back(e.second);
  }

  void error(int line, std::string text) { m_errors.emplace(line, std::move(text)); }

 private:
  void enterSection(SectionLine& s, int round) {
    const PatchSectionRule& rule = *s.key.rule;
    if (rule.inUse && !rule.inUse(m_image, s.key.record)) {
      SectionRows rows;
      for (const RowLine& row : s.rows) rows.emplace_back(row.label, row.value);
      s.createError = rule.create(m_image, s.key.record, rows);
      if (!s.createError.empty()) return;
    }
    int highest = 0;
    for (RowLine& row : s.rows) {
      if (!row.resolved && !resolve(s, row, round)) continue;
      if (row.number > highest) highest = row.number;
      enterRow(s, row, round);
    }
    if (rule.finish) rule.finish(m_image, highest);
  }

  // Finds the rule of a row: by its label in `show` of the section (either
  // language), by the section's own labels while `show` leaves it out, or
  // as a numbered row.
  bool resolve(SectionLine& s, RowLine& row, int round) {
    const PatchSectionRule& rule = *s.key.rule;
    if (rule.numbered && allDigits(row.label) && row.label[0] != '0') {
      row.number = std::stoi(row.label);
      row.resolved = true;
      return true;
    }
    const int index = m_shown.sectionIndex(rule.title(s.key.record, 0), 0);
    if (index >= 0) {
      for (int language : {s.key.language, 1 - s.key.language}) {
        const auto& rows = m_shown.in(language)[static_cast<std::size_t>(index)].rows;
        for (std::size_t i = 0; i < rows.size() && row.englishLabel.empty(); ++i)
          if (rows[i].label == row.label) row.englishLabel = m_shown.in(0)[static_cast<std::size_t>(index)].rows[i].label;
      }
    } else if (rule.absentLabel) {
      for (const PatchRow& r : rule.rows)
        for (int language : {0, 1})
          if (rule.absentLabel(r.label, language) == row.label) row.englishLabel = r.label;
    }
    for (const PatchRow& r : rule.rows)
      if (row.englishLabel == r.label) row.row = &r;
    if (row.row == nullptr) {
      if (round == 0) error(row.line, lineText(row.line) + rowText(row) + ": no such row in [" + s.title + "]");
      row.resolved = true;   // reported once; never entered
      return false;
    }
    row.resolved = true;
    return true;
  }

  std::optional<std::string> shownValue(const SectionLine& s, const RowLine& row) {
    const PatchSectionRule& rule = *s.key.rule;
    const int language = s.key.language;
    const int index = m_shown.sectionIndex(rule.title(s.key.record, 0), 0);
    if (index < 0) return std::nullopt;
    const auto& english = m_shown.in(0)[static_cast<std::size_t>(index)].rows;
    const std::string& label = row.number > 0 ? row.label : row.englishLabel;
    for (std::size_t i = 0; i < english.size(); ++i)
      if (english[i].label == label) return m_shown.in(language)[static_cast<std::size_t>(index)].rows[i].value;
    return std::nullopt;
  }

  void enterRow(SectionLine& s, RowLine& row, int round) {
    if (row.number == 0 && row.row == nullptr) return;
    const auto shown = shownValue(s, row);
    if (shown && *shown == row.value) {
      if (row.last.kind == RowEntry::Refused) row.last = entered();
      return;
    }
    const RowEnter enter = row.number > 0 ? s.key.rule->numbered : row.row->enter;
    // "N/A" marks a field the record's kind or squelch type does not have:
    // no page shows it, so it is left as it is.
    const bool notApplicable = row.value == kNotApplicableText || (shown && *shown == kNotApplicableText);
    if (enter == nullptr || notApplicable) {
      warnOnce(row, round, shown, enter == nullptr ? "no page edits this row" : "the field does not apply here");
      return;
    }
    if (s.key.rule->open) s.key.rule->open(m_image, s.key.record);
    row.last = enter(m_image, row.number > 0 ? row.number : s.key.record, row.value);
    if (row.last.kind == RowEntry::NotEditable) warnOnce(row, round, shown, "no page edits this row");
  }

  void warnOnce(RowLine& row, int round, const std::optional<std::string>& shown, const char* why) {
    if (row.warned || round > 0) return;
    row.warned = true;
    m_result.warnings.push_back(lineText(row.line) + rowText(row) + ": " + why + "; it stays " +
                                quoted(escapeTextValue(shown.value_or(""))));
  }

  ImageBytes& m_image;
  ShownText m_shown;
  PatchResult& m_result;
  std::multimap<int, std::string> m_errors;
};

}  // namespace

bool unescapeTextValue(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 1 >= text.size()) return false;
    const char c = text[++i];
    if (c == '\\') {
      out.push_back('\\');
    } else if (c == 'n') {
      out.push_back('\n');
    } else if (c == 'x' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

PatchResult applyCodeplugPatch(ImageBytes& image, const std::string& text) {
  PatchResult result;
  PatchRun run(image, result);
  std::vector<SectionLine> sections;
  bool inUnknownSection = false;
  std::size_t from = 0;
  for (int line = 1; from < text.size(); ++line) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(from, end - from);
    from = end + 1;
    if (!content.empty() && content.back() == '\r') content.pop_back();
    if (content.empty() || content[0] == '#') continue;

    if (content.front() == '[') {
      if (content.back() != ']') {
        run.error(line, lineText(line) + content + ": a section line ends with \"]\"");
        inUnknownSection = true;
        continue;
      }
      const std::string title = content.substr(1, content.size() - 2);
      const auto found = sectionTitles().find(title);
      inUnknownSection = found == sectionTitles().end();
      if (inUnknownSection) {
        run.error(line, lineText(line) + content + ": no such section");
        continue;
      }
      sections.push_back({line, title, found->second, {}, {}});
      continue;
    }

    std::string label, raw;
    const std::size_t at = content.find(" = ");
    if (at != std::string::npos) {
      label = content.substr(0, at);
      raw = content.substr(at + 3);
    } else if (content.size() >= 2 && content.compare(content.size() - 2, 2, " =") == 0) {
      label = content.substr(0, content.size() - 2);   // an empty value whose trailing blank was lost
    } else {
      run.error(line, lineText(line) + content + ": not a \"Label = value\" row");
      continue;
    }
    RowLine row;
    row.line = line;
    row.label = label;
    if (!unescapeTextValue(raw, row.value)) {
      run.error(line, lineText(line) + content + ": a \"\\\" starts none of \\\\, \\n, \\xNN");
      continue;
    }
    if (inUnknownSection) continue;
    if (sections.empty()) {
      run.error(line, lineText(line) + content + ": a row before any section");
      continue;
    }
    sections.back().rows.push_back(std::move(row));
  }
  run.run(sections);
  return result;
}
