// keltra-cli doctor: why a programming cable "does not work" on this
// machine. Each check looks at one usual cause and says what it found and
// the command that mends it. Everything the checks read from the system
// (sysfs, /proc, /dev, the udev database, the user's groups) comes through
// DoctorSystem, so tests run them on fake trees.
#pragma once
#include <optional>
#include <string>
#include <vector>

enum class CheckStatus { Ok, Warn, Fail, Skip };

struct CheckLine {
  CheckStatus status = CheckStatus::Ok;
  std::string check;   // "cable", "access", "modemmanager", "brltty", "in-use", "line", "radio"
  std::string found;
  std::string fix;     // the command (or step) that mends it; empty when nothing to do
};

struct DoctorSystem {
  std::string sysfsRoot = "/sys";
  std::string procRoot = "/proc";
  std::string devRoot = "/dev";                  // where the nodes of sysfs ttys live
  std::string udevDataRoot = "/run/udev/data";   // the udev database (c<major>:<minor> files)
  std::string rootDir = "/";                     // where installed programs are looked for
  std::optional<std::string> extraPorts;         // KELTRA_CPS_PORTS
  unsigned uid = 0;
  std::string userName;
  std::vector<unsigned> sessionGroups;           // the groups this process runs with
  std::vector<unsigned> accountGroups;           // the groups of the account (from the next login on)
  int selfPid = 0;
};

// The running system: the real roots and the caller's user and groups.
DoctorSystem thisSystem();

// Runs every check in order: the cable in sysfs, then for each port (the
// one given, else every cable found) the node's access rights, ModemManager,
// brltty, other users of the port, the line settings and the radio (status
// and information queries only). A check that depends on one that failed,
// or that does not apply to the port, is a Skip line. `found` and `fix` are
// in `language` (0 English, 1 Simplified Chinese); commands stay as typed.
std::vector<CheckLine> runDoctor(const DoctorSystem& system, const std::optional<std::string>& port,
                                 int language = 0);

// "fail  access       /dev/ttyUSB0 is root:dialout rw-rw----; alice is not in dialout  fix: sudo usermod …"
std::string formatCheckLine(const CheckLine& line);
const char* checkStatusName(CheckStatus status);
