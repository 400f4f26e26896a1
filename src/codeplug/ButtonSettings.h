// Side buttons and one-touch access, without any window: the function
// table, the lists each press offers (which depend on the same button's
// other press), the rules that tie a long press to its short press, and the
// one-touch entries with the repairs of their references.
#pragma once
#include <string>
#include <vector>

#include "BiText.h"
#include "CallId.h"
#include "CodeplugImage.h"

// ---- Side buttons ----

constexpr int kButtonFunctionLast = 28;
namespace ButtonCode {
constexpr int kBatteryIndicator = 1, kButtonLock = 3, kMonitor = 9, kNuisanceDelete = 10, kStickyMonitor = 22,
              kUnassigned = 24, kVolumeSet = 26;
}
enum class Press { Short, Long };
constexpr int kSideButtonCount = 2;

// The name of a function code; nullptr for 5, 6, 7 and codes above 28.
const BiText* buttonFunctionName(int code);
// The codes a short press offers, given the same button's long press.
std::vector<int> shortPressCodes(int longPress);
// The codes a long press offers, given the same button's short press.
std::vector<int> longPressCodes(int shortPress);
// Codes ordered by their names in a language, as the lists show them.
std::vector<int> sortedByName(std::vector<int> codes, int language);

std::size_t buttonOffset(int button, Press press);   // button 0 or 1
int buttonCodeAt(const ImageBytes& image, int button, Press press);
// The code the list selects: the stored code, "Unassigned" for a code above
// 28, -1 (no selection) for a code the list does not offer.
int shownButtonCode(const ImageBytes& image, int button, Press press);
std::string buttonText(const ImageBytes& image, int button, Press press, int language);

// A short press chosen: stores it; Monitor forces Sticky Monitor as the
// long press, Battery Indicator and Volume Set force Unassigned.
void chooseShortPress(ImageBytes& image, int button, int code);
void chooseLongPress(ImageBytes& image, int button, int code);

// ---- One-touch access ----

enum class CallType { Voice = 0, CallAlert = 1, TextMessage = 2 };
constexpr int kCallTypeCount = 3;
const BiText& callTypeName(int type);
const BiText& noCallText();                         // "None"

// The entry's second byte: the call type and the 0-based message.
namespace OneTouchBits {
constexpr unsigned kTypeMask = 0x0F;
constexpr unsigned kMessageMask = 0xF0;
constexpr unsigned kMessageShift = 4;
}  // namespace OneTouchBits

struct OneTouchEntry {
  int call;           // 0 none, else 1..255 as stored
  int type;           // bits 0-3
  int message;        // bits 4-7
};
OneTouchEntry oneTouchEntry(const ImageBytes& image, int entry);   // entry 0..5
std::size_t oneTouchOffset(int entry);

// The calls an entry may name: in use and a group or individual call.
bool callSelectable(const ImageBytes& image, int number);
std::vector<int> selectableCalls(const ImageBytes& image);
bool isIndividualCall(const ImageBytes& image, int number);

// Opening the page: the entries' references (dangling calls, All Calls,
// message indexes beyond the count, text-message entries without messages,
// ReferenceMap.h) and call alerts of a call that is no individual call are
// repaired in place.
void repairOneTouchEntries(ImageBytes& image);

// Texts of the grid's cells (after the repairs): call, call type, message.
std::string oneTouchCallText(const ImageBytes& image, int entry, int language);
std::string oneTouchTypeText(const ImageBytes& image, int entry, int language);   // "" for 3..15
std::string oneTouchMessageText(const ImageBytes& image, int entry, int language);
// Whether the call type and message cells apply to an entry.
bool oneTouchTypeApplies(const ImageBytes& image, int entry);
bool oneTouchMessageApplies(const ImageBytes& image, int entry);

// The types the call type list offers for an entry.
std::vector<int> offeredCallTypes(const ImageBytes& image, int entry);
void chooseOneTouchCall(ImageBytes& image, int entry, int call);
void chooseOneTouchType(ImageBytes& image, int entry, int type);
void chooseOneTouchMessage(ImageBytes& image, int entry, int message);

namespace ButtonTexts {
extern const BiText kSideButton1, kSideButton2, kShortPress, kLongPress, kOneTouchAccess, kCall, kCallType,
    kTextMessage;
}
