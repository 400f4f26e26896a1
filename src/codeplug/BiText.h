// An English/Chinese text pair held by the program. The language flag picks
// one at the moment the text is shown. Chinese texts are UTF-8.
#pragma once
#include <string>
#include <utility>

struct BiText {
  const char* en;
  const char* zh;
  const char* text() const;                 // by LanguageFlag
  const char* in(int language) const { return language == 1 ? zh : en; }
};

// A pair made while the program runs: a message with names, numbers or
// typed values in it. Its producer writes both languages side by side; the
// one shown is picked when it is shown, as a BiText's.
struct BiString {
  std::string en, zh;
  BiString() = default;
  BiString(std::string english, std::string chinese) : en(std::move(english)), zh(std::move(chinese)) {}
  // Implicit: a held pair serves wherever a made one is asked for.
  BiString(const BiText& text) : en(text.en), zh(text.zh) {}
  const std::string& in(int language) const { return language == 1 ? zh : en; }
  bool empty() const { return en.empty() && zh.empty(); }
};
BiString operator+(const BiString& a, const BiString& b);
// A text that reads the same in both languages: a value as typed, a number.
BiString sameInBoth(const std::string& text);
// The pair of a producer that writes one language at a time.
template <class Producer>
BiString inBoth(Producer text) {
  return {text(0), text(1)};
}
