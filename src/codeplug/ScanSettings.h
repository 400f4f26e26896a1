// The scan settings page's rule beside its fields' declarations
// (RadioSettingsFields.h: Talkback, two hang times and the priority scan
// interval).
#pragma once
#include "CodeplugImage.h"
#include "RadioSettingsFields.h"

// The priority interval applies only when a scan list has a priority channel.
bool anyScanPriority(const ImageBytes& image);
