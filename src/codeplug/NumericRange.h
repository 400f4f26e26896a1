// The rules every numeric field with arrows follows, whatever it stores: a
// range on a step grid, arrows that step and wrap at the ends, and typed
// entries that are either on the grid or refused. A range may carry a
// no-limit value: the value 0, shown as the infinity sign, which lies below
// the range in the arrows' sequence (down from no limit gives the maximum,
// up from the maximum gives no limit).
//
// Values are in the units the field shows (seconds, milliseconds); how a
// value is stored is the caller's business. Used by the numeric box with
// arrows of the user interface and by the pages that own the fields.
#pragma once
#include <optional>
#include <string>

struct NumericRange {
  int min = 0;
  int max = 0;
  int step = 1;
  bool noLimit = false;   // 0 means "no limit" and is shown as the infinity sign
  int maxChars = 3;       // digits the text box takes

  bool isNoLimit(int value) const { return noLimit && value == 0; }
  bool accepts(int value) const;   // in range and on the grid (or no limit)
};

// The infinity sign (U+221E) in UTF-8, the text of the no-limit value.
extern const char* const kNoLimitText;

// The arrows act on the value currently shown and wrap around.
int stepUp(const NumericRange& range, int shown);
int stepDown(const NumericRange& range, int shown);

// The number a text reads as: its leading decimal digits (none read as 0).
// Saturates instead of overflowing.
long long leadingNumber(const std::string& text);

// A typed text on commit: the value to store, or nothing when the entry is
// refused (the field then shows the stored value again). With a no-limit
// value, a text that reads as 0 (empty, "0", no leading digits, the sign
// itself) is no limit.
std::optional<int> parseTyped(const NumericRange& range, const std::string& text);

// The text a value is shown as: the number, or the sign for no limit.
std::string numericText(const NumericRange& range, int value);
