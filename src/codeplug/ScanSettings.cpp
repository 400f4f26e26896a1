#include "ScanSettings.h"

const ScanTiming kDigitalHangTiming{{"Digital Hang Time (ms)", "数字闲置时间 (msec)"}, {500, 10000, 500, false, 5},
                                    kScanDigitalHangTime};
const ScanTiming kAnalogHangTiming{{"Analog Hang Time (ms)", "模拟闲置时间 (msec)"}, {500, 10000, 500, false, 5},
                                   kScanAnalogHangTime};
const ScanTiming kPriorityIntervalTiming{
    {"Priority Scan Interval Time (ms)", "优先级扫描间隔时间 (msec)"}, {750, 5000, 250, false, 4}, kPriorityScanInterval};
const CheckField kTalkback{{"Talkback", "对讲"}, kToneOptions, 0x01};

int scanTimingShown(const ImageBytes& image, const ScanTiming& timing) {
  return image[timing.offset] * timing.range.step;
}

void storeScanTiming(ImageBytes& image, const ScanTiming& timing, int milliseconds) {
  image[timing.offset] = static_cast<std::uint8_t>(milliseconds / timing.range.step);
}

bool anyScanPriority(const ImageBytes& image) {
  for (std::size_t list = 0; list < kScanListCount; ++list)
    if (image[scanListOffset(list) + kScanListPriority] != 0) return true;
  return false;
}
