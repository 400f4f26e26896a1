/*
 * Declares the three fields of a call record once, as a FieldTable: the call type, the call ID and
 * the receive tone, in the order of the CallField values. The table is built on first use from
 * declaredFields. Its layout finds a record's bytes through callStart, which takes a 1-based
 * record number, while the CallId helpers take a 0-based index, so each reader and writer
 * subtracts one. The type is read-only and is shown from the kind bits. A typed ID passes through
 * the CallId rules before it is stored. The receive tone is a plain check bit.
 */
#include "CallFields.h"

#include "CallId.h"
#include "PatchRules.h"

namespace {
using F = FieldDeclaration;

const BiText kCallType{"Call Type", "呼叫类型"};
const BiText kCallIdLabel{"Call ID", "呼叫ID"};
const BiText kReceiveTone{"Call Receive Tone", "呼叫接收提示音"};
const BiText kReservedCallId{"1000000, 2000000 ... 9000000 are no call IDs", "1000000、2000000 ... 9000000 不是呼叫ID"};
const BiText kIndividualCallId{"an Individual Call ID is 1 to 7 digits, not 0", "单呼ID为 1 到 7 位数字，不能为 0"};
const BiText kGroupCallId{"a call ID is 1 to 7 digits, not 0, then optionally \"*\" from the fourth character",
                          "呼叫ID为 1 到 7 位数字，不能为 0，从第四个字符起可以接 \"*\""};
const char* const kCallIdKeys = "0123456789*";

// The names come in enum order (Group 0, Individual 1, All 2), so an item's position equals the
// type's value; the image is not read.
FieldItems callTypes(const ImageBytes&, int language) {
  FieldItems items;
  for (CallRecordType type : {CallRecordType::Group, CallRecordType::Individual, CallRecordType::All})
    items.emplace_back(callRecordTypeName(type, language));
  return items;
}

std::string typeText(const F&, const ImageBytes& image, int record, int language) {
  // `record` is 1-based here and CallId wants the 0-based index, so record 1 is index 0.
  return callRecordTypeName(callRecordTypeOf(image, record - 1), language);
}

std::string idText(const F&, const ImageBytes& image, int record, int) { return callIdText(image, record - 1); }

RowEntry enterCallId(const F&, ImageBytes& image, int record, const std::string& value) {
  const CallRecordType type = callRecordTypeOf(image, record - 1);
  // The All Call's ID and the ID of another kind as "*******": the call's
  // type, which no page changes, decides.
  if (type == CallRecordType::All || value == std::string(kCallIdDigits, '*')) return notEditable();
  const bool individual = type == CallRecordType::Individual;
  // Reserved IDs are tested before validity so that, for example, "3000000" gets the reserved-ID
  // reason rather than the generic one, although it is all digits.
  if (isReservedCallId(value)) return refused(kReservedCallId);
  // A text can pass isValidCallIdText yet fail here, because "0" or "000" are all digits but read
  // as 0, which storeCallIdText refuses.
  if (!isValidCallIdText(value, individual) || !storeCallIdText(image, record - 1, value))
    return refused(individual ? kIndividualCallId : kGroupCallId);
  return entered();
}

// Maps the 1-based record number to the offset of record number - 1.
std::size_t callStart(int record) { return callOffset(static_cast<std::size_t>(record - 1)); }

// callField indexes this vector by the CallField value, so these entries must stay in the enum's
// order: type, ID, tone.
std::vector<F> declaredFields() {
  return {
      {.label = kCallType, .place = FieldPlaces::bits(kCallKind, kCallKindMask), .kind = FieldKind::Kind,
       .offered = callTypes, .text = typeText, .editable = false},
      {.label = kCallIdLabel, .place = FieldPlaces::customAt(kCallId), .kind = FieldKind::Text, .keys = kCallIdKeys,
       .maxLength = kCallIdDigits, .text = idText, .enter = enterCallId},
      {.label = kReceiveTone, .place = FieldPlaces::bits(kCallKind, kCallReceiveToneBit), .kind = FieldKind::Check},
  };
}
}  // namespace

const FieldTable& callFields() {
  // Static local: built once, on the first call, and shared by every later caller.
  static const FieldTable table(RecordLayout{callStart}, declaredFields());
  return table;
}

const FieldDeclaration& callField(CallField field) { return callFields().fields[static_cast<std::size_t>(field)]; }
