/*
 * Reorders the records of a codeplug. Move shifts one record of a chosen table to a new position
 * and sort orders channels or calls; both work through a CodeplugDocument whose image is saved to
 * -o. kMovedTables ties each table option to its table and wording, so the argument checks and
 * messages come from one row.
 */
#include "MoveCommands.h"

#include <optional>
#include <string>

#include "CliSupport.h"
#include "CodeplugDocument.h"

namespace {
// The tables move takes: the option that names one, the word of its usage
// faults and the name of one of its records in a refusal.
struct MovedTable {
  // Pointer to the CliArgs flag that selects this table, read with args.*option.
  bool CliArgs::*option;
  RecordTable table;
  const char* word;
  const char* recordName;
};
const MovedTable kMovedTables[] = {
    {&CliArgs::channel, RecordTable::Channels, "channel", "Channel"},
    {&CliArgs::call, RecordTable::Calls, "call", "Call"},
    {&CliArgs::rxGroupList, RecordTable::RxGroupLists, "RX group list", "RX group list"},
    {&CliArgs::scanList, RecordTable::ScanLists, "scan list", "Scan list"},
};

// A record number as given: decimal digits only, 1..capacity.
std::optional<int> recordNumber(const std::string& text, int capacity) {
  // Allowing at most four digits keeps stoi from overflowing and rejects signs and spaces; "0012"
  // gives 12, while "0" and "+3" fail.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int number = std::stoi(text);
  if (number < 1 || number > capacity) return std::nullopt;
  return number;
}

int saveMoved(const CliArgs& args, CodeplugDocument& doc) {
  return saveCodeplugAs(*args.output, doc.image(), {args.positional[0]}) ? kExitOk : kExitFileError;
}
}  // namespace

int runMoveCommand(const CliArgs& args) {
  if (args.positional.size() != 3 || !args.output) return usageError(args, "move needs FILE, FROM, TO and -o OUT");
  const MovedTable* moved = nullptr;
  int tables = 0;
  // Every set flag is counted; moved ends on the last one but is used only when exactly one was
  // set.
  for (const MovedTable& t : kMovedTables) {
    if (!(args.*t.option)) continue;
    moved = &t;
    ++tables;
  }
  if (tables != 1) return usageError(args, "move needs one of --channel, --call, --rx-group-list and --scan-list");
  const int capacity = tableCapacity(moved->table);
  const std::string range = std::string(moved->word) + " number 1.." + std::to_string(capacity);
  const auto from = recordNumber(args.positional[1], capacity);
  if (!from) return usageError(args, "FROM " + args.positional[1] + " is no " + range);
  const auto to = recordNumber(args.positional[2], capacity);
  if (!to) return usageError(args, "TO " + args.positional[2] + " is no " + range);

  ImageBytes opened{};
  if (!openCodeplugChecked(args.positional[0], args.password, opened)) return kExitFileError;
  // Positions are 1-based on the command line and 0-based in the image, hence the - 1; only FROM
  // must hold a record.
  if (!recordInUse(opened, moved->table, *from - 1)) {
    // A free FROM slot is refused with kExitRefused, and nothing is written.
    printEntryOutcome({}, {std::string(moved->recordName) + " " + std::to_string(*from) + " is a free slot"});
    return kExitRefused;
  }
  CodeplugDocument doc(opened);
  doc.moveRecords(moved->table, dragOrder(moved->table, {*from - 1}, *to - 1));
  return saveMoved(args, doc);
}

int runSortCommand(const CliArgs& args) {
  if (args.positional.size() != 1 || !args.output) return usageError(args, "sort needs FILE and -o OUT");
  // Equal presence means both or neither, so exactly one must be given; which one is given is all
  // that picks the table here.
  if (args.channelsBy.has_value() == args.callsBy.has_value())
    return usageError(args, "sort needs one of --channels-by and --calls-by");
  ImageBytes opened{};
  if (!openCodeplugChecked(args.positional[0], args.password, opened)) return kExitFileError;
  CodeplugDocument doc(opened);
  doc.sortRecordsByValue(args.channelsBy ? RecordTable::Channels : RecordTable::Calls);
  return saveMoved(args, doc);
}
