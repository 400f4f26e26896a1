/*
 * Writes the bytes that entering a channel field changes besides the field's own bits: the squelch
 * codes, reverse-burst and DPL option bits, the mixed flags, and the RX Only and talkaround bits.
 * Each function takes a pointer to the channel record and rewrites whole bytes with withBits or
 * writeTripleBit, so the other bits in those bytes are kept.
 */
#include "ChannelEntry.h"

using namespace ChannelBits;

// Any previous RX code is replaced by the first table entry of the picked type, even when the type
// is unchanged.
void chooseRxSquelchType(std::uint8_t* record, int type) { record[kChRxSquelch] = squelchCodeFor(type, 0); }

void chooseTxSquelchType(std::uint8_t* record, int type) {
  const SquelchSelection current = squelchTypeIndex(record[kChTxSquelch]);
  // Only when TPL or DPL is picked again is the old code kept; any other pick, or a change of
  // type, resets it.
  const bool keep = current.type == type && (type == kSquelchTpl || type == kSquelchDpl);
  if (!keep) record[kChTxSquelch] = squelchCodeFor(type, 0);
  const bool dpl = type == kSquelchDpl;
  // Here "tone" means any type other than CSQ and DPL.
  const bool tone = type != kSquelchCsq && !dpl;   // TPL and TPL1..TPL3 take a reverse burst
  record[kChAnalogOptions] = withBits(record[kChAnalogOptions], kReverseBurstOn, tone);
  record[kChAnalogOptions] = withBits(record[kChAnalogOptions], kDplTurnOffCode, dpl);
  if (tone) record[kChSquelchBurst] = writeTripleBit(record[kChSquelchBurst], kBurstPhaseBit, true);
}

void chooseReverseBurst(std::uint8_t* record, int index) {
  record[kChAnalogOptions] = withBits(record[kChAnalogOptions], kReverseBurstOn, index != 0);
  // Choosing None clears the enable bit and leaves the phase bit as it was.
  if (index != 0) record[kChSquelchBurst] = writeTripleBit(record[kChSquelchBurst], kBurstPhaseBit, index == 2);
}

void chooseDigitalMixed(std::uint8_t* record, bool on) {
  // The analog flags are only overwritten when the mode is turned on; turning it off changes only
  // the mixed bit.
  if (on) record[kChAnalogFlags] = kMixedAnalogFlags;
  record[kChMixed] = writeTripleBit(record[kChMixed], kTripleBitLow, on);
}

void chooseRxOnly(std::uint8_t* record, bool on) {
  record[kChScan] = withBits(record[kChScan], kRxOnly, on);
  // Turning RX Only off leaves Allow Talkaround as it is.
  if (on) record[kChScan] = withBits(record[kChScan], kAllowTalkaround, false);
}

void copyRxSquelchToTx(std::uint8_t* record) {
  record[kChTxSquelch] = record[kChRxSquelch];
  // The DPL invert is copied only when the copied code is a DPL code; otherwise TX invert is left
  // unchanged.
  if (squelchTypeIndex(record[kChTxSquelch]).type == kSquelchDpl)
    record[kChAnalogOptions] = withBits(record[kChAnalogOptions], kTxDplInvert, hasBits(record[kChAnalogOptions], kRxDplInvert));
}

void copyRxChannelCodeToTx(std::uint8_t* record) { record[kChTxChannelCode] = record[kChRxChannelCode]; }

bool applyTalkaroundRule(std::uint8_t* record, Model model, bool analog) {
  const bool allowed = analog ? analogTalkaroundAllowed(record, model) : digitalTalkaroundAllowed(record, model);
  // This only ever clears the talkaround bit and never sets it.
  if (!allowed) record[kChScan] = withBits(record[kChScan], kAllowTalkaround, false);
  return allowed;
}
