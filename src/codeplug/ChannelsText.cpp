// Channels / Channel n: every channel in use, in slot order.
#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "Records.h"

void appendChannelsText(const ImageBytes& image, int language, TextSections& out) {
  for (int index = 0; index < static_cast<int>(kChannelCount); ++index) {
    if (!channelInUse(image, index)) continue;
    out.push_back({channelSectionTitle(index + 1, language), channelRows(image, index + 1, language)});
  }
}
