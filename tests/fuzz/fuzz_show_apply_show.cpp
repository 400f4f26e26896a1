// Differential: an image File > Open accepts, shown as text and that text
// applied back onto it (also with --replace), is accepted, and shows the
// same text again in both languages.
#include "CodeplugFile.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ImageBytes image{};
  if (parseCodeplugFileChecked(std::vector<std::uint8_t>(data, data + size), image) != FileStatus::Ok) return 0;
  for (int language : {0, 1}) {
    const std::string shown = renderCodeplugText(codeplugText(image, language));
    for (bool replace : {false, true}) {
      ImageBytes applied = image;
      PatchOptions options;
      options.replace = replace;
      options.language = language;
      const PatchResult result = applyCodeplugPatch(applied, shown, options);
      const std::string what = std::string(replace ? "apply --replace" : "apply") + " of show in language " +
                               std::to_string(language);
      fuzzCheck(result.ok(), what + " is refused: " + (result.errors.empty() ? "" : result.errors.front()));
      const std::string again = renderCodeplugText(codeplugText(applied, language));
      fuzzCheck(again == shown, what + " shows another text");
    }
  }
  return 0;
}

std::vector<std::string> fuzzSeeds() { return sampleFileSeeds(); }
