// The codeplug as text: the sections, records and rows of the printed report,
// each value with the display text its editor page shows. `keltra-cli show`
// prints it, the report draws the same rows, and a later patch reader parses
// it back. Every topic appends its own sections; the order here is the
// report's order.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"

// One row: "Label = value". A row of a labelled group of the report carries
// the group in its label ("RX / Frequency (MHz)").
struct TextRow {
  std::string label;
  std::string value;
  // False for a row the printed report's layout has no place for (fields
  // added to the text after the report's layout was fixed).
  bool inReport = true;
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
// Their titles; a one-touch entry's is "One Touch Access / 1".
namespace RadioSectionTitles {
extern const BiText kDeviceInformation, kGeneralSettings, kAnalogSettings, kDigitalSettings, kButtons, kTextMessages;
}
std::string oneTouchSectionTitle(int entry, int language);   // entry 1..6
// The Radio ID's row of Digital Settings, which a transfer between radios
// leaves alone.
extern const BiText kRadioIdRowLabel;
// Contacts / Call n.
void appendContactsText(const ImageBytes& image, int language, TextSections& out);
// The title of a call's section, "Contacts / Call 5".
std::string contactSectionTitle(int number, int language);
// Rx Group Lists / List n, Scan Lists, Scan Lists / List n.
void appendListsText(const ImageBytes& image, int language, TextSections& out);
// "Rx Group Lists / List 2", "Scan Lists / List 1".
std::string rxGroupListSectionTitle(int number, int language);
std::string scanListSectionTitle(int number, int language);
std::string scanSettingsTitle(int language);   // "Scan Lists"
// The heading of the RX group list table and the label of its members row,
// for a report that prints the heading also when no list is present.
std::string rxGroupListsTitle(int language);
std::string membersLabel(int language);
// Channels / Channel n.
void appendChannelsText(const ImageBytes& image, int language, TextSections& out);

// One record's section as codeplugText shows it (index 0-based), or none
// when it leaves the record out; the scan settings' section. Quicker than
// the whole text where one record is wanted.
std::optional<TextSection> contactText(const ImageBytes& image, int index, int language);
std::optional<TextSection> rxGroupListText(const ImageBytes& image, int list, int language);
TextSection scanSettingsText(const ImageBytes& image, int language);
std::optional<TextSection> scanListText(const ImageBytes& image, int list, int language);
std::optional<TextSection> channelText(const ImageBytes& image, int index, int language);

// The two parts of a "Group / Label" row label or a "Title / Record name"
// section title: the text before and after the first " / ", or the whole
// text and "" when it has none.
std::pair<std::string, std::string> splitTextPath(const std::string& text);

// The members of a list row are joined into one value: RX group list calls
// by ", " ("Call 1, Call 7"), scan list channels by " " ("CH1 CH3(P)"). No
// member text contains its separator, so the report can take them apart.
extern const char* const kRxGroupMemberSeparator;
extern const char* const kScanMemberSeparator;
std::vector<std::string> splitMembers(const std::string& value, const std::string& separator);

// A value as one line: "\" as "\\", a line feed as "\n", any other control
// byte (below 0x20, and 0x7F) as "\xNN" with two upper-case hex digits.
std::string escapeTextValue(const std::string& value);
// "[Title]" lines and "Label = value" lines, each ended by "\n".
std::string renderCodeplugText(const TextSections& sections);
