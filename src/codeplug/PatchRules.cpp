/*
 * Helpers shared by the patch rules: reading check-box, list and number texts in either language
 * as the boxes take them, building both-language refusal reasons, and comparing a given value with
 * the shown one in a field's format; patchRules assembles every section's rule once.
 */
#include "PatchRules.h"

#include "EntryReasons.h"
#include "GeneralSettings.h"
#include "NumericRange.h"

#include <algorithm>

bool parseCheckText(const std::string& value, bool& on) {
  for (int language : {0, 1}) {
    // English is tried before Chinese; `on` is written only on a match and left as it was when
    // false is returned.
    if (value == checkText(true, language)) on = true;
    else if (value == checkText(false, language)) on = false;
    else continue;
    return true;
  }
  return false;
}

std::vector<PatchRow> declaredRows(const FieldTable& table) {
  std::vector<PatchRow> rows;
  for (std::size_t i = 0; i < table.fields.size(); ++i)
    rows.push_back({table.labels[0][i].c_str(), nullptr, table.fields[i].form, &table.fields[i]});
  return rows;
}

int findItem(const std::vector<BiText>& items, const std::string& value) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (value == items[i].en || value == items[i].zh) return static_cast<int>(i);
  return -1;
}

long long wholeNumber(const std::string& value) {
  // At most nine digits keep the result below 10^9, inside int; signs, spaces and an empty text
  // give -1.
  if (value.empty() || value.size() > 9) return -1;
  long long n = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<int> typedNumber(const NumericRange& range, const std::string& value) {
  // The no-limit words count only when the range has a no-limit value; otherwise "0" must pass
  // accepts like any number.
  if (range.noLimit && (value == kNoLimitText || value == "0")) return 0;
  const long long n = wholeNumber(value);
  if (n < 0 || n > range.max || !range.accepts(static_cast<int>(n))) return std::nullopt;
  return static_cast<int>(n);
}

BiString rangeText(const NumericRange& range) {
  return BiString{"the field takes ", "此字段可取 "} + inBoth([&](int language) { return rangePhrase(range, language); });
}

BiString checkValueReason() {
  return inBoth([](int language) {
    return language == 1 ? "值为 " + checkText(true, 1) + " 或 " + checkText(false, 1)
                         : "the value is " + checkText(true, 0) + " or " + checkText(false, 0);
  });
}

BiString listOffersReason(const std::vector<BiText>& items) {
  BiString names;
  // The separator goes only between names: two items give "Low, High".
  for (const BiText& item : items) names = names + (names.empty() ? BiString() : BiString{", ", "、"}) + item;
  return BiString{"the list offers ", "列表提供 "} + names;
}

bool isDecimalText(const std::string& value) {
  const std::size_t point = value.find('.');
  const std::string whole = value.substr(0, point);
  // Without a point the fraction is "1" so only the whole part is tested; "404." and ".5" fail on
  // an empty part, "4.5.6" on its second point.
  const std::string fraction = point == std::string::npos ? "1" : value.substr(point + 1);
  const auto digits = [](const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  };
  return digits(whole) && digits(fraction);
}

std::string canonicalDecimal(const std::string& value) {
  std::string whole = value.substr(0, value.find('.'));
  std::string fraction = value.find('.') == std::string::npos ? "" : value.substr(value.find('.') + 1);
  // The min keeps one digit of an all-zero whole part: "0.0" keeps "0" and drops its zero
  // fraction, giving "0"; "0404.50" gives "404.5".
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return fraction.empty() ? whole : whole + "." + fraction;
}

std::string trimmedSpaces(std::string text) {
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

bool sameDecimal(const std::string& a, const std::string& b) {
  return isDecimalText(a) && isDecimalText(b) && canonicalDecimal(a) == canonicalDecimal(b);
}

std::optional<BiString> decimalCommaRefusal(ValueForm form, const std::string& value) {
  const bool number = form == ValueForm::Number || form == ValueForm::NumberOrNoLimit || form == ValueForm::Frequency;
  const auto withPoint = number ? decimalPointForComma(value) : std::nullopt;
  if (!withPoint) return std::nullopt;
  return inBoth([&](int language) { return decimalCommaReason(*withPoint, language); });
}

bool sameValueInForm(ValueForm form, const std::string& given, const std::string& shown) {
  // Identical texts match in every form; Text and Verbatim match only so.
  if (given == shown) return true;
  switch (form) {
    case ValueForm::Text:
    case ValueForm::Verbatim: return false;
    case ValueForm::Frequency: return sameDecimal(given, shown) || frequencyShowsAs(given, shown);
    case ValueForm::Number: return sameDecimal(given, shown);
    case ValueForm::NumberOrNoLimit: {
      // Either way round: a repeated row compares two given values.
      const auto noLimit = [](const std::string& value) { return value == kNoLimitText || value == "0"; };
      // The sign and "0" match each other; when only one side is one of them, the values differ.
      if (noLimit(given) || noLimit(shown)) return noLimit(given) && noLimit(shown);
      return sameDecimal(given, shown);
    }
    case ValueForm::CallMembers:
    case ValueForm::ChannelMembers: {
      const char* separator = form == ValueForm::CallMembers ? kRxGroupMemberSeparator : kScanMemberSeparator;
      std::vector<std::string> a = splitMembers(given, separator), b = splitMembers(shown, separator);
      // Sorting makes member order irrelevant while a repeated member still counts.
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      return a == b;
    }
  }
  return false;
}

std::string quoted(const std::string& value) { return "\"" + value + "\""; }

const std::vector<PatchSectionRule>& patchRules() {
  // Built on the first call and kept; the three builders append in order.
  static const std::vector<PatchSectionRule> rules = [] {
    std::vector<PatchSectionRule> r;
    appendRadioSettingsRules(r);
    appendRecordListRules(r);
    appendChannelRules(r);
    return r;
  }();
  return rules;
}
