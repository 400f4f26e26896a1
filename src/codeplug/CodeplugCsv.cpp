/*
 * Imports and exports channel or call tables as CSV text. importCsv runs readCsv with a callback
 * that treats the first record as the header and uses it to choose a layout reader; each later
 * record goes to that reader. Once the reader is finished, its records are entered into a copy of
 * the image through applyPatchRecords. Patch errors are merged with reading errors in file order,
 * and the copy replaces the image only when no error is left. exportCsv writes one layout and
 * counts its records by parsing the written text again.
 */
#include "CodeplugCsv.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "CsvLayouts.h"
#include "MessagePlaces.h"
#include "Records.h"
#include "Utf8.h"

namespace {
const BiText kUnknownHeader{
    "the header is neither keltra-cli export's (Slot, then rows of show) nor the common channel layout's (Location, "
    "Name, Frequency, ...)",
    "表头既不是 keltra-cli export 的 (序号，然后是 show 的各行)，也不是通用信道格式的 (Location, Name, Frequency, ...)"};
const BiText kEmptyFile{"the file is empty: a CSV file starts with its header line", "文件是空的：CSV 文件以表头行开始"};
const BiText kReplaceWithNoRecord{"--replace with no record in the file", "文件中没有记录，无法替换"};

// The Contacts layout enters the call table, and both channel layouts enter the channel table.
RecordTable tableOf(CsvLayout layout) { return layout == CsvLayout::Contacts ? RecordTable::Calls : RecordTable::Channels; }

// The reader of the layout the header names, or null.
std::unique_ptr<CsvLayoutReader> layoutReader(const ImageBytes& image, const CsvRecord& header, int language) {
  // The keltra-cli layout is tested before the common one, so a header that matches both gets the
  // records reader; a null result later becomes the unknown-header error.
  if (isRecordsCsvHeader(header)) return recordsCsvReader(image, header, language);
  if (isCommonChannelHeader(header)) return commonChannelCsvReader(image, header, language);
  return nullptr;
}

// The tree's message when the last record of a table would go, without
// its trailing blank.
std::string lastRecordMessage(RecordTable table, int language) {
  std::string text = (table == RecordTable::Calls ? RecordMessages::kMinCall : RecordMessages::kMinChannel).in(language);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
}  // namespace

CsvImportResult importCsv(ImageBytes& image, const std::string& text, const CsvImportOptions& options) {
  CsvImportResult result;
  const int language = options.language;
  std::optional<CsvRecord> header;
  std::unique_ptr<CsvLayoutReader> reader;
  // Records after a header that matched no layout are dropped; the header alone is kept, so the
  // error can name its line.
  const CsvTable table = readCsv(
      text,
      [&](const CsvRecord& record) {
        if (!header) {
          header = record;
          reader = layoutReader(image, record, language);
        } else if (reader) {
          reader->take(record);
        }
      },
      language);
  // A CSV syntax error ends the import before any layout or content check.
  if (!table.ok()) {
    result.errors.push_back(table.error);
    return result;
  }
  if (!header) {
    result.errors.push_back(kEmptyFile.in(language));
    return result;
  }
  if (!reader) {
    // A header in another encoding (a spreadsheet's GBK, say) is named as such.
    if (const auto refusal = notUtf8Refusal(text)) {
      result.errors.push_back(refusal->in(language));
      return result;
    }
    result.errors.push_back(messageLine({linePlace(header->line, language), kUnknownHeader.in(language)}, language));
    return result;
  }
  // finish is called once, after readCsv has handed over every record and before the reader's
  // results are used.
  reader->finish();
  CsvReading& reading = reader->reading;
  result.layout = reading.layout;
  result.records = static_cast<int>(reading.records.size());
  result.warnings = std::move(reading.warnings);
  // Replace with a file that gives no records and has no reading errors would leave the table
  // empty, so it is refused with the header's line and the minimum-record message; when there are
  // reading errors, those are reported instead.
  if (options.replace && reading.records.empty() && reading.errors.empty()) {
    result.errors.push_back(messageLine({linePlace(header->line, language), kReplaceWithNoRecord.in(language),
                                         lastRecordMessage(tableOf(reading.layout), language)},
                                        language));
    return result;
  }
  // The records read are entered even when some cells could not be read,
  // so that every refused cell of the file is named at once; what Replace
  // would delete is only told of a file that can be entered.
  PatchOptions patchOptions;
  patchOptions.replace = options.replace && reading.errors.empty();
  patchOptions.table = tableOf(reading.layout);
  patchOptions.language = language;
  // Every record is entered into a copy, so the caller's image stays unchanged whenever any error
  // is reported.
  ImageBytes entered = image;
  const PatchResult patched = applyPatchRecords(entered, reading.records, patchOptions);
  MessageList& errors = reading.errors;
  // errorNotes is indexed in step with errors, so each patch error needs a note. orderOf places
  // the error by its record and cell, so patch errors and reading errors come out together in file
  // order.
  for (std::size_t e = 0; e < patched.errors.size(); ++e) {
    const PatchNote& note = patched.errorNotes[e];
    errors.push_back(reading.orderOf(note.record, note.cell), patched.errors[e]);
  }
  result.errors = errors.listed();
  result.moreErrors = errors.more();
  // Warnings are ordered as reading warnings, then the changes the patch made, then the patch's
  // own warnings.
  result.warnings.insert(result.warnings.end(), patched.changes.begin(), patched.changes.end());
  result.warnings.insert(result.warnings.end(), patched.warnings.begin(), patched.warnings.end());
  if (result.ok()) image = entered;
  return result;
}

CsvExport exportCsv(const ImageBytes& image, CsvLayout layout, int language) {
  CsvExport out;
  if (layout == CsvLayout::CommonChannels) out.text = writeCommonChannelCsv(image, out.warnings, language);
  else out.text = writeRecordsCsv(image, tableOf(layout), language);
  // The written header counts as one parsed record, so a header plus three data lines gives 4 - 1
  // = 3.
  out.records = static_cast<int>(readCsv(out.text).records.size()) - 1;
  return out;
}
