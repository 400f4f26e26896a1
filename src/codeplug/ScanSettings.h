// The radio-wide scan timing of the scan settings page: two hang times and
// the priority scan interval (stored in steps) and Talkback.
#pragma once
#include <cstddef>
#include <string>

#include "CodeplugImage.h"

struct ScanTiming {
  std::size_t offset;   // the stored byte: milliseconds / step
  int min, max, step;   // milliseconds
};
extern const ScanTiming kDigitalHangTiming;      // 500 .. 10000 ms, step 500
extern const ScanTiming kAnalogHangTiming;       // 500 .. 10000 ms, step 500
extern const ScanTiming kPriorityIntervalTiming; // 750 .. 5000 ms, step 250

// The milliseconds shown: the stored byte times the step.
int scanTimingShown(const ImageBytes& image, const ScanTiming& timing);
bool talkback(const ImageBytes& image);
// The priority interval applies only when a scan list has a priority channel.
bool anyScanPriority(const ImageBytes& image);
