/*
 * Holds the one table of keltra-cli commands, and findCliCommand looks commands up in it by name.
 * Each entry gives the command's name, its synopses, a lower-case summary, the options it accepts
 * and the function that runs it. The help texts are built from this table, and the options are
 * what parseCommandArgs reads a command's arguments against. The table's order is the order of the
 * help listing and of the program usage lines. The table is a function-local static, so it is
 * built once on first use, and references and pointers into it stay valid for the rest of the run.
 */
#include "CommandTable.h"

#include "ApplyCommand.h"
#include "CliHelp.h"
#include "CsvCommands.h"
#include "RadioCommands.h"
#include "DiffCommand.h"
#include "DoctorCommand.h"
#include "FileCommands.h"
#include "MoveCommands.h"
#include "ReportCommand.h"

namespace {
// These shared options are reused by several commands, so their spelling, value and help text are
// the same wherever they appear.
const CliOption kPasswordOption{"password", "TEXT", "the codeplug's password, needed when it has one"};
const CliOption kLangOption{"lang", "en|zh", "the language of titles, labels and values (default: en)"};
const CliOption kPortOption{"port", "DEV", "the cable's device node (default: the one cable found)"};
// These phrases are the fourth member of options that name a file: a codeplug written by -o, the
// trace, and likewise "the report" and "the log" in the entries below.
const char* const kCodeplug = "a codeplug";
const char* const kTrace = "the trace";
const CliOption kTraceOption{"trace", "FILE", "append what passes on the serial line to FILE", kTrace};
// The exit code 4 named in the help matches kExitVerifyMismatch.
const CliOption kVerifyOption{"verify", "", "read the written blocks back and compare them (a difference exits 4)"};
}  // namespace

const std::vector<CliCommand>& cliCommands() {
  // Initialised once, on the first call, under C++'s static-local initialisation. Options with an
  // empty value string, such as --replace, --radio or --all, are flags and take no value. diff has
  // two synopses and so prints two usage lines. clone's own --port is the only option meant to be
  // given once per radio. The help entry routes back to runHelpCommand.
  static const std::vector<CliCommand> commands{
      {"info", {"info FILE [--password TEXT]"}, "print the codeplug's identity and record counts as key: value lines",
       {kPasswordOption}, runInfoCommand},
      {"save", {"save IN -o OUT [--password TEXT]"}, "open IN with the checks of File > Open and write OUT as Save does",
       {{"o", "OUT", "the codeplug file to write", kCodeplug}, kPasswordOption}, runSaveCommand},
      {"show", {"show FILE [-o OUT|-] [--lang en|zh] [--password TEXT]"},
       "print the codeplug as text, one row a line, in the report's order",
       {{"o", "OUT", "write the text to OUT (- or no -o: standard output)"}, kLangOption, kPasswordOption}, runShowCommand},
      {"apply", {"apply FILE CHANGES|- -o OUT [--replace] [--radio-id N] [--password TEXT]"},
       "enter the rows of show's text (CHANGES, - for standard input) into FILE and write OUT",
       {{"o", "OUT", "the codeplug file to write (neither FILE nor CHANGES)", kCodeplug},
        {"replace", "", "make FILE's records those of CHANGES: records CHANGES lacks are deleted"},
        {"radio-id", "N", "with --replace, the Radio ID to give (default: FILE's)"},
        kPasswordOption},
       runApplyCommand},
      {"export", {"export FILE --channels|--contacts [--format show|common] [-o OUT.csv|-] [--lang en|zh] [--password TEXT]"},
       "write the channels or the calls as CSV, one record a line",
       {{"channels", "", "write the channels"},
        {"contacts", "", "write the calls"},
        {"format", "show|common", "the columns: show's rows with a Slot column (default), or the common channel layout "
                                  "many programming tools share (analog channels)"},
        {"o", "OUT.csv", "write the CSV to OUT.csv (- or no -o: standard output)"},
        kLangOption,
        kPasswordOption},
       runExportCommand},
      {"import", {"import FILE IN.csv|- -o OUT [--replace] [--password TEXT]"},
       "enter the channels or calls of a CSV file (either layout of export; - for standard input) into FILE and write OUT",
       {{"o", "OUT", "the codeplug file to write (neither FILE nor IN.csv)", kCodeplug},
        {"replace", "", "delete the channels or calls of FILE that IN.csv lacks"},
        kPasswordOption},
       runImportCommand},
      {"move", {"move FILE --channel|--call|--rx-group-list|--scan-list FROM TO -o OUT [--password TEXT]"},
       "move a record from slot FROM to slot TO as a drag does (the records between shift by one) and write OUT",
       {{"channel", "", "move a channel (1..16): its knob position"},
        {"call", "", "move a call (1..128)"},
        {"rx-group-list", "", "move an RX group list (1..16)"},
        {"scan-list", "", "move a scan list (1..3)"},
        {"o", "OUT", "the codeplug file to write (not FILE)", kCodeplug},
        kPasswordOption},
       runMoveCommand},
      {"sort", {"sort FILE --channels-by rx-frequency|--calls-by call-id -o OUT [--password TEXT]"},
       "sort the channels or calls into the slots in use (free slots stay free) and write OUT",
       {{"channels-by", "rx-frequency", "the channels by receive frequency, lowest first"},
        {"calls-by", "call-id", "the calls by call ID, a wildcard after 9, the All Call last"},
        {"o", "OUT", "the codeplug file to write (not FILE)", kCodeplug},
        kPasswordOption},
       runSortCommand},
      {"report", {"report FILE -o OUT.pdf [--lang en|zh] [--password TEXT]"},
       "write the printed report as an A4 PDF", {{"o", "OUT.pdf", "the PDF file to write", "the report"}, kLangOption, kPasswordOption},
       runReportCommand},
      {"diff", {"diff A B [--lang en|zh] [--password TEXT]", "diff A --radio [--port DEV] [--lang en|zh] [--password TEXT]"},
       "print the rows of show that differ (exit 0 equal, 1 different)",
       {{"radio", "", "compare A with the radio (read first, with its backup)"}, kPortOption, kLangOption, kPasswordOption},
       runDiffCommand},
      {"ports", {"ports"},
       "list the programming cables: port name, a tab, display name (a simulated radio named as such)", {},
       runPortsCommand},
      {"read", {"read [--port DEV] -o FILE [--password TEXT] [--trace FILE]"},
       "read the radio and write its codeplug to FILE as Save does",
       {kPortOption, {"o", "FILE", "the codeplug file to write", kCodeplug}, kPasswordOption, kTraceOption}, runReadCommand},
      {"write", {"write [--port DEV] FILE [--password TEXT] [--trace FILE] [--verify]"},
       "write FILE to the radio", {kPortOption, kPasswordOption, kTraceOption, kVerifyOption}, runWriteCommand},
      {"clone", {"clone [--port DEV]... [--all] FILE [--password TEXT] [--trace FILE] [--verify] "
                 "[--radio-ids IDS.csv | --radio-id-start N] [--log LOG.csv]"},
       "clone FILE onto radios, keeping each radio's identity; several ports at once (two radios with one serial "
       "number refused; the codeplug's own radio written)",
       {{"port", "DEV", "a cable's device node; give it once per radio (default: the one cable found)"},
        {"all", "", "clone onto every cable found"},
        kPasswordOption,
        {"trace", "FILE", "append what passes on the serial line to FILE (FILE.PORT for each of several ports)", kTrace},
        kVerifyOption,
        {"radio-ids", "IDS.csv", "give each radio the Radio ID of its serial number in IDS.csv (header "
                                 "\"Serial Number,Radio ID\"); a radio missing from it stops the clone before "
                                 "any radio is written"},
        {"radio-id-start", "N", "give the radios the Radio IDs N, N+1, ... in the order of the ports"},
        {"log", "LOG.csv", "add one line per radio to LOG.csv: time, port, serial number, model, Radio ID "
                           "before and after, result, verified", "the log"}},
       runCloneCommand},
      {"backups", {"backups [SERIAL]"},
       "list the backups of every read, newest first (serial, time, path; escaped as show escapes values)", {},
       runBackupsCommand},
      {"doctor", {"doctor [--port DEV]"}, "check the cable, its access, the port and the radio, one line a check",
       {{"port", "DEV", "check this device node (default: every cable found)"}}, runDoctorCommand},
      {"help", {"help [COMMAND]"}, "print the help of keltra-cli or of one command", {}, runHelpCommand},
  };
  // Returns a reference to the static table and never a copy, so the pointers that findCliCommand
  // hands out point into it.
  return commands;
}

// A linear scan that compares names exactly, case included. The first entry with that name wins,
// and an unknown name gives nullptr, which runHelpCommand reports as a usage error.
const CliCommand* findCliCommand(const std::string& name) {
  for (const CliCommand& command : cliCommands())
    if (command.name == name) return &command;
  return nullptr;
}
