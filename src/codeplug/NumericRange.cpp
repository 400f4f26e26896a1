/*
 * Keeps numeric fields on a range's step grid: arrows step and wrap, typed text is read by its
 * leading digits and kept only when the range accepts it.
 */
#include "NumericRange.h"

#include <cctype>

const char* const kNoLimitText = "\xE2\x88\x9E";

bool NumericRange::accepts(int value) const {
  if (isNoLimit(value)) return true;
  // With min 10 and step 10, 25 leaves 15 % 10 = 5 and is refused.
  return value >= min && value <= max && (value - min) % step == 0;
}

int stepUp(const NumericRange& range, int shown) {
  if (range.isNoLimit(shown)) return range.min;
  // Long long keeps a value near INT_MAX from overflowing; past max wraps to no limit (0) if the
  // range has one, else to min.
  const long long next = static_cast<long long>(shown) + range.step;
  if (next > range.max) return range.noLimit ? 0 : range.min;
  if (next < range.min) return range.min;
  return static_cast<int>(next);
}

int stepDown(const NumericRange& range, int shown) {
  if (range.isNoLimit(shown)) return range.max;
  const long long next = static_cast<long long>(shown) - range.step;
  if (next < range.min) return range.noLimit ? 0 : range.max;
  if (next > range.max) return range.max;
  return static_cast<int>(next);
}

long long leadingNumber(const std::string& text) {
  long long value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    if (value > 1000000000LL) return 1000000000LL;
  }
  return value;
}

std::optional<int> parseTyped(const NumericRange& range, const std::string& text) {
  const bool hasDigits = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
  if (!hasDigits && !range.noLimit) return std::nullopt;
  const long long value = leadingNumber(text);
  // Text without leading digits reads as 0, so with a no-limit value it means no limit.
  if (value == 0 && range.noLimit) return 0;
  if (value > range.max || !range.accepts(static_cast<int>(value))) return std::nullopt;
  return static_cast<int>(value);
}

std::string numericText(const NumericRange& range, int value) {
  return range.isNoLimit(value) ? std::string(kNoLimitText) : std::to_string(value);
}
