// File errors and other document messages, in both languages.
#pragma once
#include "BiText.h"

namespace FileErrors {
extern const BiText kCannotOpen;             // #1 Open, command line
extern const BiText kBadFormat;              // #2 Open
extern const BiText kBadFormatCommandLine;   // #2 command line
extern const BiText kBadFormatRead;          // #2 after a radio read
extern const BiText kCannotSave;             // #10
extern const BiText kPassword;               // #20
}

extern const BiText kFileInUseSuffix;        // after the file name
extern const BiText kSaveChangesQuestion;    // "Save changes to %s?"
extern const BiText kNoDeviceDetected;
extern const char* const kCaptionCps;        // "CPS"
