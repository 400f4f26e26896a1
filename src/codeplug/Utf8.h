// UTF-8 well-formedness, for telling a user that a file is in another
// encoding rather than that its contents are wrong.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The offset of the first byte that is not part of a well-formed UTF-8
// sequence (overlong forms, surrogates and code points past U+10FFFF
// included), or nothing when the whole text is UTF-8.
std::optional<std::size_t> firstNonUtf8Byte(const std::string& text);
