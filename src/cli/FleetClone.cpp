/*
 * Drives a clone onto several radios at once. It opens per-port trace files and progress sinks,
 * hands them to programFleet in a FleetHooks, then turns the outcome into stdout lines, an
 * optional log and one exit code. FleetProgress owns one stderr line per device and is shared by
 * every PortProgress and the message hook, and its mutex serializes their updates.
 */
#include "FleetClone.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "CliSupport.h"
#include "RadioCommands.h"
#include "FleetLog.h"
#include "RadioMessages.h"
#include "SerialTrace.h"
#include "VerifyReport.h"

namespace {
// One stderr line per port: on a terminal the lines are rewritten in place,
// otherwise each change is a new "DEV: caption" line.
class FleetProgress {
 public:
  explicit FleetProgress(const std::vector<std::string>& devices)
      : devices_(devices), captions_(devices.size()), terminal_(isatty(STDERR_FILENO)) {
    if (!terminal_) return;
    for (const std::string& device : devices_) std::fprintf(stderr, "%s:\n", device.c_str());
    std::fflush(stderr);
  }

  void update(std::size_t index, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Unchanged captions are dropped, so repeated progress text does not flood a stderr that is
    // not a terminal.
    if (captions_[index] == text) return;
    captions_[index] = text;
    const std::string line = devices_[index] + ": " + text;
    if (terminal_) {
      // The constructor left the cursor below the last device line, so index i sits devices.size()
      // - i lines up; with 3 devices, index 0 moves up 3. The ANSI codes move up, clear the line,
      // write the new text and move back down.
      const int up = static_cast<int>(devices_.size() - index);
      std::fprintf(stderr, "\x1b[%dA\r\x1b[2K%s\x1b[%dB\r", up, line.c_str(), up);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> devices_;
  std::vector<std::string> captions_;
  bool terminal_;
};

class PortProgress final : public TransferProgress {
 public:
  PortProgress(FleetProgress& fleet, std::size_t index) : fleet_(fleet), index_(index) {}
  void SetOperation(const BiText& text) override { fleet_.update(index_, text.en); }
  void SetCaption(const std::string& text) override { fleet_.update(index_, text); }
  void SetPosition(int) override {}

 private:
  FleetProgress& fleet_;
  std::size_t index_;
};
}  // namespace

bool distinctPorts(const std::vector<std::string>& devices, std::string& duplicate) {
  std::vector<std::string> seen;
  for (const std::string& device : devices) {
    std::error_code ec;
    // weakly_canonical resolves symlinks, so a symlink and the node it points to give the same
    // key.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(device, ec);
    // When canonicalizing fails, the path as given is the key, so only identical spellings then
    // count as the same port.
    const std::string key = ec ? device : canonical.string();
    for (const std::string& other : seen)
      if (other == key) {
        duplicate = device;
        return false;
      }
    seen.push_back(key);
  }
  return true;
}

std::string tracePortSuffix(const std::string& device) {
  std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : device;
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

namespace {
// Each line of a refusal on its own "keltra-cli: ..." line, after `name`.
void printRefusal(const std::string& name, const std::string& text) {
  std::size_t from = 0;
  // The loop runs while from <= size so the part after the last line break is printed too: "a\nb"
  // gives "a", then "b".
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    printError((name.empty() ? "" : name + ": ") + text.substr(from, end - from));
    from = end + 1;
  }
}
}  // namespace

int runFleetClone(FleetRequest& request, const FleetCloneOptions& options) {
  std::vector<std::string> devices;
  for (const FleetRadio& radio : request.radios) devices.push_back(radio.device);
  std::vector<std::unique_ptr<SerialTrace>> traces(devices.size());
  std::vector<std::string> tracePaths;
  FleetHooks hooks;
  if (options.tracePath)
    for (std::size_t i = 0; i < devices.size(); ++i) {
      tracePaths.push_back(*options.tracePath + "." + tracePortSuffix(devices[i]));
      // One trace that fails to open ends the command before any radio is touched.
      if (!openTrace(tracePaths.back(), traces[i])) return kExitFileError;
      hooks.traces.push_back(traces[i].get());
    }

  FleetProgress fleet(devices);
  std::vector<std::unique_ptr<PortProgress>> progress;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // The PortProgress objects live in this vector so the raw pointers in hooks stay valid
    // throughout programFleet.
    progress.push_back(std::make_unique<PortProgress>(fleet, i));
    hooks.progress.push_back(progress.back().get());
  }
  hooks.stop = options.stop;
  hooks.onMessage = [&fleet](std::size_t i, const std::string& text) { fleet.update(i, messageOnOneLine(text.c_str())); };

  const FleetRefusal refused = programFleet(request, hooks);
  const std::vector<FleetRadio>& radios = request.radios;
  if (refused.refused()) {
    // Two radios with one serial number are a fault of the bench (a radio
    // error); a plan that does not fit is refused input.
    const bool plan = refused.kind == FleetRefusal::Kind::Plan;
    // Only a plan read from a file gets its path as a prefix; the lines of any other refusal have
    // none.
    printRefusal(plan && request.radioIds.kind == RadioIdPlanKind::FromFile ? request.plan.filePath : "",
                 refused.text.en);
    std::fprintf(stderr, "keltra-cli: no radio written\n");
    return plan ? kExitRefused : kExitDeviceError;
  }

  std::vector<int> codes;
  for (std::size_t i = 0; i < radios.size(); ++i) {
    const FleetRadio& radio = radios[i];
    const std::string line = radio.error || !request.verify ? fleetResultText(radio, 0) : fleetVerifyText(radio, 0);
    // The final result also replaces that port's progress line on stderr.
    fleet.update(i, line);
    std::printf("%s\t%s\n", radio.device.c_str(), line.c_str());
    codes.push_back(radio.error ? kExitDeviceError : verifyExitCode(radio.verify));
  }
  int code = kExitOk;
  // The codes are checked in this order, so a device error outranks a verify mismatch: codes
  // holding both kExitVerifyMismatch and kExitDeviceError give kExitDeviceError.
  for (int worst : {kExitDeviceError, kExitVerifyMismatch})
    if (code == kExitOk && std::find(codes.begin(), codes.end(), worst) != codes.end()) code = worst;
  if (!request.logPath.empty()) {
    const WriteResult written = appendFleetLog(request.logPath, radios, 0);
    if (!written) {
      printError(written.message());
      // A log failure only replaces a success, never a radio or verify code.
      if (code == kExitOk) code = kExitFileError;
    }
  }
  // Each trace failure is reported and, likewise, only turns a success into kExitFileError.
  for (std::size_t i = 0; i < tracePaths.size(); ++i) code = traceExitCode(traces[i].get(), tracePaths[i], code);
  return code;
}
