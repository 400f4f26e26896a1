/*
 * Builds the fleet programming log as CSV text and adds a run's lines to a log file. The header
 * and lines are made with csvLine. checkFleetLog runs the output-target checks, reads any existing
 * file, and refuses one whose first line is not the header. appendFleetLog calls checkFleetLog
 * first, then rewrites the file as the old text plus the new lines in one writeFileSafely call.
 */
#include "FleetLog.h"

#include <cerrno>

#include "BiText.h"
#include "CsvTable.h"
#include "InputFile.h"

std::string fleetLogHeader() {
  return csvLine({"Time", "Port", "Serial Number", "Model", "Radio ID Before", "Radio ID After", "Result", "Verified"});
}

std::string fleetLogLines(const std::vector<FleetRadio>& radios, int language) {
  std::string text;
  for (const FleetRadio& radio : radios) {
    std::string verified;
    // Verified stays empty only when verify was NotRun; every other status that is not Verified
    // becomes "no: " followed by the verify's one-line text.
    if (radio.verify.status == VerifyStatus::Verified) verified = language == 1 ? "是" : "yes";
    else if (radio.verify.status != VerifyStatus::NotRun)
      verified = (language == 1 ? "否：" : "no: ") + fleetVerifyText(radio, language);
    // A radio that never answered has no identity, so its serial, model and Radio ID Before
    // columns take the fields of a default RadioIdentity.
    const RadioIdentity identity = radio.identity.value_or(RadioIdentity{});
    text += csvLine({radio.finishedAt, radio.device, identity.serial, identity.model, identity.radioId,
                     radio.radioIdAfter, fleetResultText(radio, language), verified});
  }
  return text;
}

namespace {
const BiText kNotALog{"its first line is not the header of a programming log (Time,Port,Serial Number,...)",
                      "它的第一行不是编程日志的表头 (Time,Port,Serial Number,...)"};
const char* const kByteOrderMark = "\xEF\xBB\xBF";

bool startsWithLogHeader(const std::string& text) {
  // A text shorter than three bytes just compares unequal here, so nothing is skipped.
  const std::size_t from = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  // With no newline, find gives npos, and npos - from still reaches past the end, so a one-line
  // file is taken whole.
  std::string first = text.substr(from, text.find('\n', from) - from);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  // fleetLogHeader ends in "\n", so the line gets one back before the comparison.
  return first + '\n' == fleetLogHeader();
}
}  // namespace

WriteResult checkFleetLog(const std::string& path, const std::vector<std::string>& inputs, std::string* existing) {
  if (WriteResult checked = checkOutputTarget(path, inputs); !checked) return checked;
  std::string text;
  const InputProblem problem = readInputFile(path, text);
  // A missing file (or a link to one) is a new log; any other read failure
  // (a directory, no permission, a file over the limit) is the write's
  // failure too.
  if (problem.tooLarge) return WriteResult{path, 0, &kInputTooLarge, {}};
  // ENOENT or a dangling link falls through as a new log: text stays empty.
  if (!problem.none() && problem.error != ENOENT && !problem.danglingLink) return WriteResult{path, problem.error, nullptr, {}};
  // An empty existing file passes like a new one, and appendFleetLog then starts it with the
  // header.
  if (!text.empty() && !startsWithLogHeader(text)) return WriteResult{path, 0, &kNotALog, {}};
  if (existing) *existing = std::move(text);
  return {};
}

WriteResult appendFleetLog(const std::string& path, const std::vector<FleetRadio>& radios, int language) {
  std::string text;
  if (WriteResult checked = checkFleetLog(path, {}, &text); !checked) return checked;
  if (text.empty()) text = fleetLogHeader();
  else if (text.back() != '\n') text += '\n';
  return writeFileSafely(path, text + fleetLogLines(radios, language));
}
