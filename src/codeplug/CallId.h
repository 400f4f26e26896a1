// The call ID of a call record and the rules of its entry box: seven digit
// nibbles, most significant first and right-aligned (ID 12 is 00 00 01 20),
// a nibble 0xA standing for the wildcard "*". A valid typed ID is 1 to 7
// characters: digits, then optionally a run of "*", the first three always
// digits; an Individual Call takes no wildcard.
#pragma once
#include <array>
#include <string>

#include "CodeplugImage.h"

constexpr int kCallIdDigits = 7;
constexpr int kCallIdMax = 9999999;
constexpr int kCallIdFirstWildcard = 3;   // 0-based position from which "*" may stand

enum class CallRecordType { Group = 0, Individual = 1, All = 2 };
CallRecordType callRecordTypeOf(const ImageBytes& image, int index);     // bits 2-4 of the kind byte
const char* callRecordTypeName(CallRecordType type, int language);       // "Group Call" / "组呼" ...
// The call-name list: 0 is "None" / "无", k (1..128) is "Call<k>" / "呼叫<k>"
// and stands for call record k - 1.
std::string callName(int number, int language);

// The ID as shown: leading 0 nibbles dropped, 0xA as "*", any other nibble
// as its decimal value (0xB..0xF give two characters). "*******" for the All
// Call.
std::string callIdText(const ImageBytes& image, int index);

// The seven ID nibbles as the call page shows them (a reserved ID as 1),
// most significant first: what the calls are sorted by.
std::array<unsigned, kCallIdDigits> shownCallIdNibbles(const ImageBytes& image, int index);

// 1000000, 2000000 ... 9000000: numbers the radio does not take as an ID.
bool isReservedCallId(const std::string& text);
// On opening a record: a stored reserved ID becomes 1 (00 00 00 10).
// Returns true when the bytes were repaired.
bool repairReservedCallId(ImageBytes& image, int index);


// Commit of a typed text: refused (false, nothing stored) when it reads as
// 0 or is empty; otherwise every character becomes a nibble, right-aligned.
bool storeCallIdText(ImageBytes& image, int index, const std::string& text);
// The text shown after a commit: a text that begins with "0" is shown as the
// number of its leading digits.
std::string committedCallIdText(const std::string& text);
// Stores a number (the arrows).
void storeCallIdNumber(ImageBytes& image, int index, int number);

// The arrows: up from 9999999 gives 1, and 999999, 1999999 ... 8999999 go
// up by two (skipping the reserved IDs); down mirrors it.
int stepCallId(long long number, bool up);

// What a key typed into the box does. `key` is a digit, '*', '\b'
// (Backspace) or 0x7F (Delete); [selStart, selEnd) is the selection (equal
// for a plain caret). Warn: the edit would move a "*" into the first three
// characters; the box shows the warning and returns to the last committed
// text.
enum class CallIdKey { Accept, Ignore, Warn };
CallIdKey callIdKeyRule(const std::string& text, int selStart, int selEnd, char key, bool individual);

// A text pasted (or otherwise put whole) into the box is kept only when it
// is a valid ID text of the call's type.
bool isValidCallIdText(const std::string& text, bool individual);
