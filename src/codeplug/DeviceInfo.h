// The texts of the device information page, shared with `keltra-cli info`
// and the report. All results are UTF-8; bytes 0x80..0xFF are shown as the
// Latin-1 character of that code.
#pragma once
#include <string>
#include "CodeplugImage.h"

std::string modelNumberText(const ImageBytes& image);
std::string ovrelNumberText(const ImageBytes& image);
std::string serialNumberText(const ImageBytes& image);
std::string firmwareVersionText(const ImageBytes& image);
std::string codeplugVersionText(const ImageBytes& image);
std::string frequencyRangeText(const ImageBytes& image);      // "403MHz ~ 470MHz"
// The report's and `show`'s form: "403.000000 ~ 470.000000" or "... 425.000000".
std::string reportFrequencyRangeText(const ImageBytes& image);
std::string lastProgrammedText(const ImageBytes& image);      // "2015/3/7  14:5" or ""
std::string sct3258SwVersionText(const ImageBytes& image);
std::string sct3258HwVersionText(const ImageBytes& image);

// 0x009E, or 0x00CE for the 470 MHz band, stored at 0x100 each time the page
// is set up.
void applyInfoBandWord(ImageBytes& image);
