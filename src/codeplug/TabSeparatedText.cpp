/*
 * Converts table text between the clipboard form and rows of cells. Reading splits the text into
 * lines at LF and drops blank lines at the end. It then takes the CR off each line, splits the
 * line into cells at tabs and removes a cell's enclosing quotes. Writing joins the cells with tabs
 * and ends every row with LF; it adds no quotes. trimmedCell and isBlank both rely on blankLength,
 * which spots ASCII and Unicode blanks by their UTF-8 bytes.
 */
#include "TabSeparatedText.h"

#include <cstddef>

namespace {
constexpr char kCellSeparator = '\t';
constexpr char kRowEnd = '\n';
constexpr char kQuote = '"';

// The length of the blank (white space or separator) that starts at `at`,
// or 0 when none does. The text is UTF-8.
std::size_t blankLength(const std::string& text, std::size_t at) {
  // Past the end the lambda yields 0, which matches no blank. A multi-byte test at the end of the
  // text therefore fails instead of reading out of range.
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned b0 = byte(at);
  // The range '\t' to '\r' covers tab, LF, vertical tab, form feed and CR.
  if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
  if (b0 == 0xC2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;   // U+0085, U+00A0
  if (b0 == 0xE1 && byte(at + 1) == 0x9A && byte(at + 2) == 0x80) return 3;     // U+1680
  if (b0 == 0xE3 && byte(at + 1) == 0x80 && byte(at + 2) == 0x80) return 3;     // U+3000
  if (b0 == 0xE2 && byte(at + 1) == 0x80) {
    const unsigned b2 = byte(at + 2);
    if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;   // U+2000-200A, 2028, 2029, 202F
  }
  if (b0 == 0xE2 && byte(at + 1) == 0x81 && byte(at + 2) == 0x9F) return 3;     // U+205F
  return 0;
}

bool isBlank(const std::string& line) {
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = blankLength(line, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string unquoted(const std::string& cell) {
  if (cell.size() < 2 || cell.front() != kQuote || cell.back() != kQuote) return cell;
  std::string inner;
  for (std::size_t at = 1; at + 1 < cell.size(); ++at) {
    inner += cell[at];
    // The test `at + 2 < cell.size()` keeps the closing quote out of the pair. A doubled quote
    // inside the cell is copied once and its second half skipped, so "a""b" in quotes becomes a"b,
    // while a lone inner quote is kept.
    if (cell[at] == kQuote && at + 2 < cell.size() && cell[at + 1] == kQuote) ++at;
  }
  return inner;
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  // There is always one more part than there are separators. An empty text gives one empty part,
  // and "a\tb\t" gives "a", "b" and "".
  for (std::size_t end; (end = text.find(separator, from)) != std::string::npos; from = end + 1)
    parts.push_back(text.substr(from, end - from));
  parts.push_back(text.substr(from));
  return parts;
}
}  // namespace

TextRows readTabSeparated(const std::string& text) {
  std::vector<std::string> lines = splitAt(text, kRowEnd);
  while (!lines.empty() && isBlank(lines.back())) lines.pop_back();
  TextRows rows;
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    for (const std::string& cell : splitAt(line, kCellSeparator)) cells.push_back(unquoted(cell));
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::string writeTabSeparated(const TextRows& rows) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += kCellSeparator;
      text += row[c];
    }
    text += kRowEnd;
  }
  return text;
}

std::string trimmedCell(const std::string& cell) {
  std::size_t from = 0;
  while (from < cell.size() && blankLength(cell, from) > 0) from += blankLength(cell, from);
  std::size_t to = cell.size();
  // A blank ends the cell when one starts at any of the last three bytes
  // and reaches exactly to the end.
  for (bool trimmed = true; trimmed && to > from;) {
    trimmed = false;
    // UTF-8 cannot be read backwards, so each step tries a blank of 1, 2 or 3 bytes that ends
    // exactly at `to`. Take a cell ending in U+3000 (E3 80 80): lengths 1 and 2 start on 0x80 and
    // give 0, and length 3 gives 3, so `to` drops by 3. The bound `to - from` keeps the search out
    // of the part already trimmed.
    for (std::size_t length = 1; length <= 3 && length <= to - from; ++length)
      if (blankLength(cell, to - length) == length) {
        to -= length;
        trimmed = true;
        break;
      }
  }
  return cell.substr(from, to - from);
}
