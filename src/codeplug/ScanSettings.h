// The radio-wide scan timing of the scan settings page: two hang times and
// the priority scan interval, each stored as milliseconds / step, and
// Talkback.
#pragma once
#include <cstddef>

#include "BiText.h"
#include "CodeplugImage.h"
#include "GeneralSettings.h"
#include "NumericRange.h"

struct ScanTiming {
  BiText label;         // the page's label
  NumericRange range;   // milliseconds
  std::size_t offset;   // the stored byte: milliseconds / range.step
};
extern const ScanTiming kDigitalHangTiming;      // 500 .. 10000 ms, step 500
extern const ScanTiming kAnalogHangTiming;       // 500 .. 10000 ms, step 500
extern const ScanTiming kPriorityIntervalTiming; // 750 .. 5000 ms, step 250
extern const CheckField kTalkback;               // bit 0 of 0x210

// The milliseconds shown: the stored byte times the step.
int scanTimingShown(const ImageBytes& image, const ScanTiming& timing);
// Stores milliseconds as the byte (divided by the step, toward zero).
void storeScanTiming(ImageBytes& image, const ScanTiming& timing, int milliseconds);
// The priority interval applies only when a scan list has a priority channel.
bool anyScanPriority(const ImageBytes& image);
