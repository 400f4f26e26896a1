// The codeplug as text: the sections, records and rows of the printed report,
// each value with the display text its editor page shows. `keltra-cli show`
// prints it, the report draws the same rows, and a later patch reader parses
// it back. Every topic appends its own sections; the order here is the
// report's order.
#pragma once
#include <string>
#include <vector>

#include "CodeplugImage.h"

// One row: "Label = value". A row of a labelled group of the report carries
// the group in its label ("RX / Frequency (MHz)").
struct TextRow {
  std::string label;
  std::string value;
};

// "[Title]" or, for a record of a table, "[Title / Record name]".
struct TextSection {
  std::string title;
  std::vector<TextRow> rows;
};
using TextSections = std::vector<TextSection>;

// The whole codeplug in report order, in the given language (0 English,
// 1 Simplified Chinese).
TextSections codeplugText(const ImageBytes& image, int language);

// The topics, in report order. Each appends its sections to `out`.
// Device Information, General, Analog and Digital Settings, Buttons, One
// Touch Access, Text Messages.
void appendRadioSettingsText(const ImageBytes& image, int language, TextSections& out);
// Contacts / Call n.
void appendContactsText(const ImageBytes& image, int language, TextSections& out);
// Rx Group Lists / List n, Scan Lists, Scan Lists / List n.
void appendListsText(const ImageBytes& image, int language, TextSections& out);
// Channels / Channel n.
void appendChannelsText(const ImageBytes& image, int language, TextSections& out);

// A value as one line: "\" as "\\", a line feed as "\n", any other control
// byte (below 0x20, and 0x7F) as "\xNN" with two upper-case hex digits.
std::string escapeTextValue(const std::string& value);
// "[Title]" lines and "Label = value" lines, each ended by "\n".
std::string renderCodeplugText(const TextSections& sections);
