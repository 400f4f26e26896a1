#include "FleetLog.h"

#include <cerrno>

#include "CsvTable.h"
#include "InputFile.h"

std::string fleetLogHeader() {
  return csvLine({"Time", "Port", "Serial Number", "Model", "Radio ID Before", "Radio ID After", "Result", "Verified"});
}

std::string fleetLogLines(const std::vector<FleetRadio>& radios, int language) {
  std::string text;
  for (const FleetRadio& radio : radios) {
    std::string verified;
    if (radio.verify.status == VerifyStatus::Verified) verified = language == 1 ? "是" : "yes";
    else if (radio.verify.status != VerifyStatus::NotRun)
      verified = (language == 1 ? "否：" : "no: ") + fleetVerifyText(radio, language);
    const RadioIdentity identity = radio.identity.value_or(RadioIdentity{});
    text += csvLine({radio.finishedAt, radio.device, identity.serial, identity.model, identity.radioId,
                     radio.radioIdAfter, fleetResultText(radio, language), verified});
  }
  return text;
}

WriteResult appendFleetLog(const std::string& path, const std::vector<FleetRadio>& radios, int language) {
  std::string text;
  const InputProblem problem = readInputFile(path, text);
  // A missing file (or a link to one) is a new log; any other read failure
  // (a directory, no permission) is the write's failure too.
  if (!problem.none() && problem.error != ENOENT && !problem.danglingLink) return WriteResult{path, problem.error, nullptr, {}};
  if (text.empty()) text = fleetLogHeader();
  else if (text.back() != '\n') text += '\n';
  return writeFileSafely(path, text + fleetLogLines(radios, language));
}
