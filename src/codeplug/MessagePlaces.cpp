/*
 * Builds the place prefixes and joins message parts, using the Chinese text and punctuation when
 * language is 1 and English otherwise.
 */
#include "MessagePlaces.h"

std::string linePlace(int line, int language) {
  return language == 1 ? "第 " + std::to_string(line) + " 行" : "line " + std::to_string(line);
}

std::string cellPlace(int line, int column, int language) {
  if (language == 1) return linePlace(line, language) + "，第 " + std::to_string(column) + " 列";
  return linePlace(line, language) + ", column " + std::to_string(column);
}

const char* messagePartEnd(int language) { return language == 1 ? "：" : ": "; }

std::string messageLine(const std::vector<std::string>& parts, int language) {
  std::string line;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!line.empty()) line += messagePartEnd(language);
    line += part;
  }
  return line;
}
