// The four record tables (calls, RX group lists, channels, scan lists):
// which slots are in use, their labels, and the add and delete operations
// with their limits, defaults and reference repairs. The navigation tree,
// the command-line tool and the tests all use these functions.
#pragma once
#include <string>
#include <vector>
#include "BiText.h"
#include "CodeplugImage.h"

enum class RecordTable { Calls, RxGroupLists, Channels, ScanLists };

int tableCapacity(RecordTable table);                // 128, 16, 16, 3

// Slot use as the image shows it (index is 0-based).
bool callInUse(const ImageBytes& image, int index);  // kind & 0x1D is 0x01/0x05/0x09
unsigned callKindOf(const ImageBytes& image, int index);   // kind & 0x1D
bool rxGroupListPresent(const ImageBytes& image, int index);
bool channelInUse(const ImageBytes& image, int index);     // kind & 7 is 1 or 7
unsigned channelKindOf(const ImageBytes& image, int index);  // kind & 7
bool scanListPresent(const ImageBytes& image, int index);
bool recordInUse(const ImageBytes& image, RecordTable table, int index);
int countInUse(const ImageBytes& image, RecordTable table);

// Tree labels: "Call001", "List01", "Channel01", "List1" and the Chinese forms.
std::string recordLabel(RecordTable table, int number, int language);
// The record number (1-based) a label stands for, or 0 when it is not one.
int recordNumberFromLabel(RecordTable table, const std::string& label);

// The per-window bookkeeping of the tree: one present flag per slot and the
// count of present nodes. The RX group list and scan list tables start with
// their first node forced present when the image has none.
struct TableState {
  RecordTable table = RecordTable::Calls;
  std::vector<bool> present;
  int count = 0;
};
TableState buildTableState(const ImageBytes& image, RecordTable table);
// The RX group lists or scan lists the tree shows that have no member: the
// image does not hold them, so a save or a write leaves them out. The one
// list a table offers when the image has none is left out of `leftOut`.
std::vector<int> emptyListNumbers(const ImageBytes& image, const TableState& state);   // 1-based
std::vector<int> leftOutListNumbers(const ImageBytes& image, const TableState& state);

enum class NewCall { Group, Individual, All };
enum class NewChannel { Analog, Digital };

// Outcome of an add or delete. On refusal `refusal` holds the information
// message and neither the image nor the state changed.
struct RecordOpResult {
  const BiText* refusal = nullptr;
  int index = -1;                                    // the slot added or freed
  // A delete's changes to the references other records held to the record
  // (ReferenceChanges.h).
  std::vector<BiString> named;
  bool ok() const { return refusal == nullptr; }
};

// Each add takes the lowest free slot, or `slot` (0-based) when it is given
// and free; a slot in use is left alone and -1 is returned as the index.
RecordOpResult addCall(ImageBytes& image, TableState& state, NewCall kind, int slot = -1);
RecordOpResult addChannel(ImageBytes& image, TableState& state, NewChannel kind, int slot = -1);
RecordOpResult addList(TableState& state, int slot = -1);   // RX group list or scan list: node only
RecordOpResult deleteRecord(ImageBytes& image, TableState& state, int index);

// The record defaults and the freeing with reference repair, on their own.
void writeNewCall(ImageBytes& image, int index, NewCall kind);
void writeNewChannel(ImageBytes& image, int index, NewChannel kind);
void freeChannel(ImageBytes& image, int index);
void freeCall(ImageBytes& image, int index);
void freeRxGroupList(ImageBytes& image, int index);
void freeScanList(ImageBytes& image, int index);
// Every channel that uses the list drops it: the RX group list number, or
// the scan list number with Auto Scan.
void unlinkRxGroupList(ImageBytes& image, int index);
void unlinkScanList(ImageBytes& image, int index);

namespace RecordMessages {
extern const BiText kMax128, kMax16, kMax3, kMaxAllCall;
extern const BiText kMinChannel, kMinCall, kMinList;
}
