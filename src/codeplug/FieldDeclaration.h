// One declaration for each field of a record kind or settings page: where it
// lives (offset, bits, coding), its label in both languages as `show` prints
// it and as the page shows it, its group (RX/TX), its values (items, offered
// lists, range, keys, length), whether it applies to a record ("N/A" where
// not), how it is read (the shown text, the page's index or value) and the
// one rule that enters a value, with the side rule that follows it.
//
// A record kind or page declares a FieldTable of these; `show` rows, `apply`
// rows, the overview table's columns and the pages' controls are derived
// from it, so a value is judged by the same rule wherever it is entered and
// no field's bits are written anywhere else.
//
// Most fields need only their place and values: a check box's bits, a list
// whose index is the stored code. A field with a coding of its own (a
// frequency, a squelch code, a reference to another table) gives its
// functions in `text`, `value` and `enter`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"
#include "CodeplugText.h"
#include "NumericRange.h"

// The outcome of entering one value.
struct RowEntry {
  enum Kind { Entered, Refused, NotEditable } kind = Entered;
  BiString reason;   // for Refused: why, in both languages
};
inline RowEntry entered() { return {}; }
inline RowEntry refused(BiString reason) { return {RowEntry::Refused, std::move(reason)}; }
inline RowEntry notEditable() { return {RowEntry::NotEditable, {}}; }

// How a field formats what it takes, so that a value counts as reading back
// the same: a number in its own format ("404.5" as "404.500000", "060" as
// "60"), members in the order the list shows them ("CH6 CH4" as "CH4 CH6").
// Other values read back only as typed.
// NumberOrNoLimit: a number of a field that has a no-limit value, which
// reads as the infinity sign or as 0 (a plain Number's 0 is the number).
// Verbatim: a text that may begin or end with spaces (a text message, or
// the row that names one); every other value is given without the spaces
// around it, as a spreadsheet pads its cells.
enum class ValueForm { Text, Number, NumberOrNoLimit, Frequency, CallMembers, ChannelMembers, Verbatim };

// The labelled group a field sits in on its page and in `show`
// ("RX / Frequency (MHz)").
enum class FieldGroup { None, Rx, Tx };

// How the value sits in its bytes.
enum class FieldCoding {
  Custom,     // the field's own functions read and write it
  Bits,       // (byte & mask) >> the mask's lowest bit
  TripleBit,  // on/off in three adjacent bits from the mask's lowest: read by
              // majority, written as 000 or 111
  Byte,       // the whole byte
};

struct FieldPlace {
  std::size_t offset = 0;   // from the record's first byte (a settings page: the image's)
  unsigned mask = 0xFF;     // Bits: the bits the value fills; TripleBit: the lowest bit's mask
  FieldCoding coding = FieldCoding::Custom;
};

// The places the declaration tables write, by coding.
namespace FieldPlaces {
constexpr FieldPlace bits(std::size_t offset, unsigned mask) { return {offset, mask, FieldCoding::Bits}; }
constexpr FieldPlace tripleBit(std::size_t offset, unsigned lowestBit) {
  return {offset, 1u << lowestBit, FieldCoding::TripleBit};
}
constexpr FieldPlace byteAt(std::size_t offset) { return {offset, 0xFF, FieldCoding::Byte}; }
constexpr FieldPlace customAt(std::size_t offset) { return {offset, 0xFF, FieldCoding::Custom}; }
}  // namespace FieldPlaces

// What a field takes and how its page and the table edit it.
enum class FieldKind {
  Kind,        // the record's kind: picked when the record is made, never edited
  Check,       // on/off: "Enabled"/"Disabled"
  Choice,      // one of its items
  Reference,   // "None" or one of the records another table offers
  Number,      // a number in a range
  Frequency,   // a frequency box
  Text,        // a typed text
};

// Where record `record` (1-based; 0 for a settings page) starts in the image.
struct RecordLayout {
  std::size_t (*start)(int record);
};
// A settings page's fields: record 0, offsets from the image's first byte.
extern const RecordLayout kWholeImageLayout;

using FieldItems = std::vector<std::string>;

struct FieldDeclaration {
  FieldGroup group = FieldGroup::None;
  BiText label{"", ""};                 // as `show` prints it, after the group
  const BiText* pageLabel = nullptr;    // as the page shows it, when that differs
  FieldPlace place;
  FieldKind kind = FieldKind::Text;
  ValueForm form = ValueForm::Text;

  // Values.
  const BiText* items = nullptr;        // Choice: the items by index, as `show` prints them
  int itemCount = 0;
  const BiText* pageItems = nullptr;    // the page's items, when they read otherwise
  // The items offered now in a language (a Reference's "None" and the
  // offered records; a Choice whose items are not BiTexts).
  FieldItems (*offered)(const ImageBytes& image, int language) = nullptr;
  const char* keys = nullptr;           // the characters a text box takes
  int maxLength = 0;                    // and how many
  const NumericRange* range = nullptr;  // Number: the range and step
  const BiText* cleared = nullptr;      // the value Delete puts in a table cell; nullptr: none

  // Where the field appears.
  bool hiddenInTable = false;           // the table leaves it out until the user shows it
  bool inTable = true;                  // a column of the record table, where the table has one
  bool inReport = true;                 // false: `show` and `apply` carry it, the printed report does not

  // Reading and entering. nullptr takes the place's coding.
  bool (*applies)(const ImageBytes& image, int record) = nullptr;   // nullptr: always; else "N/A"
  int (*value)(const FieldDeclaration& field, const ImageBytes& image, int record) = nullptr;
  std::string (*text)(const FieldDeclaration& field, const ImageBytes& image, int record, int language) = nullptr;
  RowEntry (*enter)(const FieldDeclaration& field, ImageBytes& image, int record, const std::string& value) = nullptr;
  bool editable = true;                 // false: no page edits it (a record's kind)
  // The rule that follows an entered value (the talkaround rule).
  void (*after)(ImageBytes& image, int record) = nullptr;

  const RecordLayout* layout = nullptr;   // set by the FieldTable

  // The bytes of the field's record.
  std::uint8_t* bytes(ImageBytes& image, int record) const;
  const std::uint8_t* bytes(const ImageBytes& image, int record) const;
};

// The fields of one record kind or settings page, in `show` order.
struct FieldTable {
  FieldTable(RecordLayout recordLayout, std::vector<FieldDeclaration> declared);
  FieldTable(const FieldTable&) = delete;
  FieldTable& operator=(const FieldTable&) = delete;

  RecordLayout layout;
  std::vector<FieldDeclaration> fields;
  // Each field's label as `show` prints it, by language then field.
  std::vector<std::string> labels[2];

  // The field `show` labels `englishLabel` ("RX / Frequency (MHz)"); it must exist.
  const FieldDeclaration& field(const std::string& englishLabel) const;
};

// The value of a field that does not apply to the record.
extern const char* const kNotApplicable;   // "N/A"

// The groups' titles: "RX", "TX".
extern const BiText kRxGroupTitle, kTxGroupTitle;
// "RX / " and "TX / " (either language), "" for no group.
std::string fieldGroupPrefix(FieldGroup group, int language);
// The label as `show` prints it: "RX / Frequency (MHz)".
std::string fieldLabel(const FieldDeclaration& field, int language);
// The label beside the page's control: "Channel Bandwidth (KHz)".
const BiText& fieldPageLabel(const FieldDeclaration& field);

// The place's value: Bits and Byte as stored, TripleBit 0 or 1.
unsigned readPlace(const FieldDeclaration& field, const ImageBytes& image, int record);
void writePlace(const FieldDeclaration& field, ImageBytes& image, int record, unsigned value);

bool fieldApplies(const FieldDeclaration& field, const ImageBytes& image, int record);
// The page's value: a check box 0/1, a list's index (-1: none of its items),
// a reference's record number (0: None).
int fieldValue(const FieldDeclaration& field, const ImageBytes& image, int record);
// The value as `show` prints it; "N/A" where the field does not apply.
std::string fieldText(const FieldDeclaration& field, const ImageBytes& image, int record, int language);
// The items a Choice or Reference offers now, as `show` writes them, and as
// the page's box lists them.
FieldItems fieldItems(const FieldDeclaration& field, const ImageBytes& image, int language);
FieldItems fieldPageItems(const FieldDeclaration& field, const ImageBytes& image, int language);

// The position of the item `value` names in either language among `count`
// items, or -1.
int itemIndex(const BiText* items, int count, const std::string& value);

// The one rule that judges a value, whoever enters it (a page's box, a
// table cell, an `apply` row, a CSV cell): a number with a decimal comma is
// refused naming the point, then the field's rule enters it or refuses it
// with the reason in both languages, then the side rule runs. Nothing is
// written when it is refused.
RowEntry enterField(const FieldDeclaration& field, ImageBytes& image, int record, const std::string& value);
// The page's pick by index: the item's text entered through the same rule.
RowEntry chooseField(const FieldDeclaration& field, ImageBytes& image, int record, int index, int language);

// The rows of `show` for one record, in the table's order.
std::vector<TextRow> fieldRows(const FieldTable& table, const ImageBytes& image, int record, int language);
