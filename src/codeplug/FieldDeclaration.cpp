/*
 * Reads, shows and enters field values from their declarations. Each public function uses the
 * field's own function pointer when it is set, and otherwise falls back to the place-based
 * default, which works on the bits at the field's offset in the record the layout locates. A
 * FieldTable points each field's layout at the table's own member, and the table cannot be copied
 * or moved. Entering always goes through `enterField`, which refuses non-editable fields and
 * decimal commas before the field's rule runs, and runs the side rule only on success.
 */
#include "FieldDeclaration.h"

#include <stdexcept>

#include "BitField.h"
#include "GeneralSettings.h"
#include "PatchRules.h"

const char* const kNotApplicable = "N/A";
const BiText kRxGroupTitle{"RX", "接收"};
const BiText kTxGroupTitle{"TX", "发射"};

namespace {
// Every record number maps to the image's first byte, so a settings page's offsets are absolute.
std::size_t wholeImageStart(int) { return 0; }
}  // namespace

const RecordLayout kWholeImageLayout{wholeImageStart};

int itemIndex(const BiText* items, int count, const std::string& value) {
  // A null item array matches nothing; the value must equal an item's English or Chinese text
  // exactly, and the first match wins.
  for (int i = 0; items != nullptr && i < count; ++i)
    if (value == items[i].en || value == items[i].zh) return i;
  return -1;
}

namespace {
std::vector<BiText> itemList(const BiText* items, int count) { return std::vector<BiText>(items, items + count); }

int placeValue(const FieldDeclaration& field, const ImageBytes& image, int record) {
  const unsigned stored = readPlace(field, image, record);
  switch (field.kind) {
    case FieldKind::Check: return stored != 0 ? 1 : 0;
    // A stored code at or past itemCount reads as -1 (code 5 in a three-item list), which
    // `placeText` then shows as an empty text.
    case FieldKind::Choice: return static_cast<int>(stored) < field.itemCount ? static_cast<int>(stored) : -1;
    default: return static_cast<int>(stored);
  }
}

std::string placeText(const FieldDeclaration& field, const ImageBytes& image, int record, int language) {
  // This goes through `fieldValue`, so a field with its own value function but no text function is
  // shown by that value.
  const int value = fieldValue(field, image, record);
  if (field.kind == FieldKind::Check) return checkText(value != 0, language);
  if (field.kind == FieldKind::Choice && value >= 0 && value < field.itemCount) return field.items[value].in(language);
  return {};
}

RowEntry enterPlace(const FieldDeclaration& field, ImageBytes& image, int record, const std::string& value) {
  if (field.kind == FieldKind::Check) {
    bool on = false;
    if (!parseCheckText(value, on)) return refused(checkValueReason());
    writePlace(field, image, record, on ? 1 : 0);
    return entered();
  }
  // The `show` items are tried in either language, then the page's wording; the index found
  // becomes the stored code.
  int index = itemIndex(field.items, field.itemCount, value);
  if (index < 0) index = itemIndex(field.pageItems, field.itemCount, value);
  // The refusal names the `show` items, not the page's, and nothing is written.
  if (index < 0) return refused(listOffersReason(itemList(field.items, field.itemCount)));
  writePlace(field, image, record, static_cast<unsigned>(index));
  return entered();
}
}  // namespace

std::uint8_t* FieldDeclaration::bytes(ImageBytes& image, int record) const {
  return &image[layout->start(record)];
}

const std::uint8_t* FieldDeclaration::bytes(const ImageBytes& image, int record) const {
  return &image[layout->start(record)];
}

FieldTable::FieldTable(RecordLayout recordLayout, std::vector<FieldDeclaration> declared)
    : layout(recordLayout), fields(std::move(declared)) {
  for (FieldDeclaration& field : fields) {
    field.layout = &layout;
    // Labels are pushed in field order, so labels[l][i] belongs to fields[i]; `field()` and
    // `fieldRows` rely on that.
    for (int language : {0, 1}) labels[language].push_back(fieldLabel(field, language));
  }
}

const FieldDeclaration& FieldTable::field(const std::string& englishLabel) const {
  // Only the English labels, group prefix included, are searched; an unknown label throws
  // logic_error.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (labels[0][i] == englishLabel) return fields[i];
  throw std::logic_error("no field " + englishLabel);
}

std::string fieldGroupPrefix(FieldGroup group, int language) {
  if (group == FieldGroup::None) return {};
  return std::string((group == FieldGroup::Rx ? kRxGroupTitle : kTxGroupTitle).in(language)) + " / ";
}

std::string fieldLabel(const FieldDeclaration& field, int language) {
  return fieldGroupPrefix(field.group, language) + field.label.in(language);
}

const BiText& fieldPageLabel(const FieldDeclaration& field) { return field.pageLabel ? *field.pageLabel : field.label; }

unsigned readPlace(const FieldDeclaration& field, const ImageBytes& image, int record) {
  const std::uint8_t byte = field.bytes(image, record)[field.place.offset];
  // For example, mask 0x30 gives shift 4, so byte 0x25 reads (0x25 & 0x30) >> 4 = 2.
  const unsigned shift = lowestBit(field.place.mask);
  switch (field.place.coding) {
    case FieldCoding::Bits: return (byte & field.place.mask) >> shift;
    case FieldCoding::TripleBit: {
      const unsigned bits = (byte >> shift) & 0x07u;
      // Two or three set bits read as on: 011 is on, 100 is off.
      return bits == 0x03 || bits == 0x05 || bits == 0x06 || bits == 0x07 ? 1 : 0;
    }
    case FieldCoding::Byte: return byte;
    case FieldCoding::Custom: break;
  }
  return 0;
}

void writePlace(const FieldDeclaration& field, ImageBytes& image, int record, unsigned value) {
  std::uint8_t& byte = field.bytes(image, record)[field.place.offset];
  const unsigned shift = lowestBit(field.place.mask);
  switch (field.place.coding) {
    case FieldCoding::Bits:
      // Only the mask's bits change, and a value too wide is cut: 5 into mask 0x30 gives (0x50 &
      // 0x30) = 0x10, so the field holds 1.
      byte = static_cast<std::uint8_t>((byte & ~field.place.mask) | ((value << shift) & field.place.mask));
      break;
    case FieldCoding::TripleBit: {
      const unsigned bits = 0x07u << shift;
      // All three bits are written at once: 111 for any non-zero value, 000 for zero.
      byte = static_cast<std::uint8_t>(value != 0 ? (byte | bits) : (byte & ~bits));
      break;
    }
    case FieldCoding::Byte: byte = static_cast<std::uint8_t>(value); break;
    case FieldCoding::Custom: break;
  }
}

bool fieldApplies(const FieldDeclaration& field, const ImageBytes& image, int record) {
  return field.applies == nullptr || field.applies(image, record);
}

int fieldValue(const FieldDeclaration& field, const ImageBytes& image, int record) {
  return field.value ? field.value(field, image, record) : placeValue(field, image, record);
}

std::string fieldText(const FieldDeclaration& field, const ImageBytes& image, int record, int language) {
  if (!fieldApplies(field, image, record)) return kNotApplicable;
  return field.text ? field.text(field, image, record, language) : placeText(field, image, record, language);
}

FieldItems fieldItems(const FieldDeclaration& field, const ImageBytes& image, int language) {
  if (field.offered) return field.offered(image, language);
  if (field.kind == FieldKind::Check) return {checkText(true, language), checkText(false, language)};
  FieldItems items;
  for (int i = 0; i < field.itemCount; ++i) items.emplace_back(field.items[i].in(language));
  return items;
}

FieldItems fieldPageItems(const FieldDeclaration& field, const ImageBytes& image, int language) {
  if (field.pageItems == nullptr) return fieldItems(field, image, language);
  FieldItems items;
  for (int i = 0; i < field.itemCount; ++i) items.emplace_back(field.pageItems[i].in(language));
  return items;
}

RowEntry enterField(const FieldDeclaration& field, ImageBytes& image, int record, const std::string& value) {
  if (!field.editable) return notEditable();
  // The comma test comes before the field's rule, so no field rule ever sees "404,5".
  if (auto comma = decimalCommaRefusal(field.form, value)) return refused(std::move(*comma));
  RowEntry entry = field.enter ? field.enter(field, image, record, value) : enterPlace(field, image, record, value);
  // The side rule runs only after Entered; a refusal or NotEditable skips it.
  if (entry.kind == RowEntry::Entered && field.after) field.after(image, record);
  return entry;
}

RowEntry chooseField(const FieldDeclaration& field, ImageBytes& image, int record, int index, int language) {
  const FieldItems items = fieldPageItems(field, image, language);
  // A check box ignores the list: any non-zero index means on, entered through its text.
  if (field.kind == FieldKind::Check) return enterField(field, image, record, checkText(index != 0, language));
  // An index outside the page's list is refused with an empty offer list.
  if (index < 0 || index >= static_cast<int>(items.size())) return refused(listOffersReason({}));
  return enterField(field, image, record, items[static_cast<std::size_t>(index)]);
}

std::vector<TextRow> fieldRows(const FieldTable& table, const ImageBytes& image, int record, int language) {
  std::vector<TextRow> rows;
  rows.reserve(table.fields.size());
  // Any language other than 1 takes the English labels.
  const std::vector<std::string>& labels = table.labels[language == 1 ? 1 : 0];
  for (std::size_t i = 0; i < table.fields.size(); ++i)
    rows.push_back({labels[i], fieldText(table.fields[i], image, record, language), table.fields[i].inReport});
  return rows;
}
