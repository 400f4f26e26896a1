// How the messages of entered values name where a value stands and join
// their parts, in either language: "line 4, column 9: RX / Frequency (MHz)
// = 480: reason" / "第 4 行，第 9 列：接收 / 频率 (MHz) = 480：reason".
#pragma once
#include <string>
#include <vector>

// "line 12" / "第 12 行"
std::string linePlace(int line, int language);
// "line 4, column 9" / "第 4 行，第 9 列"
std::string cellPlace(int line, int column, int language);
// What follows the place and each part of a message: ": " / "："
const char* messagePartEnd(int language);
// The parts joined: "line 3: Call ID = 0: reason"; empty parts are left out.
std::string messageLine(const std::vector<std::string>& parts, int language);
