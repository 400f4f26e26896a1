// How each row of the codeplug as text is entered back into the image: per
// section, the rule that enters a row's value the way its editor page takes
// a typed or picked value. The patch reader (CodeplugPatch.h) finds the
// section and row of every line and calls these.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BiText.h"
#include "CodeplugText.h"
#include "NumericRange.h"
#include "CodeplugImage.h"
#include "FieldDeclaration.h"
#include "Records.h"

// Enters `value` into row `label` of record `record` (1-based; 0 for a
// section without records).
using RowEnter = RowEntry (*)(ImageBytes& image, int record, const std::string& value);

struct PatchRow {
  const char* label;   // the English label as `show` prints it
  RowEnter enter;      // nullptr: no page edits the row (unless `field` is given)
  ValueForm form = ValueForm::Text;
  // A declared field: the row is entered through enterField, and labelled
  // and formed as the field is.
  const FieldDeclaration* field = nullptr;
};

// The rows of every field of a table, each entered through its one rule.
std::vector<PatchRow> declaredRows(const FieldTable& table);

// Whether `given` reads as `shown` in the field's format.
bool sameValueInForm(ValueForm form, const std::string& given, const std::string& shown);

// A number given to a field of numbers (a frequency, a tone, a code, a
// time) with a comma as its decimal mark ("67,5"): "use a point as the
// decimal mark: 67.5", whatever else the field would say of it. None for
// any other value or field.
std::optional<BiString> decimalCommaRefusal(ValueForm form, const std::string& value);

// The rows of one section, as label and value.
using SectionRows = std::vector<std::pair<std::string, std::string>>;
using NumberedRows = std::vector<std::pair<int, std::string>>;

struct PatchSectionRule {
  // The section's title for a record (1..records) or, without records, 0.
  std::string (*title)(int record, int language);
  int records;   // 0: a section without records
  // Whether the record is in use; nullptr: always.
  bool (*inUse)(const ImageBytes& image, int record);
  // Creates a free record as the tree's Add does; the section's rows pick
  // its kind. Returns nothing (empty) or the reason it was refused.
  BiString (*create)(ImageBytes& image, int record, const SectionRows& rows);
  // The repairs the page makes when it opens, before a value is entered.
  void (*open)(ImageBytes& image, int record);
  std::vector<PatchRow> rows;
  // The label of a row in a language, for a section `show` leaves out
  // while the record is empty (a list without members); nullptr: none.
  std::string (*absentLabel)(const char* englishLabel, int language);
  // Rows labelled by a number ("1" .. "10" of the text messages) go here.
  RowEnter numbered;
  // Before the section's rows, given its numbered rows (number and value,
  // as given). The text messages drop those the section leaves out.
  void (*arrange)(ImageBytes& image, const NumberedRows& given);
  // For a table of records: frees a record as the tree's Delete does,
  // references to it cleared; nullptr for other sections.
  void (*remove)(ImageBytes& image, int record) = nullptr;
  // The row that names a record's kind, which no page changes ("Call
  // Type", "Channel Type"); nullptr: the records have one kind.
  const char* kindLabel = nullptr;
  // The section as `show` prints it, or none when `show` leaves it out.
  std::optional<TextSection> (*text)(const ImageBytes& image, int record, int language) = nullptr;
  // The record table the section's records belong to; none for settings.
  std::optional<RecordTable> table = std::nullopt;
  // The values the kind row may name (both languages); a value of none of
  // them is refused, another kind is left alone with a warning.
  std::vector<BiText> kinds = {};
  const BiText* kindRow = nullptr;   // the kind row's label in both languages
};


// The rules in `show` order.
void appendRadioSettingsRules(std::vector<PatchSectionRule>& rules);
void appendRecordListRules(std::vector<PatchSectionRule>& rules);   // contacts, RX group lists, scan lists
void appendChannelRules(std::vector<PatchSectionRule>& rules);
// Every section's rule: the radio settings, the record lists, the channels.
const std::vector<PatchSectionRule>& patchRules();

// Helpers shared by the rule files.
// "Enabled"/"Disabled" in either language.
bool parseCheckText(const std::string& value, bool& on);
// The position of `value` among `items` (either language), or -1.
int findItem(const std::vector<BiText>& items, const std::string& value);
// The whole text as a non-negative number of at most nine digits, or -1.
long long wholeNumber(const std::string& value);
// A typed number as the numeric boxes take it: digits (the box takes no
// other key), or the infinity sign or 0 where the field has no limit;
// nothing when the range refuses it.
std::optional<int> typedNumber(const NumericRange& range, const std::string& value);
// "the field takes 10 to 600 in steps of 10, or ∞"
BiString rangeText(const NumericRange& range);
// "the value is Enabled or Disabled": a check box's row refused.
BiString checkValueReason();
// "the list offers Low, High": a list's row given none of its items.
BiString listOffersReason(const std::vector<BiText>& items);
// Digits, optionally a point and more digits ("404.5", "60"): a number as
// a box that takes digits and one point holds it.
bool isDecimalText(const std::string& value);
// Two decimal texts of the same value ("404.5" and "404.500000").
bool sameDecimal(const std::string& a, const std::string& b);
// A decimal text as a number reads without its padding: "0404.50" -> "404.5",
// "060" -> "60", "0.0" -> "0" (a spreadsheet's re-save writes numbers so).
std::string canonicalDecimal(const std::string& value);
// The text without the spaces and tabs that begin and end it.
std::string trimmedSpaces(std::string text);
std::string quoted(const std::string& value);
