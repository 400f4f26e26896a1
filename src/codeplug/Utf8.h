// UTF-8 well-formedness, for telling a user that a file is in another
// encoding rather than that its contents are wrong.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "BiText.h"

// The offset of the first byte that is not part of a well-formed UTF-8
// sequence (overlong forms, surrogates and code points past U+10FFFF
// included), or nothing when the whole text is UTF-8.
std::optional<std::size_t> firstNonUtf8Byte(const std::string& text);

// "not UTF-8: the byte at offset 12 (0xC4) is no UTF-8; save the file as
// UTF-8" for a text in another encoding (a spreadsheet's GBK, say); none
// for a UTF-8 text.
std::optional<BiString> notUtf8Refusal(const std::string& text);

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0
// when the byte there starts none.
std::size_t utf8SequenceLength(const std::string& text, std::size_t at);
