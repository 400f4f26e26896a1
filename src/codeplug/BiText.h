// An English/Chinese text pair held by the program. The language flag picks
// one at the moment the text is shown. Chinese texts are UTF-8.
#pragma once

struct BiText {
  const char* en;
  const char* zh;
  const char* text() const;                 // by LanguageFlag
  const char* in(int language) const { return language == 1 ? zh : en; }
};
