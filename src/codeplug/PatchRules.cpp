#include "PatchRules.h"

#include "GeneralSettings.h"

bool parseCheckText(const std::string& value, bool& on) {
  for (int language : {0, 1}) {
    if (value == checkText(true, language)) on = true;
    else if (value == checkText(false, language)) on = false;
    else continue;
    return true;
  }
  return false;
}

int findItem(const std::vector<BiText>& items, const std::string& value) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (value == items[i].en || value == items[i].zh) return static_cast<int>(i);
  return -1;
}

long long wholeNumber(const std::string& value) {
  if (value.empty() || value.size() > 9) return -1;
  long long n = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string quoted(const std::string& value) { return "\"" + value + "\""; }
