// A changes text applied onto each demo codeplug, as `keltra-cli apply`
// enters it: the patch reader and every entry rule. The first byte picks
// the options (--replace, --radio-id, the language).
//
// A refused patch leaves the codeplug as it was (the command writes
// nothing); an accepted one reads back as given: the same text applied
// once more is accepted and changes no byte.
#include "CodeplugFile.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "FuzzSupport.h"
#include "MessageLimits.h"

namespace {
PatchOptions optionsOf(std::uint8_t flags) {
  PatchOptions options;
  options.replace = (flags & 1) != 0;
  options.language = (flags >> 1) & 1;
  if (flags & 4) options.radioId = std::to_string(1 + ((flags >> 3) * 314159) % 9999999);
  return options;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const PatchOptions options = optionsOf(data[0]);
  const std::string text(fuzzText(data + 1, size - 1));
  for (const ImageBytes& sample : fuzzSamples()) {
    ImageBytes image = sample;
    const PatchResult result = applyCodeplugPatch(image, text, options);
    fuzzCheck(result.errors.size() <= kListedMessages, "more errors listed than a text keeps");
    fuzzCheck(result.errorNotes.size() == result.errors.size(), "an error without its note");
    if (!result.ok()) continue;
    ImageBytes again = image;
    const PatchResult second = applyCodeplugPatch(again, text, options);
    fuzzCheck(second.ok(), "an accepted patch is refused on its own result: " +
                               (second.errors.empty() ? std::string() : second.errors.front()));
    fuzzCheck(again == image, "an accepted patch does not read back as given: " + firstDifference(image, again));
  }
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  std::vector<std::string> seeds;
  for (const ImageBytes& image : fuzzSamples())
    for (int language : {0, 1}) seeds.push_back(std::string(1, char(language << 1)) + renderCodeplugText(codeplugText(image, language)));
  // A few rows on their own: a setting, a new record, a list's members.
  seeds.push_back(std::string(1, '\0') + "[General Settings]\nRadio Name = FUZZ\n");
  seeds.push_back(std::string(1, '\0') + "[Contacts / Call 100]\nCall Type = Group Call\nCall ID = 100\n");
  seeds.push_back(std::string(1, '\0') + "[Rx Group Lists / List 2]\nMembers = Call 1, Call 2\n");
  return seeds;
}
