// The text form of a codeplug: one row a line, whatever the value holds.
#include <gtest/gtest.h>

#include "CodeplugText.h"

// escapeTextValue doubles a backslash, writes a newline as \n and other control bytes (CR, tab,
// DEL, NUL) as uppercase \xNN, leaving UTF-8 text unchanged.
TEST(CodeplugText, ValuesStayOnOneLine) {
  // Values holding NUL are built with an explicit length, so the byte is not lost.
  struct Case {
    std::string value, shown;
  } cases[] = {
      {"403.525000", "403.525000"},
      {"a\\b", "a\\\\b"},
      {"two\nlines", "two\\nlines"},
      {std::string("cr\r\ttab\x7f", 8), "cr\\x0D\\x09tab\\x7F"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"信道 1", "信道 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeTextValue(c.value), c.shown) << c.value;
}

// Each section renders as its bracketed title line, then one "Label = value" line per row.
TEST(CodeplugText, RendersTitlesAndRows) {
  const TextSections sections = {{"Device Information", {{"Model Number", "V6K"}}},
                                 {"Channels / Channel 3", {{"RX / Frequency (MHz)", "403.525000"}}}};
  EXPECT_EQ(renderCodeplugText(sections),
            "[Device Information]\nModel Number = V6K\n[Channels / Channel 3]\nRX / Frequency (MHz) = 403.525000\n");
}
