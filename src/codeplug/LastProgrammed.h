#pragma once
#include <ctime>
#include "CodeplugImage.h"

// Writes year+48, month, day, hour, minute of the given local time at
// 0x202..0x206. Without a time (the local time could not be determined) the
// bytes are 0x30, 0, 0, 0xFF, 0xFF.
void StampLastProgrammed(ImageBytes& image, const std::tm* localTime);
// Stamps the current local time.
void StampLastProgrammedNow(ImageBytes& image);
