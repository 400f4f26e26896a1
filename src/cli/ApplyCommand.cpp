/*
 * Opens a codeplug, applies a text file of changes to it and writes the result to the output path
 * given with -o.
 */
#include "ApplyCommand.h"

#include "CliSupport.h"
#include "CodeplugDocument.h"

int runApplyCommand(const CliArgs& args) {
  // Exactly two positional arguments and an output path are required; anything else is a usage
  // error.
  if (args.positional.size() != 2 || !args.output) return usageError(args, "apply needs FILE, CHANGES and -o OUT");
  ImageBytes opened{};
  if (!openCodeplugChecked(args.positional[0], args.password, opened)) return kExitFileError;
  CodeplugDocument doc(opened);
  std::string changes;
  if (!readTextArgument(args.positional[1], "changes", changes)) return kExitFileError;
  PatchOptions options;
  options.replace = args.replace;
  options.radioId = args.radioId;
  const PatchResult result = doc.applyPatch(changes, options);
  // Records a transfer deletes and references it drops are warned of first.
  std::vector<std::string> warnings = result.changes;
  warnings.insert(warnings.end(), result.warnings.begin(), result.warnings.end());
  // When printEntryOutcome refuses, the command ends with kExitRefused and nothing is saved.
  if (!printEntryOutcome(warnings, result.errors, result.moreErrors)) return kExitRefused;
  return saveCodeplugAs(*args.output, doc.image(), {args.positional[0], inputPathOf(args.positional[1])}) ? kExitOk
                                                                                                      : kExitFileError;
}
