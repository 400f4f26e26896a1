/*
 * Picks a BiText's language by LanguageFlag at call time, joins BiStrings language by language,
 * and makes a pair from one text.
 */
#include "BiText.h"

#include "CodeplugImage.h"

const char* BiText::text() const { return in(LanguageFlag.load()); }

BiString operator+(const BiString& a, const BiString& b) { return {a.en + b.en, a.zh + b.zh}; }

BiString sameInBoth(const std::string& text) { return {text, text}; }
