#pragma once
#include <string>
#include "CodeplugImage.h"

// The stored password: bytes 0x207..0x20E up to the first zero byte, one
// byte a character (Latin-1), as the General Settings page stores what is
// typed there.
std::string storedPassword(const ImageBytes& image);
// A password is needed whenever byte 0x207 is non-zero.
bool hasPassword(const ImageBytes& image);
// Exact, case-sensitive comparison of a typed password with the stored
// text. A typed UTF-8 text (a terminal's, the password box's) is compared
// character for character ("été" matches the stored bytes E9 74 E9, and a
// character past U+00FF matches nothing); a text that is no UTF-8 (a
// terminal in a Latin-1 locale) byte for byte.
bool passwordMatches(const ImageBytes& image, const std::string& typed);
