/*
 * Defines the image and the process-wide values declared in the header, helpers that read the
 * model bits and 16-bit little-endian words, and the hook MarkModified calls after setting
 * ModifiedFlag.
 */
#include "CodeplugImage.h"

ImageBytes CodeplugImage{};

std::atomic<int> LanguageFlag{0};
std::atomic<int> ModifiedFlag{0};
std::atomic<int> TransferKind{kTransferNone};
std::atomic<int> ReadDone{0};
int PasswordAccepted = 0;
std::string InstanceTag = "0";
int PrintingActive = 0;
int CurrentChannelNumber = 0;
int CurrentCallNumber = 0;
int CurrentRxGroupListNumber = 0;
int CurrentScanListNumber = 0;

namespace {
std::function<void()>& markModifiedHook() {
  // A function-local static exists before its first use, whatever the order of static
  // initialization.
  static std::function<void()> hook;
  return hook;
}
}  // namespace

Model modelOf(const ImageBytes& image) {
  return (image[kModelByte] & kModelBitV6k) ? Model::V6k : Model::V6M;
}

const char* modelName(Model model) { return model == Model::V6k ? "Keltra V6k" : "Keltra V6M"; }

bool isBand470(const ImageBytes& image) { return (image[kModelByte] & kModelBitBand470) != 0; }

int upperBandEdgeMHz(const ImageBytes& image) { return isBand470(image) ? 470 : 425; }

std::uint16_t readWord(const ImageBytes& image, std::size_t offset) {
  // Little-endian: bytes 0x34 then 0x12 at offset give 0x1234; offset + 1 must lie inside the
  // image.
  return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

void writeWord(ImageBytes& image, std::size_t offset, std::uint16_t value) {
  image[offset] = static_cast<std::uint8_t>(value & 0xFF);
  image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void MarkModified() {
  ModifiedFlag = 1;
  // The flag is set before the hook runs, and an empty hook is skipped.
  if (markModifiedHook()) markModifiedHook()();
}

void SetMarkModifiedHook(std::function<void()> hook) { markModifiedHook() = std::move(hook); }
