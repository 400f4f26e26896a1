#include "CodeplugPatch.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "CodeplugText.h"
#include "ReferenceMap.h"
#include "ReferenceChanges.h"
#include "Utf8.h"
#include "MessageLimits.h"
#include "MessagePlaces.h"
#include "NumericRange.h"
#include "PatchRules.h"

namespace {

constexpr int kMaxRounds = 8;
const char* const kByteOrderMark = "\xEF\xBB\xBF";
const char* const kRadioIdPlace = "--radio-id";

const BiText kNoPageEdits{"no page edits this row", "没有页面编辑这一行"};
const BiText kDoesNotApply{"the field does not apply here", "此字段在这里不适用"};
const BiText kDeleted{"deleted: not among the records given", "已删除：不在给出的记录中"};
const BiText kNoSuchSection{"no such section", "没有这一节"};
const BiText kSectionLineEnd{"a section line ends with \"]\"", "节的标题行以 \"]\" 结尾"};
const BiText kNotARow{"not a \"Label = value\" row", "不是 \"标签 = 值\" 形式的行"};
const BiText kBadEscape{"a \"\\\" starts none of \\\\, \\n, \\xNN", "\"\\\" 后面不是 \\\\、\\n 或 \\xNN"};
const BiText kRowBeforeSection{"a row before any section", "这一行在所有节之前"};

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

// The rows that tell which radio a codeplug belongs to: the device
// information and the Radio ID. A transfer between radios keeps them.
bool isIdentityRow(const PatchSectionRule& rule, const std::string& englishLabel) {
  return rule.title(0, 0) == RadioSectionTitles::kDeviceInformation.en || englishLabel == kRadioIdRowLabel.en;
}

// A section as `show` prints it, in both languages.
struct ShownSection {
  TextSection in[2];
};

// The sections of `show` the patch looks at, each made when first asked
// for and kept until the image changes.
class ShownText {
 public:
  explicit ShownText(const ImageBytes& image) : m_image(image) {}
  // Null when `show` leaves the section out.
  const ShownSection* section(const PatchSectionRule& rule, int record) {
    if (m_at != m_image) {
      m_at = m_image;
      m_sections.clear();
    }
    auto [at, isNew] = m_sections.try_emplace({&rule, record});
    if (isNew) {
      auto english = rule.text(m_image, record, 0);
      auto chinese = rule.text(m_image, record, 1);
      if (english && chinese) at->second = ShownSection{{std::move(*english), std::move(*chinese)}};
    }
    return at->second ? &*at->second : nullptr;
  }

 private:
  const ImageBytes& m_image;
  ImageBytes m_at{};
  std::map<std::pair<const PatchSectionRule*, int>, std::optional<ShownSection>> m_sections;
};

struct RowLine {
  int line = 0;        // the order of messages; 0: given by an option
  int record = -1;     // the record and cell given to applyPatchRecords, for the notes
  int cell = -1;
  std::string place;   // "line 12", "--radio-id", "line 4, column 9"
  std::string label;
  std::string value;
  bool resolved = false;
  const PatchRow* row = nullptr;   // a row of the rule's table
  int number = 0;                  // or a numbered row
  std::string englishLabel;
  RowEntry last;
  const BiText* leftAlone = nullptr;   // why the row was not entered, when it was not
  bool skipped = false;              // a repeat of an earlier row, or kept by a transfer
  // The later rows of the section with this very label: they read as this
  // row does, so each keeps only its line and value (a text may give one
  // row a million times).
  struct Repeat {
    int line;
    std::string value;
  };
  std::vector<Repeat> repeats;
};

struct SectionLine {
  int line = 0;
  std::string place;
  std::string title;
  SectionKey key{};
  std::deque<RowLine> rows;   // a deque: no spare room, and no copy as it grows
  BiString createError;
  int record = -1;   // the record given to applyPatchRecords
  // A label's first row, for the repeats of a text; the label as it stands
  // in the text.
  std::unordered_map<std::string_view, std::size_t> rowOfLabel;
};

bool allDigits(const std::string& text) {
  return !text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1" .. of the text messages: a row labelled by its number.
bool isNumberedRow(const PatchSectionRule& rule, const std::string& label) {
  return rule.numbered && allDigits(label) && label[0] != '0';
}

// A text of the patch echoed in a message: control bytes as "\xNN", the
// rest as typed, cut as messages cut what they echo.
std::string echoed(const std::string& text) {
  const std::string cut = cutEchoed(text);
  std::string out;
  for (const char c : cut) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) out += escapeTextValue(std::string(1, c));
    else out += c;
  }
  return out;
}

std::string rowText(const std::string& label, const std::string& value) {
  return echoed(label) + " = " + cutEchoed(escapeTextValue(value));
}
std::string rowText(const RowLine& row) { return rowText(row.label, row.value); }
std::string sectionText(const std::string& title) { return "[" + echoed(title) + "]"; }

// A shown value in both languages.
struct Shown {
  std::string en, zh;
};

class PatchRun {
 public:
  // Keeps the `kept` first errors in their order and counts the others.
  PatchRun(ImageBytes& image, PatchResult& result, const PatchOptions& options, std::size_t kept)
      : m_image(image), m_before(image), m_shown(image), m_result(result), m_options(options), m_kept(kept) {}

  void run(std::vector<SectionLine>& sections) {
    if (m_options.replace || m_options.table) freeRecordsThePatchLacks(sections);
    for (int round = 0; round < kMaxRounds; ++round) {
      const ImageBytes before = m_image;
      for (SectionLine& s : sections) enterSection(s);
      if (m_image == before) break;
    }
    for (SectionLine& s : sections) checkSection(s);
    for (auto& [order, message] : m_errors) {
      m_result.errors.push_back(std::move(message.first));
      m_result.errorNotes.push_back(std::move(message.second));
    }
    m_result.moreErrors = m_more;
    if (m_result.ok()) nameChangesBeyondTheRows(sections);
  }

  int language() const { return m_options.language; }

  // Whether a label can name a row of the section: a numbered row, a label
  // of the rule, or of the section as `show` prints it now. A record not
  // shown yet whose labels only its making shows may take any label. Tells
  // a row of no such label at once, so that a text of a million different
  // labels keeps none of them.
  bool mayBeRow(const SectionKey& key, std::string_view label) {
    const PatchSectionRule& rule = *key.rule;
    if (isNumberedRow(rule, std::string(label))) return true;
    auto [at, isNew] = m_labels.try_emplace({&rule, key.record});
    if (isNew) {
      std::set<std::string, std::less<>> labels;
      for (const PatchRow& r : rule.rows) {
        labels.emplace(r.label);
        for (int language : {0, 1})
          if (rule.absentLabel) labels.emplace(rule.absentLabel(r.label, language));
      }
      if (const ShownSection* shown = m_shown.section(rule, key.record)) {
        for (const TextSection& in : shown->in)
          for (const TextRow& row : in.rows) labels.emplace(row.label);
      } else if (rule.records > 0 && rule.absentLabel == nullptr) {
        return true;   // at->second stays empty: any label
      }
      at->second = std::move(labels);
    }
    return !at->second || at->second->count(label) != 0;
  }
  static BiString noSuchRow(const std::string& title) {
    const std::string section = sectionText(title);
    return {"no such row in " + section, section + " 中没有这一行"};
  }

  // An error at `order` among the messages: "place: subject: reason".
  void error(int order, const std::string& place, const std::string& subject, const BiString& reason, int record = -1,
             int cell = -1) {
    if (m_errors.size() == m_kept && order >= std::prev(m_errors.end())->first) {
      ++m_more;
      return;
    }
    const std::string& text = reason.in(language());
    m_errors.emplace(order, std::make_pair(messageLine({place, subject, text}, language()), PatchNote{text, record, cell}));
    if (m_errors.size() > m_kept) {
      m_errors.erase(std::prev(m_errors.end()));
      ++m_more;
    }
  }
  void error(const RowLine& row, const BiString& reason) {
    error(row.line, row.place, rowText(row), reason, row.record, row.cell);
  }

 private:
  // A transfer between radios: the records this codeplug has and the patch
  // lacks go (with `replace`), and so does a record the patch gives another
  // kind (no page changes a record's kind), to be made anew by its section.
  // A patch of one table touches no other table. Every record deleted is
  // named among the changes; a record made anew gets back the references to
  // it when its section makes it, from the image as it was after the
  // deletions.
  void freeRecordsThePatchLacks(const std::vector<SectionLine>& sections) {
    std::map<std::pair<const PatchSectionRule*, int>, const SectionLine*> given;
    for (const SectionLine& s : sections) given.emplace(std::make_pair(s.key.rule, s.key.record), &s);
    // Which records go is read from the codeplug as it was, before any goes:
    // a list whose calls go is deleted as one the patch lacks, not as one
    // left without members.
    std::vector<std::pair<const PatchSectionRule*, int>> lacking, remade;
    for (const PatchSectionRule& rule : patchRules()) {
      if (rule.remove == nullptr || (m_options.table && rule.table != m_options.table)) continue;
      for (int record = 1; record <= rule.records; ++record) {
        const ShownSection* shown = m_shown.section(rule, record);
        if (shown == nullptr) continue;
        const auto patch = given.find({&rule, record});
        if (patch != given.end()) {
          if (!sameKind(rule, *patch->second, *shown)) remade.emplace_back(&rule, record);
        } else if (m_options.replace) {
          lacking.emplace_back(&rule, record);
        }
      }
    }
    for (const auto& [rule, record] : lacking) {
      rule->remove(m_image, record);
      change(sectionText(rule->title(record, language())), kDeleted);
      m_scope.removed.insert(rule->title(record, 0));
    }
    m_beforeRemaking = m_image;
    for (const auto& [rule, record] : remade) {
      rule->remove(m_image, record);
      m_remade.emplace(rule, record);
      m_scope.remade.insert(rule->title(record, 0));
    }
  }

  // Every reference the patch removed or altered beyond the rows it gives,
  // every list it emptied and every field a record made anew took by
  // default (ReferenceChanges.h).
  void nameChangesBeyondTheRows(const std::vector<SectionLine>& sections) {
    for (const SectionLine& s : sections) {
      const std::string title = s.key.rule->title(s.key.record, 0);
      for (const RowLine& row : s.rows)
        if (row.number > 0 || !row.englishLabel.empty())
          m_scope.rows.emplace(title, row.number > 0 ? std::to_string(row.number) : row.englishLabel);
    }
    for (const BiString& line : namedChanges(m_before, m_image, m_scope)) m_result.changes.push_back(line.in(language()));
  }

  void change(const std::string& subject, const BiString& reason) {
    m_result.changes.push_back(messageLine({subject, reason.in(language())}, language()));
  }

  static bool sameKind(const PatchSectionRule& rule, const SectionLine& s, const ShownSection& shown) {
    if (rule.kindLabel == nullptr) return true;
    const auto& english = shown.in[0].rows;
    const auto& chinese = shown.in[1].rows;
    for (std::size_t i = 0; i < english.size(); ++i) {
      if (english[i].label != rule.kindLabel) continue;
      for (const RowLine& row : s.rows)
        if (row.label == english[i].label || row.label == chinese[i].label)
          return trimmedSpaces(row.value) == english[i].value || trimmedSpaces(row.value) == chinese[i].value;
    }
    return true;
  }

  void enterSection(SectionLine& s) {
    const PatchSectionRule& rule = *s.key.rule;
    if (rule.inUse && !rule.inUse(m_image, s.key.record)) {
      // A kind row that names no kind is refused at its own cell; the
      // record is not made, so its other rows are not checked. An empty
      // one is refused as a missing one is, by the record's making.
      for (RowLine& row : s.rows) {
        if (!rule.kindRow || (row.label != rule.kindRow->en && row.label != rule.kindRow->zh)) continue;
        row.englishLabel = rule.kindRow->en;
        if (namesAKind(rule, row) || trimmedSpaces(row.value).empty()) break;
        for (const PatchRow& patchRow : rule.rows)
          if (row.englishLabel == patchRow.label) row.row = &patchRow;
        row.resolved = true;
        row.last = refused(listOffersReason(rule.kinds));
        for (RowLine& other : s.rows) other.skipped = other.skipped || &other != &row;
        return;
      }
      SectionRows rows;
      for (const RowLine& row : s.rows) rows.emplace_back(row.label, trimmedSpaces(row.value));
      s.createError = rule.create(m_image, s.key.record, rows);
      if (!s.createError.empty()) return;
      // The references the new record can take are given back; the others
      // are named with the patch's other changes.
      if (rule.table && m_remade.count({&rule, s.key.record}) != 0)
        giveBackReferences(m_image, m_beforeRemaking, referredTable(*rule.table), s.key.record);
    }
    if (rule.arrange) {
      NumberedRows numbered;
      for (const RowLine& row : s.rows)
        if (isNumberedRow(rule, row.label)) numbered.emplace_back(std::stoi(row.label), row.value);
      rule.arrange(m_image, numbered);
    }
    for (RowLine& row : s.rows) {
      if (!row.resolved) resolve(s, row);
      if (row.skipped || (row.row == nullptr && row.number == 0)) continue;
      enterRow(s, row);
    }
  }

  // Finds the rule of a row: by its label in `show` of the section (either
  // language), by the section's own labels while `show` leaves it out, or
  // as a numbered row. A row met before in the section is a repeat: equal,
  // it is passed over; different, it is refused with both lines. The
  // repeats of the row's very label go the same way.
  void resolve(SectionLine& s, RowLine& row) {
    row.resolved = true;
    const RowLine* first = resolveRow(s, row);
    for (const RowLine::Repeat& repeat : row.repeats) {
      const std::string place = linePlace(repeat.line, language());
      const std::string subject = rowText(row.label, repeat.value);
      if (row.row == nullptr && row.number == 0) error(repeat.line, place, subject, noSuchRow(s), row.record, row.cell);
      else if (first != nullptr && !sameText(row, first->value, givenValue(row, repeat.value)))
        error(repeat.line, place, subject, givenBy(*first), row.record, row.cell);
    }
  }

  static BiString noSuchRow(const SectionLine& s) { return noSuchRow(s.title); }
  static BiString givenBy(const RowLine& earlier) {
    return {earlier.place + " gives " + rowText(earlier), earlier.place + "给出的是 " + rowText(earlier)};
  }

  // The first row of the section that the row repeats (the row itself when
  // it is the first); null for a row that cannot be entered or that the
  // transfer keeps.
  const RowLine* resolveRow(SectionLine& s, RowLine& row) {
    const PatchSectionRule& rule = *s.key.rule;
    if (isNumberedRow(rule, row.label)) {
      row.number = std::stoi(row.label);
    } else {
      if (const ShownSection* shown = m_shown.section(rule, s.key.record)) {
        for (int language : {s.key.language, 1 - s.key.language}) {
          const auto& rows = shown->in[language].rows;
          for (std::size_t i = 0; i < rows.size() && row.englishLabel.empty(); ++i)
            if (rows[i].label == row.label) row.englishLabel = shown->in[0].rows[i].label;
        }
      } else if (rule.absentLabel) {
        for (const PatchRow& r : rule.rows)
          for (int language : {0, 1})
            if (rule.absentLabel(r.label, language) == row.label) row.englishLabel = r.label;
      }
      for (const PatchRow& r : rule.rows)
        if (row.englishLabel == r.label) row.row = &r;
      if (row.row == nullptr) {
        error(row, noSuchRow(s));
        return nullptr;
      }
    }
    row.value = givenValue(row, std::move(row.value));
    if (m_options.replace && row.row != nullptr && isIdentityRow(rule, row.englishLabel) &&
        !(row.line == 0 && m_options.radioId)) {
      row.skipped = true;   // this codeplug's radio keeps its identity
      return nullptr;
    }
    const std::string key = row.number > 0 ? "#" + row.label : row.englishLabel;
    const auto [first, isNew] = m_seen.emplace(std::make_pair(&s, key), &row);
    if (isNew) return &row;
    row.skipped = true;
    if (!sameText(row, first->second->value, row.value)) error(row, givenBy(*first->second));
    return first->second;
  }

  // A value without the spaces around it (a spreadsheet pads its cells),
  // but for a text message and the row naming one, which hold any text.
  static std::string givenValue(const RowLine& row, std::string value) {
    const bool verbatim = row.number > 0 || (row.row != nullptr && row.row->form == ValueForm::Verbatim);
    return verbatim ? value : trimmedSpaces(std::move(value));
  }

  static bool sameText(const RowLine& row, const std::string& a, const std::string& b) {
    return row.row != nullptr ? sameValueInForm(row.row->form, a, b) : a == b;
  }

  // Whether the row's value reads as the field shows it, in either language,
  // in the field's own format ("404.5" as "404.500000").
  static bool readsAs(const RowLine& row, const Shown& shown) {
    return sameText(row, row.value, shown.en) || sameText(row, row.value, shown.zh);
  }

  // The row as the image shows it now; an absent section shows its rows
  // empty (a list without members).
  std::optional<Shown> shownValue(const SectionLine& s, const RowLine& row) {
    const ShownSection* shown = m_shown.section(*s.key.rule, s.key.record);
    if (shown == nullptr) return Shown{};
    const auto& english = shown->in[0].rows;
    const std::string& label = row.number > 0 ? row.label : row.englishLabel;
    for (std::size_t i = 0; i < english.size(); ++i)
      if (english[i].label == label) return Shown{english[i].value, shown->in[1].rows[i].value};
    return std::nullopt;
  }

  // False when the row is its record's kind row and names no kind at all.
  static bool namesAKind(const PatchSectionRule& rule, const RowLine& row) {
    if (rule.kinds.empty() || row.number > 0 || row.englishLabel != rule.kindLabel) return true;
    const std::string value = trimmedSpaces(row.value);
    for (const BiText& kind : rule.kinds)
      if (value == kind.en || value == kind.zh) return true;
    return false;
  }

  void enterRow(SectionLine& s, RowLine& row) {
    const auto shown = shownValue(s, row);
    if (shown && readsAs(row, *shown)) return;
    row.leftAlone = nullptr;
    const RowEnter enter = row.number > 0 ? s.key.rule->numbered : row.row->enter;
    const FieldDeclaration* field = row.number > 0 ? nullptr : row.row->field;
    if (enter == nullptr && (field == nullptr || !field->editable)) {
      if (!namesAKind(*s.key.rule, row)) row.last = refused(listOffersReason(s.key.rule->kinds));
      else row.leftAlone = &kNoPageEdits;
      return;
    }
    // "N/A" marks a field the record's kind or squelch type does not have:
    // no page shows it, so it is left as it is.
    if (row.value == kNotApplicable || (shown && shown->en == kNotApplicable)) {
      row.leftAlone = &kDoesNotApply;
      return;
    }
    if (row.row != nullptr) {
      if (auto comma = decimalCommaRefusal(row.row->form, row.value)) {
        row.last = refused(std::move(*comma));
        return;
      }
    }
    if (s.key.rule->open) s.key.rule->open(m_image, s.key.record);
    const int record = row.number > 0 ? row.number : s.key.record;
    row.last = field ? enterField(*field, m_image, record, row.value) : enter(m_image, record, row.value);
    if (row.last.kind == RowEntry::NotEditable) row.leftAlone = &kNoPageEdits;
  }

  // After the last pass: every row must read back as it was given. A row
  // that does not was refused by its field, left alone (a warning), or
  // changed by its field's rule or a later row.
  void checkSection(const SectionLine& s) {
    if (!s.createError.empty()) {
      error(s.line, s.place, sectionText(s.title), s.createError, s.record);
      return;
    }
    for (const RowLine& row : s.rows) {
      if (row.skipped || (row.row == nullptr && row.number == 0)) continue;
      const std::optional<Shown> shown = shownValue(s, row);
      const Shown now = shown.value_or(Shown{});
      if (shown && readsAs(row, now)) continue;
      const std::string nowText = quoted(escapeTextValue(s.key.language == 1 ? now.zh : now.en));
      if (row.last.kind == RowEntry::Refused) {
        error(row, row.last.reason);
      } else if (row.leftAlone != nullptr) {
        const BiString reason = BiString(*row.leftAlone) + BiString{"; it stays " + nowText, "；保持为 " + nowText};
        const std::string& text = reason.in(language());
        m_result.warnings.push_back(messageLine({row.place, rowText(row), text}, language()));
        m_result.warningNotes.push_back({text, row.record, row.cell});
      } else {
        error(row, {"the field holds it as " + nowText, "该字段保存为 " + nowText});
      }
    }
  }

  ImageBytes& m_image;
  const ImageBytes m_before;   // the image as the patch found it
  ShownText m_shown;
  PatchResult& m_result;
  const PatchOptions& m_options;
  std::multimap<int, std::pair<std::string, PatchNote>> m_errors;   // the first m_kept by order
  std::size_t m_kept;
  std::size_t m_more = 0;
  std::map<std::pair<const SectionLine*, std::string>, const RowLine*> m_seen;
  std::set<std::pair<const PatchSectionRule*, int>> m_remade;   // records freed to be made with another kind
  ImageBytes m_beforeRemaking{};
  ChangeScope m_scope;   // what the patch points at: its rows, the records it deletes or makes anew
  std::map<std::pair<const PatchSectionRule*, int>, std::optional<std::set<std::string, std::less<>>>> m_labels;
};

// Hands each line of the patch to `onLine` (its number, 1-based, and its
// text): a UTF-8 byte order mark is passed over, and a line ends with "\n",
// "\r\n" or a lone "\r".
template <class OnLine>
void forEachPatchLine(const std::string& text, OnLine onLine) {
  std::size_t from = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  for (int line = 1; from < text.size(); ++line) {
    const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
    onLine(line, std::string_view(text).substr(from, end - from));
    from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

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

PatchResult applyCodeplugPatch(ImageBytes& image, const std::string& text, const PatchOptions& options) {
  PatchResult result;
  // `show` writes every byte outside UTF-8 as "\xNN": a raw one means a
  // text saved in another encoding, whose rows would all read wrong.
  if (const auto refusal = notUtf8Refusal(text)) {
    result.errors.push_back(refusal->in(options.language));
    result.errorNotes.push_back(PatchNote{refusal->in(options.language), -1, -1});
    return result;
  }
  PatchRun run(image, result, options, kListedMessages);
  std::vector<SectionLine> sections;
  // A section given again continues the first one.
  std::map<std::pair<const PatchSectionRule*, int>, std::size_t> sectionAt;
  constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
  std::size_t current = kNoSection;   // the section the rows go to
  bool inUnknownSection = false;
  forEachPatchLine(text, [&](int line, std::string_view lineText) {
    if (lineText.empty() || lineText[0] == '#') return;
    const std::string content(lineText);
    const std::string place = linePlace(line, options.language);
    const auto lineError = [&](const BiText& reason) { run.error(line, place, echoed(content), reason); };

    if (content.front() == '[') {
      current = kNoSection;
      inUnknownSection = true;
      if (content.back() != ']') return lineError(kSectionLineEnd);
      const std::string title = content.substr(1, content.size() - 2);
      const auto found = sectionTitles().find(title);
      if (found == sectionTitles().end()) return lineError(kNoSuchSection);
      inUnknownSection = false;
      const auto key = std::make_pair(found->second.rule, found->second.record);
      const auto [at, isNew] = sectionAt.emplace(key, sections.size());
      if (isNew) sections.push_back({line, place, title, found->second, {}, {}, -1, {}});
      current = at->second;
      return;
    }

    std::string_view label;
    std::string raw;
    const std::size_t at = content.find(" = ");
    if (at != std::string::npos) {
      label = lineText.substr(0, at);
      raw = content.substr(at + 3);
    } else if (content.size() >= 2 && content.compare(content.size() - 2, 2, " =") == 0) {
      label = lineText.substr(0, content.size() - 2);   // an empty value whose trailing blank was lost
    } else {
      return lineError(kNotARow);
    }
    std::string value;
    if (!unescapeTextValue(raw, value)) return lineError(kBadEscape);
    if (inUnknownSection) return;
    if (current == kNoSection) return lineError(kRowBeforeSection);
    SectionLine& section = sections[current];
    if (!run.mayBeRow(section.key, label))
      return run.error(line, place, rowText(std::string(label), value), PatchRun::noSuchRow(section.title));
    const auto [first, isNew] = section.rowOfLabel.emplace(label, section.rows.size());
    if (!isNew) {
      section.rows[first->second].repeats.push_back({line, std::move(value)});
      return;
    }
    RowLine row;
    row.line = line;
    row.place = place;
    row.label = std::string(label);
    row.value = std::move(value);
    section.rows.push_back(std::move(row));
  });
  if (options.radioId) {
    // The Radio ID of the option goes in last, after any row of the patch.
    const auto found = sectionTitles().find(RadioSectionTitles::kDigitalSettings.en);
    const auto key = std::make_pair(found->second.rule, 0);
    const auto [at, isNew] = sectionAt.emplace(key, sections.size());
    if (isNew) sections.push_back({0, kRadioIdPlace, found->first, found->second, {}, {}, -1, {}});
    SectionLine& digital = sections[at->second];
    digital.rows.erase(std::remove_if(digital.rows.begin(), digital.rows.end(),
                                      [](const RowLine& r) { return r.label == kRadioIdRowLabel.en || r.label == kRadioIdRowLabel.zh; }),
                       digital.rows.end());
    RowLine row;
    row.place = kRadioIdPlace;
    row.label = kRadioIdRowLabel.en;
    row.value = *options.radioId;
    digital.rows.push_back(std::move(row));
  }
  run.run(sections);
  return result;
}

PatchResult applyPatchRecords(ImageBytes& image, const std::vector<PatchRecord>& records, const PatchOptions& options) {
  PatchResult result;
  PatchRun run(image, result, options, std::numeric_limits<std::size_t>::max());
  std::vector<SectionLine> sections;
  std::map<std::pair<const PatchSectionRule*, int>, std::size_t> sectionAt;
  int order = 0;   // messages in the order of the records and their cells
  for (std::size_t r = 0; r < records.size(); ++r) {
    const PatchRecord& record = records[r];
    const int recordAt = static_cast<int>(r);
    const auto found = sectionTitles().find(record.title);
    if (found == sectionTitles().end()) {
      run.error(++order, record.place, sectionText(record.title), kNoSuchSection, recordAt);
      continue;
    }
    // A record given again continues the first one, as a section does.
    const auto [at, isNew] = sectionAt.emplace(std::make_pair(found->second.rule, found->second.record), sections.size());
    if (isNew) sections.push_back({++order, record.place, record.title, found->second, {}, {}, recordAt, {}});
    for (std::size_t c = 0; c < record.cells.size(); ++c) {
      const PatchCell& cell = record.cells[c];
      RowLine row;
      row.line = ++order;
      row.record = recordAt;
      row.cell = static_cast<int>(c);
      row.place = cell.place;
      row.label = cell.label;
      row.value = cell.value;
      sections[at->second].rows.push_back(std::move(row));
    }
  }
  run.run(sections);
  return result;
}
