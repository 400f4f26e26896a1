// Differential: an image File > Open accepts, exported to CSV in each
// layout and language and imported back onto itself, changes no byte.
#include "CodeplugCsv.h"
#include "CodeplugFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ImageBytes image{};
  if (parseCodeplugFileChecked(std::vector<std::uint8_t>(data, data + size), image) != FileStatus::Ok) return 0;
  for (int language : {0, 1}) {
    for (CsvLayout layout : {CsvLayout::Channels, CsvLayout::Contacts, CsvLayout::CommonChannels}) {
      const CsvExport exported = exportCsv(image, layout, language);
      if (exported.records == 0) continue;   // an import needs a record
      ImageBytes imported = image;
      CsvImportOptions options;
      options.language = language;
      const CsvImportResult result = importCsv(imported, exported.text, options);
      const std::string what = "export in layout " + std::to_string(int(layout)) + ", language " + std::to_string(language);
      fuzzCheck(result.ok(), what + " is refused on import: " + (result.errors.empty() ? "" : result.errors.front()));
      fuzzCheck(imported == image, what + " changes the codeplug on import: " + firstDifference(image, imported));
    }
  }
  return 0;
}

std::vector<std::string> fuzzSeeds() { return sampleFileSeeds(); }
