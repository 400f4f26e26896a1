// The printed codeplug report as pages of positioned texts, in logical page
// units. The sections, records, rows and values are those of the codeplug as
// text (`keltra-cli show`); this file only places them on the pages:
//   page 1      Device Information, General, Analog and Digital Settings
//   page 2      Buttons, One Touch Access, Text Messages
//   then        Contacts, 54 calls a page (none when no call is in use)
//   then        Rx Group Lists and Scan Lists
//   then        Channels, 4 channel records a page
// No Qt here: ReportPainter turns the pages into paint.
#pragma once
#include <string>
#include <vector>

#include "CodeplugImage.h"

// The logical page every layout fits in; the painter scales it to the paper.
constexpr int kReportPageWidth = 4800;
constexpr int kReportPageHeight = 6800;
// Logical units between two lines of text.
constexpr int kReportLine = 140;
constexpr int kCallsPerReportPage = 54;
constexpr int kChannelsPerReportPage = 4;
// A text message row holds this many character columns (a Chinese character
// takes two, as it takes two bytes in the radio); a longer text continues on
// the next row.
constexpr int kMessageRowColumns = 64;

enum class ReportFace {
  Header,        // the "Welcome ..." line at the top of every page
  Section,       // section titles
  SubSection,    // Analog Settings, Digital Settings
  Row,           // labels and values
  TableHeader,   // header row of a table (record names)
  TableRow,      // rows of the list and channel tables
};
// The face's cell height in logical units.
int reportFaceHeight(ReportFace face);

// One text: its left edge `x`, its top `y`, and `limit`, the x it must end
// before (the next column, or the page's right edge).
struct ReportText {
  int x;
  int y;
  int limit;
  ReportFace face;
  std::string text;
};

enum class ReportPageKind { Settings, Buttons, Contacts, Lists, Channels };

struct ReportPage {
  ReportPageKind kind;
  std::vector<ReportText> texts;
};

// The header line: "Welcome to ... (File Name : TITLE )", or the line
// without a file name when the title is empty.
std::string reportHeaderText(const std::string& documentTitle, int language);

// All pages of the report of `image` in `language` (0 English, 1 Chinese).
// Their number is 3 + ceil(calls / 54) + ceil(channels / 4).
std::vector<ReportPage> layoutReport(const ImageBytes& image, int language, const std::string& documentTitle);

// A text cut into rows of at most `columns` character columns (a character
// of U+0080 and above counts two), whole characters kept together.
std::vector<std::string> splitIntoRows(const std::string& utf8, int columns);
