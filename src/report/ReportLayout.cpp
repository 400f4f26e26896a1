/*
 * Turns a codeplug image into report pages of positioned texts in logical units: a settings page,
 * a buttons page, as many contacts pages as kCallsPerReportPage needs, one lists page, then
 * channel pages by kChannelsPerReportPage. layoutReport collects the radio-wide, contact, list and
 * channel sections as text through the CodeplugText functions. Each page function places their
 * titles, labels and values with a PageBuilder, which starts every page with the same header line.
 * Every text carries an x, a y, a right limit it must end before, and a face whose height
 * reportFaceHeight gives.
 */
#include "ReportLayout.h"

#include <algorithm>

#include "BiText.h"
#include "CodeplugText.h"
#include "MemoryMap.h"

namespace {
const BiText kWelcome{"Welcome to Brennic Keltra V6k/V6M CPS! (File Name : ",
                      "Keltra数字对讲机V6k/V6M用户编程软件! (文件姓名 : "};
const BiText kWelcomeUntitled{"Welcome to Brennic Keltra Digital Radio V6k/V6M CPS!",
                              "Keltra数字对讲机V6k/V6M用户编程软件!"};
const BiText kScanMemberHeading{"Member (Note : P = Priority Scan)", "成员 (Note : P = 优先级扫描)"};

// Positions in logical units.
constexpr int kLeft = 30;
// The limit of the last column of every table and of every full-width line.
constexpr int kRight = kReportPageWidth - 30;
constexpr int kHeaderTop = 10;
constexpr int kTitleTop = 250;
// Example: a title at lineTop(0) has its first row at lineTop(2).
constexpr int kTitleToRows = 2 * kReportLine;   // a blank line between a title and its rows
constexpr int kColumnGap = 40;                  // space kept free before the next column
constexpr int kValueX = 1400;                   // values beside row labels
constexpr int kGroupIndent = 80;                // row labels inside a labelled group

// Page 2.
constexpr int kButtonColumns[] = {950, 2100};
constexpr int kButtonsHeaderTop = 530;
constexpr int kOneTouchTitleTop = 1090;
constexpr int kOneTouchHeaderTop = 1370;
constexpr int kOneTouchColumns[] = {950, 1500, 2300};
constexpr int kMessagesTitleTop = 2490;
constexpr int kMessageTextX = 950;

// Contacts.
constexpr int kCallsPerBand = 6;
constexpr int kCallColumnX = 950;
constexpr int kCallColumnWidth = 600;
constexpr int kFirstBandTop = 530;
constexpr int kBandHeight = 700;

// Lists.
constexpr int kRxListsPerBand = 8;
constexpr int kRxColumnX = 950;
constexpr int kRxColumnWidth = 380;
constexpr int kScanMemberX = 300;
constexpr int kScanMemberWidth = 280;

// Channels.
constexpr int kChannelColumnX = 1400;
constexpr int kChannelColumnWidth = 800;

// Sections of the radio-wide topic, in the order it appends them.
constexpr int kDeviceSection = 0;
// Indexes into the radio-wide sections: 0 to 3 are the settings, 4 the buttons, then
// kOneTouchCount One Touch entries, then the text messages.
constexpr int kSettingsSections = 4;             // device, general, analog, digital
constexpr int kButtonsSection = 4;
constexpr int kFirstOneTouchSection = 5;
constexpr int kMessagesSection = kFirstOneTouchSection + static_cast<int>(kOneTouchCount);

int lineTop(int line) { return kTitleTop + kReportLine * line; }

class PageBuilder {
 public:
  // The header is each page's first text, at the top left, ending before kRight.
  PageBuilder(ReportPageKind kind, const std::string& header) : m_page{kind, {}} {
    add(kLeft, kHeaderTop, kRight, ReportFace::Header, header);
  }
  void add(int x, int y, int limit, ReportFace face, std::string text) {
    m_page.texts.push_back({x, y, limit, face, std::move(text)});
  }
  // A value of the codeplug: written as `show` writes it, one line.
  void value(int x, int y, int limit, ReportFace face, const std::string& text) {
    // Labels and titles are added as they are; only values go through escapeTextValue, so a value
    // prints in its escaped one-line form.
    add(x, y, limit, face, escapeTextValue(text));
  }
  // Moves the page out; each page function calls it once, as its return.
  ReportPage take() { return std::move(m_page); }

 private:
  ReportPage m_page;
};

// The x a column of a table ends before: the next column, or the page edge.
int columnLimit(int x, int width, int index, int count) {
  // Example: the third of six call columns, at x 2150, ends before 2150 + 600 − 40 = 2710, while
  // the sixth ends before kRight.
  return index + 1 < count ? x + width - kColumnGap : kRight;
}

// splitTextPath divides a section title into a table title (first part) and a record name (second
// part); listsPage finds the scan settings by their empty record name.
std::string recordName(const TextSection& section) { return splitTextPath(section.title).second; }
std::string tableTitle(const TextSection& section) { return splitTextPath(section.title).first; }

ReportPage settingsPage(const TextSections& radio, const std::string& header) {
  PageBuilder page(ReportPageKind::Settings, header);
  int y = kTitleTop;
  // y runs on across the four sections, one line per row.
  for (int s = kDeviceSection; s < kSettingsSections; ++s) {
    const TextSection& section = radio[s];
    // Sections 2 and 3 get the smaller SubSection face, sections 0 and 1 the Section face.
    const bool sub = s >= 2;   // Analog and Digital Settings belong to General Settings
    page.add(kLeft, y, kRight, sub ? ReportFace::SubSection : ReportFace::Section, section.title);
    y += kTitleToRows;
    for (const TextRow& row : section.rows) {
      page.add(kLeft, y, kValueX - kColumnGap, ReportFace::Row, row.label);
      page.value(kValueX, y, kRight, ReportFace::Row, row.value);
      y += kReportLine;
    }
    // Example: with the last row at y, the next title lands at y + 2 × kReportLine, which leaves
    // one blank line.
    y += kTitleToRows - kReportLine;
  }
  return page.take();
}

ReportPage buttonsPage(const TextSections& radio, const std::string& header) {
  PageBuilder page(ReportPageKind::Buttons, header);
  // Buttons: "Side Button n / Short Press" rows as a table of buttons by press.
  const TextSection& buttons = radio[kButtonsSection];
  page.add(kLeft, kTitleTop, kRight, ReportFace::Section, buttons.title);
  std::vector<std::string> names, presses;
  for (const TextRow& row : buttons.rows) {
    const auto [name, press] = splitTextPath(row.label);
    // Both lists keep the order of first appearance, so buttons run down the page and presses
    // across it in the order their rows come.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (std::find(presses.begin(), presses.end(), press) == presses.end()) presses.push_back(press);
  }
  // Only as many presses as kButtonColumns has places (two) get a column; the rows of any further
  // press are skipped below.
  const int pressCount = std::min<int>(static_cast<int>(presses.size()), std::size(kButtonColumns));
  auto pressLimit = [&](int p) { return p + 1 < pressCount ? kButtonColumns[p + 1] - kColumnGap : kRight; };
  for (int p = 0; p < pressCount; ++p)
    page.add(kButtonColumns[p], kButtonsHeaderTop, pressLimit(p), ReportFace::TableHeader, presses[p]);
  for (std::size_t n = 0; n < names.size(); ++n) {
    // Button n sits n + 1 lines under the header row.
    const int y = kButtonsHeaderTop + kReportLine * static_cast<int>(n + 1);
    page.add(kLeft, y, kButtonColumns[0] - kColumnGap, ReportFace::Row, names[n]);
    for (const TextRow& row : buttons.rows) {
      const auto [name, press] = splitTextPath(row.label);
      if (name != names[n]) continue;
      // Every press was collected into presses above, so the find always succeeds; p at or past
      // pressCount means a press without a column.
      const int p = static_cast<int>(std::find(presses.begin(), presses.end(), press) - presses.begin());
      if (p < pressCount) page.value(kButtonColumns[p], y, pressLimit(p), ReportFace::Row, row.value);
    }
  }

  // One Touch Access: one row per entry, its three rows as columns.
  const TextSection& first = radio[kFirstOneTouchSection];
  const std::string oneTouch = tableTitle(first);
  constexpr int columns = static_cast<int>(std::size(kOneTouchColumns));
  auto oneTouchLimit = [](int c) { return c + 1 < columns ? kOneTouchColumns[c + 1] - kColumnGap : kRight; };
  page.add(kLeft, kOneTouchTitleTop, kRight, ReportFace::Section, oneTouch);
  // The table title also heads the name column.
  page.add(kLeft, kOneTouchHeaderTop, kOneTouchColumns[0] - kColumnGap, ReportFace::TableHeader, oneTouch);
  for (int c = 0; c < columns && c < static_cast<int>(first.rows.size()); ++c)
    page.add(kOneTouchColumns[c], kOneTouchHeaderTop, oneTouchLimit(c), ReportFace::TableHeader, first.rows[c].label);
  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) {
    const TextSection& entry = radio[kFirstOneTouchSection + e];
    // Entry e sits e + 1 lines under the header row.
    const int y = kOneTouchHeaderTop + kReportLine * (e + 1);
    page.add(kLeft, y, kOneTouchColumns[0] - kColumnGap, ReportFace::Row, recordName(entry));
    for (int c = 0; c < columns && c < static_cast<int>(entry.rows.size()); ++c)
      page.value(kOneTouchColumns[c], y, oneTouchLimit(c), ReportFace::Row, entry.rows[c].value);
  }

  // Text Messages: number and text, a long text over several rows.
  const TextSection& messages = radio[kMessagesSection];
  page.add(kLeft, kMessagesTitleTop, kRight, ReportFace::Section, messages.title);
  int y = kMessagesTitleTop + kTitleToRows;
  for (const TextRow& row : messages.rows) {
    page.add(kLeft, y, kMessageTextX - kColumnGap, ReportFace::Row, row.label);
    // The escaped text is cut into rows of kMessageRowColumns columns, and the message's label
    // stands beside the first of them.
    const std::vector<std::string> lines = splitIntoRows(escapeTextValue(row.value), kMessageRowColumns);
    for (const std::string& line : lines) {
      page.add(kMessageTextX, y, kRight, ReportFace::Row, line);
      y += kReportLine;
    }
    // An empty message still takes one line, so the next label does not share its row.
    if (lines.empty()) y += kReportLine;
  }
  return page.take();
}

// Places up to kCallsPerReportPage contacts starting at first, six across in each band. Example:
// position 7 on the page falls in band 1, column 1, so top = 530 + 700 = 1230 and x = 950 + 600 =
// 1550.
ReportPage contactsPage(const TextSections& calls, std::size_t first, const std::string& header) {
  PageBuilder page(ReportPageKind::Contacts, header);
  page.add(kLeft, kTitleTop, kRight, ReportFace::Section, tableTitle(calls[first]));
  const std::size_t end = std::min(calls.size(), first + kCallsPerReportPage);
  for (std::size_t i = first; i < end; ++i) {
    const int position = static_cast<int>(i - first);
    const int band = position / kCallsPerBand;
    const int k = position % kCallsPerBand;
    const int top = kFirstBandTop + kBandHeight * band;
    const int x = kCallColumnX + kCallColumnWidth * k;
    const int limit = columnLimit(x, kCallColumnWidth, k, kCallsPerBand);
    const TextSection& call = calls[i];
    page.add(x, top, limit, ReportFace::TableHeader, recordName(call));
    for (std::size_t r = 0; r < call.rows.size(); ++r) {
      const int y = top + kReportLine * static_cast<int>(r + 1);
      // Row labels appear only beside the first column of each band, taken from that contact's own
      // rows.
      if (k == 0) page.add(kLeft, y, kCallColumnX - kColumnGap, ReportFace::Row, call.rows[r].label);
      page.value(x, y, limit, ReportFace::Row, call.rows[r].value);
    }
  }
  return page.take();
}

ReportPage listsPage(const TextSections& lists, int language, const std::string& header) {
  PageBuilder page(ReportPageKind::Lists, header);
  // The topic appends the RX group lists, the scan settings (the one section
  // without a record name), then the scan lists.
  std::size_t settingsAt = 0;
  while (settingsAt < lists.size() && !recordName(lists[settingsAt]).empty()) ++settingsAt;
  // Without such a section the page holds only its header.
  if (settingsAt == lists.size()) return page.take();
  const TextSection& settings = lists[settingsAt];

  page.add(kLeft, lineTop(0), kRight, ReportFace::Section, rxGroupListsTitle(language));
  int line = 2;
  // RX lists go eight across per band; a band is one line of names, its members one per line below
  // them, then a blank line.
  for (std::size_t bandStart = 0; bandStart < settingsAt; bandStart += kRxListsPerBand) {
    const std::size_t bandEnd = std::min(settingsAt, bandStart + kRxListsPerBand);
    page.add(kLeft, lineTop(line + 1), kRxColumnX - kColumnGap, ReportFace::Row, membersLabel(language));
    // Starting at 1 makes a band whose lists are all empty still take a members line. Example:
    // lists with 3 and 5 members advance line by 1 + 5 + 1 = 7.
    int longest = 1;
    for (std::size_t l = bandStart; l < bandEnd; ++l) {
      const int c = static_cast<int>(l - bandStart);
      const int x = kRxColumnX + kRxColumnWidth * c;
      const int limit = columnLimit(x, kRxColumnWidth, c, kRxListsPerBand);
      page.add(x, lineTop(line), limit, ReportFace::TableHeader, recordName(lists[l]));
      const std::vector<std::string> members =
          lists[l].rows.empty() ? std::vector<std::string>{} : splitMembers(lists[l].rows[0].value, kRxGroupMemberSeparator);
      for (std::size_t m = 0; m < members.size(); ++m)
        page.value(x, lineTop(line + 1 + static_cast<int>(m)), limit, ReportFace::TableRow, members[m]);
      longest = std::max(longest, static_cast<int>(members.size()));
    }
    line += 1 + longest + 1;   // names, members, a blank line
  }

  // The scan settings follow as label and value rows, laid out like the settings page.
  page.add(kLeft, lineTop(line), kRight, ReportFace::Section, settings.title);
  line += 2;
  for (const TextRow& row : settings.rows) {
    page.add(kLeft, lineTop(line), kValueX - kColumnGap, ReportFace::Row, row.label);
    page.value(kValueX, lineTop(line), kRight, ReportFace::Row, row.value);
    ++line;
  }
  // One blank line before the scan member heading.
  ++line;
  page.add(kScanMemberX, lineTop(line), kRight, ReportFace::Row, kScanMemberHeading.in(language));
  ++line;
  // Each scan list takes one line: its name at the left, then its members across from
  // kScanMemberX, kScanMemberWidth apart, with the last member of a line allowed to run to kRight.
  for (std::size_t l = settingsAt + 1; l < lists.size(); ++l, ++line) {
    page.add(kLeft, lineTop(line), kScanMemberX - kColumnGap, ReportFace::TableHeader, recordName(lists[l]));
    const std::vector<std::string> members =
        lists[l].rows.empty() ? std::vector<std::string>{} : splitMembers(lists[l].rows[0].value, kScanMemberSeparator);
    const int count = static_cast<int>(members.size());
    for (int m = 0; m < count; ++m) {
      const int x = kScanMemberX + kScanMemberWidth * m;
      page.value(x, lineTop(line), columnLimit(x, kScanMemberWidth, m, count), ReportFace::TableRow, members[m]);
    }
  }
  return page.take();
}

// Channels go across as columns, up to kChannelsPerReportPage per page, with the row labels down
// the left side.
ReportPage channelsPage(const TextSections& channels, std::size_t first, const std::string& header) {
  PageBuilder page(ReportPageKind::Channels, header);
  page.add(kLeft, kTitleTop, kRight, ReportFace::Section, tableTitle(channels[first]));
  const std::size_t end = std::min(channels.size(), first + kChannelsPerReportPage);
  const int count = static_cast<int>(end - first);
  auto columnX = [](int k) { return kChannelColumnX + kChannelColumnWidth * k; };
  // The limit counts the full number of column places, so on a short last page the rightmost
  // column still ends before the next column place rather than at kRight.
  auto limit = [&](int k) { return columnLimit(columnX(k), kChannelColumnWidth, k, kChannelsPerReportPage); };
  int y = kTitleTop + kTitleToRows;
  for (int k = 0; k < count; ++k)
    page.add(columnX(k), y, limit(k), ReportFace::TableHeader, recordName(channels[first + k]));
  std::string group;
  const std::vector<TextRow>& labels = channels[first].rows;   // every channel has the same rows
  for (std::size_t r = 0; r < labels.size(); ++r) {
    auto [rowGroup, label] = splitTextPath(labels[r].label);
    if (label.empty()) std::swap(rowGroup, label);   // no group: the whole text is the label
    // A new non-empty group gets a blank line and its own heading, and its rows are indented by
    // kGroupIndent; a row without a group goes back to the left edge. Example: two rows of group A
    // and then an ungrouped row give a blank line, heading A, two indented rows, then one
    // unindented row.
    if (rowGroup != group && !rowGroup.empty()) {
      y += kReportLine;
      page.add(kLeft, y, kChannelColumnX - kColumnGap, ReportFace::TableHeader, rowGroup);
    }
    group = rowGroup;
    y += kReportLine;
    const int indent = group.empty() ? 0 : kGroupIndent;
    page.add(kLeft + indent, y, kChannelColumnX - kColumnGap, ReportFace::TableRow, label);
    for (int k = 0; k < count; ++k) {
      const std::vector<TextRow>& rows = channels[first + k].rows;
      // A channel with fewer rows leaves the missing cells empty.
      if (r < rows.size()) page.value(columnX(k), y, limit(k), ReportFace::TableRow, rows[r].value);
    }
  }
  return page.take();
}
}  // namespace

// Heights are in the same logical units as the positions; the return after the switch gives 90 for
// any value outside the listed faces.
int reportFaceHeight(ReportFace face) {
  switch (face) {
    case ReportFace::Section: return 150;
    case ReportFace::SubSection: return 130;
    case ReportFace::TableRow: return 84;
    case ReportFace::Header:
    case ReportFace::Row:
    case ReportFace::TableHeader: return 90;
  }
  return 90;
}

// With a title, the welcome text, then the title, then " )", which closes the parenthesis the
// welcome text opens; without a title, the separate untitled greeting.
std::string reportHeaderText(const std::string& documentTitle, int language) {
  if (documentTitle.empty()) return kWelcomeUntitled.in(language);
  return kWelcome.in(language) + documentTitle + " )";
}

// Breaks UTF-8 text into rows no wider than columns, counting an ASCII byte as width 1 and any
// multi-byte character as width 2, and never splitting a character. Empty text gives no rows.
// Example: with columns 4, "ab" and two Chinese characters give "ab" plus the first character (1 +
// 1 + 2 = 4) in one row, then the second character in a row of its own.
std::vector<std::string> splitIntoRows(const std::string& utf8, int columns) {
  std::vector<std::string> rows;
  std::string row;
  int used = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the sequence length: below 0x80 one byte, 0xC0 to 0xDF two, 0xE0 to 0xEF
    // three, 0xF0 and above four.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const int width = lead < 0x80 ? 1 : 2;
    // The row.empty() test means a character wider than the row still gets a row of its own, and
    // no empty row is ever pushed.
    if (used + width > columns && !row.empty()) {
      rows.push_back(std::move(row));
      row.clear();
      used = 0;
    }
    row.append(utf8, i, length);
    used += width;
    i += length;
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

// The rows of the text that the report's layout has places for.
static void keepReportRows(TextSections& sections) {
  // Drops the rows whose inReport is false and keeps the remaining rows in order.
  for (TextSection& section : sections)
    section.rows.erase(std::remove_if(section.rows.begin(), section.rows.end(),
                                      [](const TextRow& row) { return !row.inReport; }),
                       section.rows.end());
}

// The page order is fixed. Empty contacts or channels get no page at all, while the lists page is
// always added.
std::vector<ReportPage> layoutReport(const ImageBytes& image, int language, const std::string& documentTitle) {
  const std::string header = reportHeaderText(documentTitle, language);
  TextSections radio, calls, lists, channels;
  appendRadioSettingsText(image, language, radio);
  // Only the radio-wide sections are filtered; the contact, list and channel sections keep every
  // row.
  keepReportRows(radio);
  appendContactsText(image, language, calls);
  appendListsText(image, language, lists);
  appendChannelsText(image, language, channels);

  std::vector<ReportPage> pages;
  pages.push_back(settingsPage(radio, header));
  pages.push_back(buttonsPage(radio, header));
  for (std::size_t first = 0; first < calls.size(); first += kCallsPerReportPage)
    pages.push_back(contactsPage(calls, first, header));
  pages.push_back(listsPage(lists, language, header));
  for (std::size_t first = 0; first < channels.size(); first += kChannelsPerReportPage)
    pages.push_back(channelsPage(channels, first, header));
  return pages;
}
