// Why a value typed into a page's field was not stored, in one line for the
// status bar, in either language ("TOT (sec): 10 to 600 in steps of 10, or
// ∞"). The field goes back to its stored value without a message box; this
// line tells the user which values it takes.
#pragma once
#include <optional>
#include <string>

#include "BiText.h"
#include "FrequencyEncoding.h"
#include "NumericRange.h"

// "10 to 600 in steps of 10, or ∞" / "10 到 600，步长 10，或 ∞"
std::string rangePhrase(const NumericRange& range, int language);

// "<label>: <what the field takes>", the colon as the language writes it.
std::string entryReason(const BiText& label, const std::string& rule, int language);

// A numeric field with arrows: its range.
std::string numericEntryReason(const BiText& label, const NumericRange& range, int language);

// The frequency boxes of a channel. Off the grids of the divider form:
// "403.001: not on the 5 kHz or 6.25 kHz grid; nearest 403.000000 or
// 403.005000"; an empty entry: the band.
std::string frequencyEntryReason(const BiText& label, const std::string& typed, const FrequencyEntry& entry,
                                 Direction dir, Model model, int upperEdgeMHz, int language);
// Why a frequency box refused a typed text, told in a message box whatever
// the reason (outside the band: "Please enter a number between 403 and 470";
// off the grid, a decimal comma: the reason with the text typed). None for a
// stored entry.
struct FrequencyRefusal {
  std::string text;
  // The reason without the typed text that `text` may start with, for a
  // message that names the value already ("RX / Frequency (MHz) = 404,5:").
  std::string rule;
};
std::optional<FrequencyRefusal> frequencyRefusal(const std::string& typed, const FrequencyEntry& entry, Direction dir,
                                                 Model model, int upperEdgeMHz, int language);
// "403.000000 or 403.005000": the stored frequencies on either side.
std::string nearestFrequenciesText(MilliHz frequency, Direction dir, Model model, int language);
// A stored entry that the box would not show as typed (a unit count cut
// down to 62.5 Hz): "the radio cannot hold this frequency exactly; the
// nearest it holds: 405.000063 or 405.000125". None when it reads back as
// typed, and for a text that is no plain decimal number ("404..5").
std::optional<std::string> frequencyNotHeldReason(const std::string& typed, const FrequencyEntry& entry, Direction dir,
                                                  Model model, int language);
std::string frequencyNotHeldReason(MilliHz typed, Direction dir, Model model, int language);

// A number typed with a comma as its decimal mark ("404,5"): the same number
// with a point ("404.5"); none for any other text.
std::optional<std::string> decimalPointForComma(const std::string& typed);
// "use a point as the decimal mark: 404.5"
std::string decimalCommaReason(const std::string& withPoint, int language);
// A reason that starts with the text typed, as a box tells it: "404,5: use
// a point as the decimal mark: 404.5".
std::string typedTextReason(const std::string& typed, const std::string& rule, int language);

// Call ID, Radio ID, the user-defined tones, a channel code.
std::string callIdEntryReason(const BiText& label, bool individual, int language);
std::string radioIdEntryReason(const BiText& label, int language);
std::string userToneEntryReason(const BiText& label, int language);
std::string channelCodeEntryReason(const BiText& label, int language);
