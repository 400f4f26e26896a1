#include "FleetClone.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "CliSupport.h"
#include "RadioMessages.h"
#include "RadioTransfer.h"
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
    if (captions_[index] == text) return;
    captions_[index] = text;
    const std::string line = devices_[index] + ": " + text;
    if (terminal_) {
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
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(device, ec);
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

int runFleetClone(const std::vector<std::string>& devices, const ImageBytes& image,
                  const std::optional<std::string>& tracePath, bool verify) {
  std::vector<std::unique_ptr<SerialTrace>> traces(devices.size());
  if (tracePath)
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const std::string path = *tracePath + "." + tracePortSuffix(devices[i]);
      traces[i] = std::make_unique<SerialTrace>(path);
      if (!traces[i]->isOpen()) {
        std::fprintf(stderr, "keltra-cli: cannot open the trace file %s\n", path.c_str());
        return kExitFileError;
      }
    }

  FleetProgress fleet(devices);
  std::vector<std::string> lines(devices.size());
  std::vector<int> codes(devices.size(), kExitOk);
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    workers.emplace_back([&, i] {
      // Each radio gets its own copy: the clone swaps in that radio's ID.
      ImageBytes copy = image;
      PortProgress progress(fleet, i);
      auto onMessage = [&fleet, i](const std::string& text) { fleet.update(i, messageOnOneLine(text.c_str())); };
      VerifyOutcome outcome;
      const TransferResult error = runTransfer(devices[i], kTransferClone, copy, &progress, onMessage,
                                               traces[i].get(), verify ? &outcome : nullptr);
      if (error) {
        lines[i] = messageOnOneLine(error->en);
        codes[i] = kExitDeviceError;
      } else {
        lines[i] = verify ? messageOnOneLine(verifyResultText(outcome).c_str()) : "ok";
        codes[i] = verifyExitCode(outcome);
      }
      fleet.update(i, lines[i]);
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (std::size_t i = 0; i < devices.size(); ++i) std::printf("%s\t%s\n", devices[i].c_str(), lines[i].c_str());
  for (int worst : {kExitDeviceError, kExitVerifyMismatch})
    if (std::find(codes.begin(), codes.end(), worst) != codes.end()) return worst;
  return kExitOk;
}
