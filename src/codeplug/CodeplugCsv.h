// Channels and calls as CSV files, for spreadsheets and other programming
// software.
//
// Two layouts:
// - Channels or Contacts: a "Slot" column (the channel 1..16 or call
//   1..128), then one column for each row `show` prints for a record of
//   that table, labelled and valued as there ("N/A" where a row does not
//   apply to the record's kind). Free slots are left out.
// - CommonChannels: the common channel CSV layout many programming tools share
//   (Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq,
//   DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power,
//   Comment), analog channels only.
//
// An import enters every cell through the rules `apply` uses for the same
// row (CodeplugPatch.h), so a cell is refused exactly when that row would
// be, with the same reason; the messages name the cell's line and column.
#pragma once
#include <string>
#include <vector>

#include "CodeplugImage.h"

enum class CsvLayout { Channels, Contacts, CommonChannels };

struct CsvImportOptions {
  // Records of the file's table that the file lacks are deleted as the
  // tree deletes them (references to them cleared).
  bool replace = false;
  // The language of the messages and the places they name (0 English,
  // 1 Simplified Chinese).
  int language = 0;
};

struct CsvImportResult {
  CsvLayout layout = CsvLayout::Channels;   // as the header shows it
  int records = 0;                          // the records the file gives
  // "line 4, column 9: ...": nothing was entered. The first
  // kListedMessages (MessageLimits.h), and the count of the others.
  std::vector<std::string> errors;
  std::size_t moreErrors = 0;
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

// Reads the CSV text (layout found from its header) into `image`, which is
// left untouched when there is any error. A slot free in the image becomes
// a record of the kind its row names; a record the file gives another kind
// is made anew.
CsvImportResult importCsv(ImageBytes& image, const std::string& text, const CsvImportOptions& options = {});

struct CsvExport {
  std::string text;                    // header line first, lines ended by "\n"
  int records = 0;                     // the records written (the lines after the header)
  std::vector<std::string> warnings;   // records the layout cannot hold, left out
};

// The image's channels or calls in a layout; the Channels and Contacts
// layouts in a language (0 English, 1 Simplified Chinese), the common one in
// English with its warnings in the language.
CsvExport exportCsv(const ImageBytes& image, CsvLayout layout, int language = 0);
