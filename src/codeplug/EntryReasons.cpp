/*
 * Builds the one-line reasons shown when a typed value is refused, each as a label or the typed
 * text, the language's part separator, then the rule. `frequencyRefusal` first checks for a
 * decimal comma, then lets stored entries pass, gives the band message for out-of-range entries,
 * and otherwise explains the grid with the nearest stored frequencies. `frequencyNotHeldReason`
 * covers stored entries whose held value differs from what was typed.
 */
#include "EntryReasons.h"

#include "ChannelTexts.h"
#include "MessagePlaces.h"
#include "PatchRules.h"

namespace {
// Language 1 picks the Chinese text; any other value falls back to English.
std::string pick(int language, const char* en, const char* zh) { return language == 1 ? zh : en; }
}  // namespace

std::string rangePhrase(const NumericRange& range, int language) {
  std::string text = std::to_string(range.min) + pick(language, " to ", " 到 ") + std::to_string(range.max);
  // A step of 1 or less is left out, so a plain range reads "10 to 600"; a step of 10 adds "in
  // steps of 10".
  if (range.step > 1) text += pick(language, " in steps of ", "，步长 ") + std::to_string(range.step);
  if (range.noLimit) text += pick(language, ", or ", "，或 ") + kNoLimitText;
  return text;
}

std::string entryReason(const BiText& label, const std::string& rule, int language) {
  return std::string(label.in(language)) + messagePartEnd(language) + rule;
}

std::string typedTextReason(const std::string& typed, const std::string& rule, int language) {
  return typed + messagePartEnd(language) + rule;
}

std::string numericEntryReason(const BiText& label, const NumericRange& range, int language) {
  return entryReason(label, rangePhrase(range, language), language);
}

std::string nearestFrequenciesText(MilliHz frequency, Direction dir, Model model, int language) {
  const NearestFrequencies nearest = nearestStoredFrequencies(frequency, dir, model);
  std::string text;
  // An absent neighbour is skipped; with both present they are joined by " or ", and with neither
  // the text is empty.
  for (const auto& value : {nearest.below, nearest.above}) {
    if (!value) continue;
    if (!text.empty()) text += pick(language, " or ", " 或 ");
    text += formatFrequency(*value);
  }
  return text;
}

namespace {
// Why a frequency box refuses an entry that is neither stored nor out of
// the band: off the grids of the divider form, or empty.
std::string frequencyRule(const FrequencyEntry& entry, Direction dir, Model model, int upperEdgeMHz, int language) {
  if (entry.status == FrequencyEntryStatus::OffGrid)
    return pick(language, "not on the 5 kHz or 6.25 kHz grid; nearest ", "不在 5 kHz 或 6.25 kHz 步进上；最接近的是 ") +
           nearestFrequenciesText(entry.value, dir, model, language);
  // Any status other than OffGrid gets the band as its rule, e.g. "403 to 470" for an upper edge
  // of 470.
  return entryReason(ChannelLabels::kFrequency, "403" + pick(language, " to ", " 到 ") + std::to_string(upperEdgeMHz),
                     language);
}
}  // namespace

std::string frequencyEntryReason(const BiText& label, const std::string& typed, const FrequencyEntry& entry,
                                 Direction dir, Model model, int upperEdgeMHz, int language) {
  // Only the off-grid reason starts with the typed text; the other cases start with the field's
  // label.
  if (entry.status == FrequencyEntryStatus::OffGrid)
    return typedTextReason(typed, frequencyRule(entry, dir, model, upperEdgeMHz, language), language);
  return entryReason(label, "403" + pick(language, " to ", " 到 ") + std::to_string(upperEdgeMHz), language);
}

std::optional<FrequencyRefusal> frequencyRefusal(const std::string& typed, const FrequencyEntry& entry, Direction dir,
                                                 Model model, int upperEdgeMHz, int language) {
  const std::string trimmed = trimmedSpaces(typed);
  // The radio software reads "404,5" as 404: a comma is refused, never
  // taken as the end of the number.
  if (const auto withPoint = decimalPointForComma(trimmed)) {
    const std::string rule = decimalCommaReason(*withPoint, language);
    return FrequencyRefusal{typedTextReason(trimmed, rule, language), rule};
  }
  // This comes after the comma test, so "404,5" is refused even when the entry's reader stored it
  // as 404.
  if (entry.status == FrequencyEntryStatus::Stored) return std::nullopt;
  if (entry.status == FrequencyEntryStatus::OutOfRange) {
    // Out of band, the text and the rule are the same message, with no typed text in front.
    const std::string message = frequencyRangeMessage(upperEdgeMHz, language);
    return FrequencyRefusal{message, message};
  }
  // For the remaining statuses, `text` starts with the label or typed text, while `rule` is the
  // bare rule for a message that already names the value.
  return FrequencyRefusal{
      frequencyEntryReason(ChannelLabels::kFrequency, trimmed, entry, dir, model, upperEdgeMHz, language),
      frequencyRule(entry, dir, model, upperEdgeMHz, language)};
}

std::string frequencyNotHeldReason(MilliHz typed, Direction dir, Model model, int language) {
  const std::string nearest = nearestFrequenciesText(typed, dir, model, language);
  const std::string text = pick(language, "the radio cannot hold this frequency exactly", "电台无法精确保存这个频率");
  return nearest.empty() ? text : text + pick(language, "; the nearest it holds: ", "；最接近的可保存频率：") + nearest;
}

std::optional<std::string> frequencyNotHeldReason(const std::string& typed, const FrequencyEntry& entry, Direction dir,
                                                  Model model, int language) {
  // A text that is no plain decimal number ("404..5") is its reader's to refuse.
  const std::string number = trimmedSpaces(typed);
  // Only stored entries written as plain decimals are checked; the held value is decoded from the
  // stored bytes and step code.
  if (entry.status != FrequencyEntryStatus::Stored || !isDecimalText(number)) return std::nullopt;
  const auto held = decodeFrequency(entry.encoded.bytes, entry.encoded.stepCode, dir, model);
  // The entry reads back as typed when the held value formats as the same decimal, or when the
  // exact value of the text equals it.
  if (held && (sameDecimal(formatFrequency(*held), number) || exactFrequencyOfText(number) == *held)) return std::nullopt;
  // Digits past the ninth decimal put the value above the millihertz read.
  return frequencyNotHeldReason(entry.value + (parseFrequencyText(number).beyondMilliHz ? 1 : 0), dir, model, language);
}

std::optional<std::string> decimalPointForComma(const std::string& typed) {
  const std::size_t comma = typed.find(',');
  // Exactly one comma is allowed, so "1,234,5" gives none. With the comma turned into a point the
  // text must also be a plain decimal: "404,5" gives "404.5", while "abc,d" gives none.
  if (comma == std::string::npos || typed.find(',', comma + 1) != std::string::npos) return std::nullopt;
  std::string withPoint = typed;
  withPoint[comma] = '.';
  if (!isDecimalText(withPoint)) return std::nullopt;
  return withPoint;
}

std::string decimalCommaReason(const std::string& withPoint, int language) {
  return pick(language, "use a point as the decimal mark: ", "请用点 (.) 作小数点：") + withPoint;
}

std::string callIdEntryReason(const BiText& label, bool individual, int language) {
  std::string rule = pick(language, "1 to 9999999, not 1000000, 2000000 ... 9000000",
                          "1 到 9999999，不能是 1000000、2000000 ... 9000000");
  // Individual calls add that * is refused; group calls add that it may only follow the first
  // three digits.
  rule += individual ? pick(language, "; no * in an individual call", "；单呼不能用 *")
                     : pick(language, "; * only after the first three digits", "；* 只能在前三位数字之后");
  return entryReason(label, rule, language);
}

std::string radioIdEntryReason(const BiText& label, int language) {
  return entryReason(label, pick(language, "1 to 9999999", "1 到 9999999"), language);
}

std::string userToneEntryReason(const BiText& label, int language) {
  return entryReason(label, pick(language, "67.0 to 255.0", "67.0 到 255.0"), language);
}

std::string channelCodeEntryReason(const BiText& label, int language) {
  return entryReason(label, pick(language, "0 to 63, or Auto", "0 到 63，或 自动"), language);
}
