#include "EntryReasons.h"

#include "ChannelTexts.h"

namespace {
std::string pick(int language, const char* en, const char* zh) { return language == 1 ? zh : en; }
}  // namespace

std::string rangePhrase(const NumericRange& range, int language) {
  std::string text = std::to_string(range.min) + pick(language, " to ", " 到 ") + std::to_string(range.max);
  if (range.step > 1) text += pick(language, " in steps of ", "，步长 ") + std::to_string(range.step);
  if (range.noLimit) text += pick(language, ", or ", "，或 ") + kNoLimitText;
  return text;
}

std::string entryReason(const BiText& label, const std::string& rule, int language) {
  return label.in(language) + pick(language, ": ", "：") + rule;
}

std::string numericEntryReason(const BiText& label, const NumericRange& range, int language) {
  return entryReason(label, rangePhrase(range, language), language);
}

std::string nearestFrequenciesText(MilliHz frequency, Direction dir, Model model, int language) {
  const NearestFrequencies nearest = nearestStoredFrequencies(frequency, dir, model);
  std::string text;
  for (const auto& value : {nearest.below, nearest.above}) {
    if (!value) continue;
    if (!text.empty()) text += pick(language, " or ", " 或 ");
    text += formatFrequency(*value);
  }
  return text;
}

std::string frequencyEntryReason(const BiText& label, const std::string& typed, const FrequencyEntry& entry,
                                 Direction dir, Model model, int upperEdgeMHz, int language) {
  if (entry.status == FrequencyEntryStatus::OffGrid) {
    return typed + pick(language, ": not on the 5 kHz or 6.25 kHz grid; nearest ", "：不在 5 kHz 或 6.25 kHz 步进上；最接近的是 ") +
           nearestFrequenciesText(entry.value, dir, model, language);
  }
  return entryReason(label, "403" + pick(language, " to ", " 到 ") + std::to_string(upperEdgeMHz), language);
}

std::optional<FrequencyRefusal> frequencyRefusal(const std::string& typed, const FrequencyEntry& entry, Direction dir,
                                                 Model model, int upperEdgeMHz, int language) {
  if (entry.status == FrequencyEntryStatus::Stored) return std::nullopt;
  if (entry.status == FrequencyEntryStatus::OutOfRange) return FrequencyRefusal{frequencyRangeMessage(upperEdgeMHz, language), true};
  std::string trimmed = typed;
  trimmed.erase(0, trimmed.find_first_not_of(" \t"));
  trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
  return FrequencyRefusal{
      frequencyEntryReason(ChannelLabels::kFrequency, trimmed, entry, dir, model, upperEdgeMHz, language), false};
}

std::string callIdEntryReason(const BiText& label, bool individual, int language) {
  std::string rule = pick(language, "1 to 9999999, not 1000000, 2000000 ... 9000000",
                          "1 到 9999999，不能是 1000000、2000000 ... 9000000");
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
