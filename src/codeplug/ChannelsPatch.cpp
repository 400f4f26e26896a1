// Entering channel sections: a free slot is added with the kind its Channel
// Type row names; every other row goes through the channel pages' rules
// (frequency entry, list and call offers, squelch type defaults, the
// talkaround rule).
#include "ChannelEntry.h"
#include "ChannelFields.h"
#include "ChannelTexts.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "EntryReasons.h"
#include "PatchRules.h"
#include "Records.h"

namespace {

const BiText kNeedsChannelType{"a new channel needs its Channel Type row (Analog or Digital)",
                               "新信道需要它的 信道类型 行 (模拟 或 数字)"};
// ---- Adding and opening ----

bool channelUsed(const ImageBytes& image, int number) { return channelInUse(image, number - 1); }

BiString createChannel(ImageBytes& image, int number, const SectionRows& rows) {
  int kind = -1;
  for (const auto& [label, value] : rows) {
    if (label != ChannelLabels::kChannelType.en && label != ChannelLabels::kChannelType.zh) continue;
    if (value == ChannelLabels::kAnalog.en || value == ChannelLabels::kAnalog.zh) kind = 0;
    if (value == ChannelLabels::kDigital.en || value == ChannelLabels::kDigital.zh) kind = 1;
  }
  if (kind < 0) return kNeedsChannelType;
  TableState state = buildTableState(image, RecordTable::Channels);
  const RecordOpResult added = addChannel(image, state, kind == 0 ? NewChannel::Analog : NewChannel::Digital, number - 1);
  return added.ok() ? BiString() : BiString(*added.refusal);
}

void openChannel(ImageBytes& image, int number) {
  std::uint8_t* r = channelRecordAt(image, number);
  for (Direction dir : {Direction::Rx, Direction::Tx}) repairUnsetFrequency(r, dir, modelOf(image));
  repairScanListReference(image, r);
  repairRxGroupListReference(image, r);
  if (!channelIsAnalog(image, number)) repairContactReference(image, r);
}

std::string titleOf(int number, int language) { return channelSectionTitle(number, language); }
void removeChannel(ImageBytes& image, int number) { freeChannel(image, number - 1); }
std::optional<TextSection> text(const ImageBytes& image, int number, int language) {
  return channelText(image, number - 1, language);
}

}  // namespace

void appendChannelRules(std::vector<PatchSectionRule>& rules) {
  rules.push_back({titleOf, static_cast<int>(kChannelCount), channelUsed, createChannel, openChannel,
                   declaredRows(channelFields()),
                   nullptr, nullptr, nullptr, removeChannel, "Channel Type", text, RecordTable::Channels,
                   {ChannelLabels::kAnalog, ChannelLabels::kDigital}, &ChannelLabels::kChannelType});
}
