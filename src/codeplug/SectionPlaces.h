// Where a section of the codeplug's text (`keltra-cli show`, `diff`) is
// edited: a radio-wide page, or a record of a table and its page.
#pragma once
#include <string>

#include "Records.h"

enum class SectionPage { Unknown, DeviceInformation, GeneralSettings, Buttons, TextMessages, ScanSettings, Record };

struct SectionPlace {
  SectionPage page = SectionPage::Unknown;
  RecordTable table = RecordTable::Channels;   // for a Record
  int number = 0;                              // 1-based, for a Record
};

// The place of a section title ("Analog Settings", "Channels / Channel 3")
// in the given language; Unknown for a title no section has.
SectionPlace sectionPlace(const std::string& title, int language);
