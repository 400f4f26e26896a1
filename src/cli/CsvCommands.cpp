/*
 * Runs the export and import commands on a codeplug file. Export turns one table of the opened
 * image into CSV text, and import merges CSV text into a CodeplugDocument and saves the result to
 * a new file. Both commands check their arguments with usageError and open the codeplug through
 * openCodeplugChecked, which takes the password, before doing any work.
 */
#include "CsvCommands.h"

#include <cstdio>

#include "CliSupport.h"
#include "CodeplugDocument.h"

namespace {
const char* const kCommonFormat = "common";
}  // namespace

int runExportCommand(const CliArgs& args) {
  if (args.positional.size() != 1) return usageError(args, "export needs exactly one FILE");
  // Equal flags mean both or neither were given, so exactly one of them must be set.
  if (args.channels == args.contacts) return usageError(args, "export needs one of --channels and --contacts");
  const bool common = args.format && *args.format == kCommonFormat;
  if (common && args.contacts) return usageError(args, "--format common holds channels only");
  if (common && args.lang && *args.lang != "en") return usageError(args, "--format common is written in English");
  // Only "zh" selects 1; no --lang, or any other value, gives 0.
  const int language = args.lang && *args.lang == "zh" ? 1 : 0;
  ImageBytes image{};
  if (!openCodeplugChecked(args.positional[0], args.password, image)) return kExitFileError;
  const CsvLayout layout = common ? CsvLayout::CommonChannels : args.channels ? CsvLayout::Channels : CsvLayout::Contacts;
  const CsvExport exported = exportCsv(image, layout, language);
  for (const std::string& warning : exported.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  // Without -o the CSV goes to "-", standard output, while the warnings went to stderr so they
  // stay out of it.
  return writeOutputFile(args.output.value_or("-"), exported.text, {args.positional[0]}) ? kExitOk : kExitFileError;
}

int runImportCommand(const CliArgs& args) {
  if (args.positional.size() != 2 || !args.output) return usageError(args, "import needs FILE, IN.csv and -o OUT");
  ImageBytes opened{};
  if (!openCodeplugChecked(args.positional[0], args.password, opened)) return kExitFileError;
  CodeplugDocument doc(opened);
  std::string text;
  if (!readTextArgument(args.positional[1], "CSV file", text)) return kExitFileError;
  CsvImportOptions options;
  options.replace = args.replace;
  const CsvImportResult result = doc.importCsv(text, options);
  // When the import reports errors nothing is saved, and the exit code is kExitRefused.
  if (!printEntryOutcome(result.warnings, result.errors, result.moreErrors)) return kExitRefused;
  return saveCodeplugAs(*args.output, doc.image(), {args.positional[0], inputPathOf(args.positional[1])}) ? kExitOk
                                                                                                      : kExitFileError;
}
