/*
 * Builds the codeplug's text by calling the topic appenders in report order, and provides helpers
 * that split "A / B" paths and list values and escape values into one line each.
 * renderCodeplugText writes the sections as "[Title]" and "Label = value" lines.
 */
#include "CodeplugText.h"

#include <cstdio>

TextSections codeplugText(const ImageBytes& image, int language) {
  // All four appenders push onto this one vector, so the call order below is the report's section
  // order.
  TextSections out;
  appendRadioSettingsText(image, language, out);
  appendContactsText(image, language, out);
  appendListsText(image, language, out);
  appendChannelsText(image, language, out);
  return out;
}

const char* const kRxGroupMemberSeparator = ", ";
const char* const kScanMemberSeparator = " ";

std::pair<std::string, std::string> splitTextPath(const std::string& text) {
  static const std::string kPathSeparator = " / ";
  const std::size_t at = text.find(kPathSeparator);
  if (at == std::string::npos) return {text, ""};
  return {text.substr(0, at), text.substr(at + kPathSeparator.size())};
}

std::vector<std::string> splitMembers(const std::string& value, const std::string& separator) {
  std::vector<std::string> members;
  // An empty value yields no members, not one empty member; a trailing separator yields a last
  // empty member.
  if (value.empty()) return members;
  std::size_t from = 0;
  for (std::size_t at; (at = value.find(separator, from)) != std::string::npos; from = at + separator.size())
    members.push_back(value.substr(from, at - from));
  members.push_back(value.substr(from));
  return members;
}

std::string escapeTextValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      // "\x1F" is four characters plus the terminator, so five bytes suffice.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string renderCodeplugText(const TextSections& sections) {
  std::string out;
  for (const TextSection& section : sections) {
    out += "[" + section.title + "]\n";
    // Only values are escaped; titles and labels are written as they are.
    for (const TextRow& row : section.rows) out += row.label + " = " + escapeTextValue(row.value) + "\n";
  }
  return out;
}
