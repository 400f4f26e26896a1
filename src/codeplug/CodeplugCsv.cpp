#include "CodeplugCsv.h"

#include "CsvLayouts.h"
#include "Records.h"

namespace {
RecordTable tableOf(CsvLayout layout) { return layout == CsvLayout::Contacts ? RecordTable::Calls : RecordTable::Channels; }

CsvReading readLayout(const ImageBytes& image, const CsvTable& table) {
  const CsvRecord& header = table.records.front();
  if (isRecordsCsvHeader(header)) return readRecordsCsv(image, table);
  if (isCommonChannelHeader(header)) return readCommonChannelCsv(table);
  CsvReading reading;
  reading.errors.push_back("line " + std::to_string(header.line) +
                           ": the header is neither keltra-cli export's (Slot, then rows of show) nor the common "
                           "channel layout's (Location, Name, Frequency, ...)");
  return reading;
}

// The tree's message when the last record of a table would go, without
// its trailing blank.
std::string lastRecordMessage(RecordTable table) {
  std::string text = (table == RecordTable::Calls ? RecordMessages::kMinCall : RecordMessages::kMinChannel).en;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
}  // namespace

CsvImportResult importCsv(ImageBytes& image, const std::string& text, const CsvImportOptions& options) {
  CsvImportResult result;
  const CsvTable table = readCsv(text);
  if (!table.ok()) {
    result.errors.push_back(table.error);
    return result;
  }
  if (table.records.empty()) {
    result.errors.push_back("the file is empty: a CSV file starts with its header line");
    return result;
  }
  CsvReading reading = readLayout(image, table);
  result.layout = reading.layout;
  result.records = static_cast<int>(reading.records.size());
  result.warnings = std::move(reading.warnings);
  if (!reading.errors.empty()) {
    result.errors = std::move(reading.errors);
    return result;
  }
  if (options.replace && reading.records.empty()) {
    result.errors.push_back("line " + std::to_string(table.records.front().line) +
                            ": --replace with no record in the file: " + lastRecordMessage(tableOf(reading.layout)));
    return result;
  }
  PatchOptions patchOptions;
  patchOptions.replace = options.replace;
  patchOptions.table = tableOf(reading.layout);
  ImageBytes entered = image;
  const PatchResult patched = applyPatchRecords(entered, reading.records, patchOptions);
  result.errors = patched.errors;
  result.warnings.insert(result.warnings.end(), patched.warnings.begin(), patched.warnings.end());
  if (result.ok()) image = entered;
  return result;
}

CsvExport exportCsv(const ImageBytes& image, CsvLayout layout, int language) {
  CsvExport out;
  if (layout == CsvLayout::CommonChannels) out.text = writeCommonChannelCsv(image, out.warnings);
  else out.text = writeRecordsCsv(image, tableOf(layout), language);
  out.records = static_cast<int>(readCsv(out.text).records.size()) - 1;
  return out;
}
