// Table text as the clipboard carries it between the record tables and a
// spreadsheet: one line per row, the cells of a row separated by tabs.
#pragma once
#include <string>
#include <vector>

using TextRows = std::vector<std::vector<std::string>>;

// The rows of a pasted text (UTF-8): lines end at LF or CR LF, blank lines
// at the end are dropped, and a cell in double quotes, as a spreadsheet
// writes one, loses them, its doubled quotes becoming one.
TextRows readTabSeparated(const std::string& text);

// The text of copied rows: the cells joined by tabs, each row ended by LF.
std::string writeTabSeparated(const TextRows& rows);

// The cell without the blanks around it (ASCII white space and the Unicode
// separators, as a heading is typed or pasted).
std::string trimmedCell(const std::string& cell);
