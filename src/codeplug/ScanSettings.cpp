#include "ScanSettings.h"

const ScanTiming kDigitalHangTiming{kScanDigitalHangTime, 500, 10000, 500};
const ScanTiming kAnalogHangTiming{kScanAnalogHangTime, 500, 10000, 500};
const ScanTiming kPriorityIntervalTiming{kPriorityScanInterval, 750, 5000, 250};

int scanTimingShown(const ImageBytes& image, const ScanTiming& timing) { return image[timing.offset] * timing.step; }

bool talkback(const ImageBytes& image) { return (image[kScanTalkback] & kScanTalkbackBit) != 0; }

bool anyScanPriority(const ImageBytes& image) {
  for (std::size_t list = 0; list < kScanListCount; ++list)
    if (image[scanListOffset(list) + kScanListPriority] != 0) return true;
  return false;
}
