// A CSV file imported onto each demo codeplug, as `keltra-cli import` and
// File > Import read it, in whichever layout its header names (the records
// of `export`, the common channel layout). The first byte picks --replace
// and the language.
//
// A refused import leaves the codeplug untouched; an accepted one imported
// once more is accepted and changes no byte.
#include <fstream>
#include <iterator>

#include "CodeplugCsv.h"
#include "FuzzSupport.h"
#include "MessageLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CsvImportOptions options;
  options.replace = (data[0] & 1) != 0;
  options.language = (data[0] >> 1) & 1;
  const std::string text(fuzzText(data + 1, size - 1));
  for (const ImageBytes& sample : fuzzSamples()) {
    ImageBytes image = sample;
    const CsvImportResult result = importCsv(image, text, options);
    fuzzCheck(result.errors.size() <= kListedMessages, "more errors listed than an import keeps");
    if (!result.ok()) {
      fuzzCheck(image == sample, "a refused import changed the codeplug: " + firstDifference(sample, image));
      continue;
    }
    ImageBytes again = image;
    const CsvImportResult second = importCsv(again, text, options);
    fuzzCheck(second.ok(), "an accepted import is refused on its own result: " +
                               (second.errors.empty() ? std::string() : second.errors.front()));
    fuzzCheck(again == image, "an accepted import does not read back as given: " + firstDifference(image, again));
  }
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  std::vector<std::string> seeds;
  for (const ImageBytes& image : fuzzSamples())
    for (int language : {0, 1})
      for (CsvLayout layout : {CsvLayout::Channels, CsvLayout::Contacts, CsvLayout::CommonChannels})
        seeds.push_back(std::string(1, char(language << 1)) + exportCsv(image, layout, language).text);
  std::ifstream fixture(std::string(KELTRA_CSV_FIXTURES_DIR) + "/uhf-repeaters.csv", std::ios::binary);
  seeds.push_back(std::string(1, '\0') + std::string(std::istreambuf_iterator<char>(fixture), {}));
  return seeds;
}
