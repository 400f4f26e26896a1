// A codeplug file of any length and bytes, opened with every check of
// File > Open; an image the checks accept is shown as `show` prints it in
// both languages, laid out as the report prints it, exported to CSV, and
// every page's open-time repairs are made on it, as opening each page in
// turn does. The repaired codeplug, saved, opens again.
#include "CodeplugCsv.h"
#include "CodeplugFile.h"
#include "CodeplugText.h"
#include "DeviceInfo.h"
#include "FuzzSupport.h"
#include "PatchRules.h"
#include "ReportLayout.h"

namespace {
// Opens every page of the image once: the device information, then each
// page `apply` enters (each record in use, each section without records).
void openEveryPage(ImageBytes& image) {
  applyInfoBandWord(image);
  for (const PatchSectionRule& rule : patchRules()) {
    if (rule.open == nullptr) continue;
    if (rule.records == 0) rule.open(image, 0);
    for (int record = 1; record <= rule.records; ++record)
      if (rule.inUse == nullptr || rule.inUse(image, record)) rule.open(image, record);
  }
}

// The text in both languages, which must list the same sections and rows.
void showInBothLanguages(const ImageBytes& image) {
  const TextSections english = codeplugText(image, 0);
  const TextSections chinese = codeplugText(image, 1);
  fuzzCheck(english.size() == chinese.size(), "show lists other sections in Chinese");
  for (std::size_t i = 0; i < english.size(); ++i)
    fuzzCheck(english[i].rows.size() == chinese[i].rows.size(),
              "show's section " + english[i].title + " has other rows in Chinese");
  renderCodeplugText(english);
  renderCodeplugText(chinese);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ImageBytes image{};
  if (parseCodeplugFileChecked(std::vector<std::uint8_t>(data, data + size), image) != FileStatus::Ok) return 0;
  showInBothLanguages(image);
  for (int language : {0, 1}) {
    layoutReport(image, language, "fuzz.dpg");
    for (CsvLayout layout : {CsvLayout::Channels, CsvLayout::Contacts, CsvLayout::CommonChannels})
      exportCsv(image, layout, language);
  }
  const ImageBytes opened = image;
  openEveryPage(image);
  showInBothLanguages(image);
  ImageBytes reopened{};
  fuzzCheck(parseCodeplugFileChecked(serializeCodeplug(image), reopened) == FileStatus::Ok,
            "the codeplug with its pages' repairs no longer opens: " + firstDifference(opened, image));
  return 0;
}

std::vector<std::string> fuzzSeeds() { return sampleFileSeeds(); }
