/*
 * Three commands on a codeplug file, each opened with openCodeplugChecked so a refused password
 * stops it before any output. Info prints fixed "key: value" lines, save writes the opened image
 * under a new name, and show renders the image as text.
 */
#include "FileCommands.h"

#include <algorithm>
#include <cstdio>

#include "CliSupport.h"
#include "CodeplugText.h"
#include "DeviceInfo.h"
#include "Password.h"
#include "Records.h"

namespace {
void printLine(const char* key, const std::string& value) { std::printf("%s: %s\n", key, value.c_str()); }
}  // namespace

int runInfoCommand(const CliArgs& args) {
  if (args.positional.size() != 1) return usageError(args, "info needs exactly one FILE");
  ImageBytes image{};
  if (!openCodeplugChecked(args.positional[0], args.password, image)) return kExitFileError;

  printLine("model", modelName(modelOf(image)));
  // Only two bands are told apart: any image that isBand470 rejects is reported as 403-425 MHz.
  printLine("band", isBand470(image) ? "403-470 MHz" : "403-425 MHz");
  printLine("model-number", modelNumberText(image));
  printLine("serial-number", serialNumberText(image));
  printLine("ovrel-number", ovrelNumberText(image));
  printLine("firmware-version", firmwareVersionText(image));
  printLine("codeplug-version", codeplugVersionText(image));
  printLine("last-programmed", lastProgrammedText(image));
  // These are counts of records in use in each table, not the tables' capacity.
  printLine("channels", std::to_string(countInUse(image, RecordTable::Channels)));
  printLine("calls", std::to_string(countInUse(image, RecordTable::Calls)));
  printLine("rx-group-lists", std::to_string(countInUse(image, RecordTable::RxGroupLists)));
  printLine("scan-lists", std::to_string(countInUse(image, RecordTable::ScanLists)));
  // The stored count byte is capped at the number of slots, so a byte of 200 prints
  // kTextMessageSlots whenever that is smaller.
  const int messages = std::min<int>(image[kTextMessageCount], static_cast<int>(kTextMessageSlots));
  printLine("text-messages", std::to_string(messages));
  printLine("password", hasPassword(image) ? "yes" : "no");
  return kExitOk;
}

int runSaveCommand(const CliArgs& args) {
  if (args.positional.size() != 1 || !args.output) return usageError(args, "save needs IN and -o OUT");
  ImageBytes image{};
  if (!openCodeplugChecked(args.positional[0], args.password, image)) return kExitFileError;
  return saveCodeplugAs(*args.output, image, {args.positional[0]}) ? kExitOk : kExitFileError;
}

int runShowCommand(const CliArgs& args) {
  if (args.positional.size() != 1) return usageError(args, "show needs exactly one FILE");
  // "zh" gives 1; any other value, or no --lang, gives 0.
  const int language = args.lang && *args.lang == "zh" ? 1 : 0;
  ImageBytes image{};
  if (!openCodeplugChecked(args.positional[0], args.password, image)) return kExitFileError;
  const std::string text = renderCodeplugText(codeplugText(image, language));
  // Without -o the rendered text goes to standard output.
  return writeOutputFile(args.output.value_or("-"), text, {args.positional[0]}) ? kExitOk : kExitFileError;
}
