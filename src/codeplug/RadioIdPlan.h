// Which Radio ID each radio of a fleet gets: its own (as a clone keeps it),
// IDs counting up from a start number in the order of the radios, or the IDs
// of a Radio ID file. The file is CSV with the header "Serial Number,Radio
// ID" and one line per radio. Every refusal names its line and comes in both
// languages; the command line and the application use these same rules.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"

struct RadioIdFileEntry {
  int line = 0;
  std::string serial;    // as the radio reports it, blanks around it dropped
  std::string radioId;   // digits without leading zeros, 1 to 9999999
};

struct RadioIdFile {
  std::vector<RadioIdFileEntry> entries;   // in the order of the file
  // "line 3: ..." when the file is refused (nothing else then counts).
  BiString error;
  bool ok() const { return error.empty(); }
};

// Reads a Radio ID file. Refused, with the first faulty line: a text that is
// no CSV, a header other than "Serial Number,Radio ID" (blanks around a cell
// and the letters' case do not matter), a line without exactly two cells, an
// empty or too long serial number, a Radio ID that is not a number, a Radio
// ID out of 1 to 9999999, and a serial number or a Radio ID given twice.
RadioIdFile readRadioIdFile(const std::string& text);

// The Radio ID text as the Digital Settings page stores it ("0012" is 12), or
// nothing when the text is not 1 to 9999999.
std::optional<std::string> normalRadioId(const std::string& text);

// One radio of the fleet as the plan sees it.
struct PlannedRadio {
  std::string port;                    // names the radio in messages
  std::optional<std::string> serial;   // none when the radio did not answer
};

// Each radio's Radio ID to give; none keeps the radio's own.
struct RadioIdAssignment {
  std::vector<std::optional<std::string>> ids;
  BiString error;   // the plan is refused: nothing may be written
  // Each radio's own part of `error` (empty for a radio that is fine), one
  // per radio when the plan was made from a file.
  std::vector<BiString> radioErrors;
  bool ok() const { return error.empty(); }
};

// `start`, `start` + 1 ... in the order of `radioCount` radios; refused when
// the last would pass 9999999. `start` must be normalRadioId's.
RadioIdAssignment countUpRadioIds(const std::string& start, std::size_t radioCount);

// The file's ID for each radio by its serial number. A radio that answered
// but is not in the file refuses the plan, every such radio named ("no Radio
// ID for serial number 7K00000003 (on /dev/ttyUSB2)"), the other radios keep
// their IDs in `ids` so the refusal can be shown beside them; a radio that
// did not answer gets none (it fails on its own).
RadioIdAssignment radioIdsFromFile(const RadioIdFile& file, const std::vector<PlannedRadio>& radios);
