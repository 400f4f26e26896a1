/*
 * Reports whether any scan list in the image has a nonzero priority byte.
 */
#include "ScanSettings.h"

bool anyScanPriority(const ImageBytes& image) {
  for (std::size_t list = 0; list < kScanListCount; ++list)
    if (image[scanListOffset(list) + kScanListPriority] != 0) return true;
  return false;
}
