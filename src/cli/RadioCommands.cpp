#include "RadioCommands.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CliSupport.h"
#include "CodeplugText.h"
#include "CommandTable.h"
#include "FleetClone.h"
#include "FleetLog.h"
#include "FrequencyEncoding.h"
#include "KeltraVersion.h"
#include "LastProgrammed.h"
#include "Messages.h"
#include "PortDiscovery.h"
#include "PseudoTerminal.h"
#include "RadioMessages.h"
#include "RadioTransfer.h"
#include "ReadBackup.h"
#include "SignalStop.h"
#include "VerifyReport.h"

namespace {
// Caption updates on stderr: rewritten in place on a terminal, one line per
// change otherwise.
class StderrProgress final : public TransferProgress {
 public:
  StderrProgress() : terminal_(isatty(STDERR_FILENO)) {}
  ~StderrProgress() override {
    if (terminal_ && !last_.empty()) std::fputc('\n', stderr);
  }
  void SetOperation(const BiText& text) override { std::fprintf(stderr, "%s\n", text.en); }
  void SetCaption(const std::string& text) override {
    if (text == last_) return;
    last_ = text;
    std::fprintf(stderr, terminal_ ? "\r%s" : "%s\n", text.c_str());
    std::fflush(stderr);
  }
  void SetPosition(int) override {}

 private:
  bool terminal_;
  std::string last_;
};

void printWatcherMessage(const std::string& text) { printMessage(text); }

// The device node to use: --port as given, else discovery with automatic
// selection; several cables are an error that lists them.
bool chooseDevice(const CliArgs& args, std::string& device) {
  if (args.port) {
    device = *args.port;
    return true;
  }
  std::vector<SSerInfo> ports;
  EnumeratePorts(ports);
  AutoPortSelect = 1;
  switch (choosePort(ports, device)) {
    case PortChoice::Chosen:
      return true;
    case PortChoice::NoDevice:
      printMessage(kNoDeviceDetected);
      return false;
    case PortChoice::NeedUserChoice:
      std::fprintf(stderr, "Several programming cables are connected; choose one with --port DEV:\n");
      for (const SSerInfo& info : ports)
        std::fprintf(stderr, "  %s\t%s\n", info.devicePath.c_str(), info.friendlyName.c_str());
      return false;
  }
  return false;
}

// What a write or clone that ended early left in the radio, and the command
// that finishes the job; where the radio has a backup, the one that puts it
// back instead.
void printWriteState(const CliArgs& args, const std::string& device, const TransferControl& control) {
  printMessage(writeStateText(control.blocksWritten, 0));
  if (control.blocksWritten == 0 || control.blocksWritten >= kWriteBlockCount) return;
  std::fprintf(stderr, "To write it again: keltra-cli %s %s --port %s\n", args.command->name.c_str(),
               shellQuoted(args.positional.front()).c_str(), shellQuoted(device).c_str());
  if (control.radioSerial.empty()) return;
  if (const std::optional<BackupEntry> backup = latestBackupOf(control.radioSerial))
    std::fprintf(stderr, "To put back what it held when last read: keltra-cli write %s --port %s\n",
                 shellQuoted(backup->path).c_str(), shellQuoted(device).c_str());
}

// Runs the transfer with its progress on stderr, until it ends or `signals`
// stops it; prints the message of a failure and, for a write or clone, what
// the radio holds then. With `verify`, a write or clone is read back as
// well.
bool transfer(const CliArgs& args, const std::string& device, int kind, ImageBytes& image, SerialTrace* trace,
              const StopOnSignals& signals, VerifyOutcome* verify = nullptr) {
  StderrProgress progress;
  TransferControl control{signals.request()};
  TransferResult error =
      runTransfer(device, kind, image, &progress, printWatcherMessage, trace, verify, nullptr, &control);
  if (!error) return true;
  printMessage(*error);
  if (kind != kTransferRead && (error == &TransferTexts::kStopped || control.blocksWritten > 0))
    printWriteState(args, device, control);
  return false;
}

// "Write verified" on stdout, or the mismatch or read-back error on stderr.
int reportVerify(const VerifyOutcome& verify) {
  const std::string text = verifyResultText(verify, 0);
  if (verify.status == VerifyStatus::Verified)
    std::printf("%s\n", text.c_str());
  else if (!text.empty())
    printMessage(text);
  return verifyExitCode(verify);
}

// The Radio ID plan of --radio-ids or --radio-id-start (checked with the
// options), read and checked before any radio is asked anything. Returns
// kExitOk or the exit code, its message printed.
int readRadioIdChoice(FleetRequest& request) {
  const RadioIdPlanReading reading = readRadioIdPlan(request.plan, readInputArgument);
  request.radioIds = reading.choice;
  if (reading.fault == RadioIdPlanFault::FileUnreadable) {
    printUnreadableInput(request.plan.filePath, "Radio ID file", reading.problem);
    return kExitFileError;
  }
  if (reading.fault != RadioIdPlanFault::FileRefused) return kExitOk;
  printError(request.plan.filePath + ": " + reading.choice.file.error.en);
  std::fprintf(stderr, "keltra-cli: no radio written\n");
  return kExitRefused;
}

// The plan as the options give it.
RadioIdPlanGiven radioIdPlanOf(const CliArgs& args) {
  RadioIdPlanGiven plan;
  if (args.radioIdStart) {
    plan.kind = RadioIdPlanKind::CountUp;
    plan.start = *args.radioIdStart;
  }
  if (args.radioIds) {
    plan.kind = RadioIdPlanKind::FromFile;
    plan.filePath = *args.radioIds;
  }
  return plan;
}

// keltra-cli clone onto several radios, or onto one with a Radio ID plan or
// a log.
int runFleetCommand(const CliArgs& args, const ImageBytes& codeplug) {
  FleetRequest request;
  request.codeplug = codeplug;
  request.codeplugPath = args.positional.front();
  request.plan = radioIdPlanOf(args);
  request.verify = args.verify;
  request.logPath = args.log.value_or(std::string());
  if (args.log) {
    // The Radio ID file (the last input) may be standard input, redirected
    // from the very file named as the log.
    std::vector<std::string> inputs = request.inputs();
    if (args.radioIds) inputs.back() = inputPathOf(inputs.back());
    const WriteResult checked = checkFleetLog(request.logPath, inputs);
    if (!checked) {
      printError(checked.message());
      return kExitFileError;
    }
  }
  if (const int code = readRadioIdChoice(request); code != kExitOk) return code;

  std::vector<std::string> devices = args.ports;
  if (args.all) {
    std::vector<SSerInfo> ports;
    EnumeratePorts(ports);
    for (const SSerInfo& info : ports) devices.push_back(info.devicePath);
    if (devices.empty()) {
      printMessage(kNoDeviceDetected);
      return kExitDeviceError;
    }
  } else if (devices.empty()) {
    std::string device;
    if (!chooseDevice(args, device)) return kExitDeviceError;
    devices.push_back(device);
  }
  std::string duplicate;
  if (!distinctPorts(devices, duplicate)) return usageError(args, "port " + duplicate + " given twice");
  request.radios = fleetOnDevices(devices);
  stampForSending(request);
  StopOnSignals signals;
  FleetCloneOptions options;
  options.tracePath = args.trace;
  options.stop = signals.request();
  const int code = runFleetClone(request, options);
  signals.endIfSignalled();
  return code;
}

int runSendCommand(const CliArgs& args, int kind) {
  LanguageFlag = 0;
  const bool clone = kind == kTransferClone;
  if (args.positional.size() != 1) return usageError(args, "expected one codeplug file");
  if (!clone && args.ports.size() > 1) return usageError(args, "write takes one --port");
  if (args.all && !args.ports.empty()) return usageError(args, "give --all or --port, not both");
  if (args.radioIds && args.radioIdStart) return usageError(args, "give --radio-ids or --radio-id-start, not both");

  ImageBytes image{};
  if (!openCodeplugChecked(args.positional.front(), args.password, image)) return kExitFileError;
  if (clone && (args.all || args.ports.size() > 1 || args.radioIds || args.radioIdStart || args.log))
    return runFleetCommand(args, image);
  std::string device;
  if (!chooseDevice(args, device)) return kExitDeviceError;
  std::unique_ptr<SerialTrace> trace;
  if (!openTrace(args.trace, trace)) return kExitFileError;
  StampLastProgrammedNow(image);
  VerifyOutcome verify;
  StopOnSignals signals;
  const bool sent = transfer(args, device, kind, image, trace.get(), signals, args.verify ? &verify : nullptr);
  const int code = traceExitCode(trace.get(), args.trace.value_or(""), sent ? reportVerify(verify) : kExitDeviceError);
  signals.endIfSignalled();
  return code;
}
}  // namespace

bool openTrace(const std::optional<std::string>& path, std::unique_ptr<SerialTrace>& trace) {
  if (!path) return true;
  trace = std::make_unique<SerialTrace>(*path);
  if (!trace->isOpen()) {
    std::fprintf(stderr, "keltra-cli: cannot open the trace file %s\n", path->c_str());
    return false;
  }
  trace->Heading(std::string("keltra-cli ") + KELTRA_VERSION);
  return traceExitCode(trace.get(), *path, kExitOk) == kExitOk;
}

int traceExitCode(const SerialTrace* trace, const std::string& path, int code) {
  const std::string failure = trace ? trace->failure() : std::string();
  if (failure.empty()) return code;
  std::fprintf(stderr, "keltra-cli: cannot write the trace file %s: %s\n", path.c_str(), failure.c_str());
  return code == kExitOk ? kExitFileError : code;
}

int runPortsCommand(const CliArgs& args) {
  if (!args.positional.empty()) return usageError(args, "ports takes no arguments");
  std::vector<SSerInfo> ports;
  EnumeratePorts(ports);
  for (const SSerInfo& info : ports) std::printf("%s\t%s\n", info.portName.c_str(), cableDescription(info).c_str());
  return kExitOk;
}

int runReadCommand(const CliArgs& args) {
  LanguageFlag = 0;
  if (!args.output || !args.positional.empty()) return usageError(args, "read needs -o FILE and no other arguments");
  // Checked before the port is opened: a refused output leaves the radio untouched.
  if (!outputAllowed(*args.output, args.trace ? std::vector<std::string>{*args.trace} : std::vector<std::string>{}))
    return kExitFileError;

  // The radio's memory lands in a staging image; nothing is written unless
  // the whole read, the validation and the password gate succeeded.
  ImageBytes staging{};
  if (const int code = readRadioChecked(args, staging); code != kExitOk) return code;
  return saveCodeplugAs(*args.output, staging) ? kExitOk : kExitFileError;
}

int readRadioChecked(const CliArgs& args, ImageBytes& image) {
  if (args.ports.size() > 1) return usageError(args, "a read takes one --port");
  std::string device;
  if (!chooseDevice(args, device)) return kExitDeviceError;
  std::unique_ptr<SerialTrace> trace;
  if (!openTrace(args.trace, trace)) return kExitFileError;
  StopOnSignals signals;
  const bool read = transfer(args, device, kTransferRead, image, trace.get(), signals);
  signals.endIfSignalled();
  if (!read) return kExitDeviceError;
  if (!ValidateChannelFrequencies(image)) {
    // What a damaged radio holds is kept before anything is refused, so it
    // can still be looked at once the radio is overwritten.
    printMessage(damagedReadMessage(image, writeReadBackup(image), 0));
    return kExitDeviceError;
  }
  if (!passwordGate(image, args.password)) return kExitFileError;
  backUpRead(image);
  return kExitOk;
}

void backUpRead(const ImageBytes& image) {
  const BackupResult backup = writeReadBackup(image);
  if (!backup.ok()) printMessage(std::string(kBackupNotWritten.en) + backup.error);
}

int runBackupsCommand(const CliArgs& args) {
  if (args.positional.size() > 1) return usageError(args, "backups takes at most one SERIAL");
  const std::string root = backupRoot();
  if (root.empty()) {
    std::fprintf(stderr, "No backups: neither XDG_DATA_HOME nor HOME is set\n");
    return kExitOk;
  }
  const std::vector<BackupEntry> entries = listBackups(root, args.positional.empty() ? "" : args.positional[0]);
  if (entries.empty()) std::fprintf(stderr, "No backups in %s\n", escapeTextValue(root).c_str());
  // Escaped as `show` escapes values: a tab or line break in a folder name
  // keeps to its own field and line.
  for (const BackupEntry& entry : entries)
    std::printf("%s\t%s\t%s\n", escapeTextValue(entry.serial).c_str(), escapeTextValue(entry.name).c_str(),
                escapeTextValue(entry.path).c_str());
  return kExitOk;
}

int runWriteCommand(const CliArgs& args) { return runSendCommand(args, kTransferWrite); }

int runCloneCommand(const CliArgs& args) { return runSendCommand(args, kTransferClone); }
