// What a channel page writes when a field is entered, beside the field's own
// bits: the squelch type changes with their defaults, the mixed channel, RX
// Only and the talkaround rule. Both channel pages and the patch reader call
// these, so a value entered either way writes the same bytes.
#pragma once
#include <cstdint>

#include "ChannelRecord.h"

// RX squelch type picked (either page): TPL and DPL start at the first entry
// of their table.
void chooseRxSquelchType(std::uint8_t* record, int type);
// TX squelch type picked (analog page): the same type keeps its tone or code;
// a TPL type sets the reverse burst on (phase 180), DPL sets the DPL Turn Off
// Code, CSQ clears both.
void chooseTxSquelchType(std::uint8_t* record, int type);
// TPL Reverse Burst picked: 0 None, 1 "180", 2 "240".
void chooseReverseBurst(std::uint8_t* record, int index);
// Mixed Channel ticked on a digital channel resets the analog flags first.
void chooseDigitalMixed(std::uint8_t* record, bool on);
// RX Only: ticking it also unticks Allow Talkaround.
void chooseRxOnly(std::uint8_t* record, bool on);
// "Copy >>" beside the frequency: the analog page copies the RX squelch code
// to TX (with the DPL invert of a DPL code), the digital page the RX
// channel code.
void copyRxSquelchToTx(std::uint8_t* record);
void copyRxChannelCodeToTx(std::uint8_t* record);
// After a change the talkaround rule looks at: Allow Talkaround is unticked
// when the rule no longer allows it. Returns whether it is allowed.
bool applyTalkaroundRule(std::uint8_t* record, Model model, bool analog);
