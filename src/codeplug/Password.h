#pragma once
#include <string>
#include "CodeplugImage.h"

// The stored password: bytes 0x207..0x20E up to the first zero byte.
std::string storedPassword(const ImageBytes& image);
// A password is needed whenever byte 0x207 is non-zero.
bool hasPassword(const ImageBytes& image);
// Exact, case-sensitive comparison with the stored text.
bool passwordMatches(const ImageBytes& image, const std::string& typed);
