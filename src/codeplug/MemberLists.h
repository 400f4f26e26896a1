// The members of RX group lists (group calls) and scan lists (channels) as
// the two list pages edit them, on the image. List and record numbers are
// 1-based as the radio stores them; `list` arguments are 0-based indexes.
#pragma once
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"

// The two boxes of a list page: record numbers in ascending order.
struct MemberSplit {
  std::vector<int> available;
  std::vector<int> members;
};

// --- RX group lists -------------------------------------------------------

extern const BiText kRxGroupListFull;   // "Unable to add. Maximum of 14 is allowed."

// A call can be a member when it exists and is a group call.
bool isEligibleGroupCall(const ImageBytes& image, int callNumber);
// Recounts the 14 member slots into the count byte, then one pass that swaps
// a slot with the next when it holds the smaller value (the next of the last
// slot is the reserved byte +0x0F): a gap left by a removal moves to the end.
void normaliseRxGroupList(ImageBytes& image, int list);
// Eligible calls split into members (named in a slot, the reserved byte
// included) and the others.
MemberSplit rxGroupListSplit(const ImageBytes& image, int list);
// Adds the call in the first empty slot and normalises. Refused with the
// message (nothing changes) when 14 members are shown or no slot is free.
const BiText* addRxGroupMember(ImageBytes& image, int list, int callNumber);
// Clears the slot that names the call and normalises; a list left without
// members is unlinked from every channel. Returns true when it is now empty.
bool removeRxGroupMember(ImageBytes& image, int list, int callNumber);
// "Call 7" / "呼叫 7".
std::string rxGroupItemText(int callNumber, int language);

// --- scan lists -----------------------------------------------------------

// The channels a scan list page offers: 1 .. the byte at 0x102, but never
// past the 16 channels of the table.
int scanChannelLimit(const ImageBytes& image);
bool isScanMember(const ImageBytes& image, int list, int channelNumber);
int scanPriorityChannel(const ImageBytes& image, int list);
void setScanPriorityChannel(ImageBytes& image, int list, int channelNumber);   // 0: none
// Every channel the list holds (membership bit set), channels 1 .. 16 in
// ascending order, offered by the page or not: the report and `show` list
// them all.
std::vector<int> scanListMembers(const ImageBytes& image, int list);
// The page's two boxes: members (membership bit set) and existing channels
// that are not members, channels 1 .. scanChannelLimit.
MemberSplit scanListSplit(const ImageBytes& image, int list);
void addScanMember(ImageBytes& image, int list, int channelNumber);
// A removed priority channel is no longer the priority; a list left without
// members is unlinked (scan list and Auto Scan) from every channel. Returns
// true when it is now empty.
bool removeScanMember(ImageBytes& image, int list, int channelNumber);
// Set/Clear Priority on the selected member: the first press since the box
// was filled marks it; a press on another member moves the mark; a press on
// the priority member clears it. Returns the new priority channel (0 none).
int nextScanPriority(int storedPriority, int selected, bool markShown);
// "Channel 3" / "信道 3".
std::string scanItemText(int channelNumber, int language);
