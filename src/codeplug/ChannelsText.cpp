// Channels / Channel n: every channel in use, in slot order.
#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "Records.h"

std::optional<TextSection> channelText(const ImageBytes& image, int index, int language) {
  if (!channelInUse(image, index)) return std::nullopt;
  return TextSection{channelSectionTitle(index + 1, language), channelRows(image, index + 1, language)};
}

void appendChannelsText(const ImageBytes& image, int language, TextSections& out) {
  for (int index = 0; index < static_cast<int>(kChannelCount); ++index)
    if (auto s = channelText(image, index, language)) out.push_back(std::move(*s));
}
