// The codeplug image: the 8192-byte mirror of the radio's configuration
// memory, and the few process-wide values that travel with it.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "MemoryMap.h"

using ImageBytes = std::array<std::uint8_t, kImageSize>;

// The one image of the run. Zero at start; a file load or a radio read
// overwrites it in full; closing a document leaves it as it is.
extern ImageBytes CodeplugImage;

enum class Model { V6k, V6M };

Model modelOf(const ImageBytes& image);
const char* modelName(Model model);                  // "Keltra V6k" / "Keltra V6M"
bool isBand470(const ImageBytes& image);
int upperBandEdgeMHz(const ImageBytes& image);       // 470 or 425
constexpr int kLowerBandEdgeMHz = 403;

std::uint16_t readWord(const ImageBytes& image, std::size_t offset);
void writeWord(ImageBytes& image, std::size_t offset, std::uint16_t value);

// Process-wide values. Those that the transfer thread touches are atomic;
// the rest are only used on the user-interface thread.
extern std::atomic<int> LanguageFlag;      // 0 English, 1 Simplified Chinese
extern std::atomic<int> ModifiedFlag;
extern std::atomic<int> TransferKind;      // 0 none, 1 read, 2 write, 3 clone
extern std::atomic<int> ReadDone;
extern int PasswordAccepted;
extern std::string InstanceTag;
extern int PrintingActive;
extern int CurrentChannelNumber;           // 0-based record indexes set by the tree
extern int CurrentCallNumber;
extern int CurrentRxGroupListNumber;
extern int CurrentScanListNumber;

enum TransferKindValue { kTransferNone = 0, kTransferRead = 1, kTransferWrite = 2, kTransferClone = 3 };

// Called after any edit of the image. The workspace installs the hook that
// marks the document modified and rewrites its snapshot; without a hook only
// ModifiedFlag is set.
void MarkModified();
void SetMarkModifiedHook(std::function<void()> hook);
