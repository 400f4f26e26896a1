#include "ConnectionDoctor.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Clock.h"
#include "DeviceInfo.h"
#include "FrameReceiver.h"
#include "MemoryMap.h"
#include "PortDiscovery.h"
#include "RadioMessages.h"
#include "RadioSession.h"
#include "Requests.h"
#include "SerialLine.h"
#include "SerialPort.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kModemManagerName = "ModemManager";
constexpr const char* kBrlttyName = "brltty";
constexpr const char* kModemManagerIgnore = "E:ID_MM_DEVICE_IGNORE=1";
constexpr const char* kUdevRuleFile = "/etc/udev/rules.d/99-keltra-cps.rules";
constexpr unsigned kLineRate = 76800;
// Device numbers of the pseudo-terminal slaves (/dev/pts/N).
constexpr unsigned kPtyFirstMajor = 136;
constexpr unsigned kPtyLastMajor = 143;

// POSIX ACL as stored in the "system.posix_acl_access" attribute.
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint16_t kAclUser = 0x02;
constexpr std::uint16_t kAclMask = 0x10;
constexpr std::uint16_t kAclReadWrite = 0x06;

struct Port {
  std::string node;      // the device node to open
  std::string ttyName;   // the name under SYSFS/class/tty; empty when sysfs does not know it
  UsbSerialIds ids;
};

struct Process {
  int pid = 0;
  std::string name;
  unsigned uid = 0;
};

std::string readFirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string groupName(unsigned gid) {
  if (const group* g = getgrgid(gid)) return g->gr_name;
  return std::to_string(gid);
}

std::string userNameOf(unsigned uid) {
  if (const passwd* p = getpwuid(uid)) return p->pw_name;
  return std::to_string(uid);
}

std::string modeText(mode_t mode) {
  std::string text;
  const char marks[] = "rwx";
  for (int bit = 8; bit >= 0; --bit) text.push_back((mode >> bit) & 1 ? marks[(8 - bit) % 3] : '-');
  return text;
}

bool contains(const std::vector<unsigned>& list, unsigned value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<Process> processes(const DoctorSystem& system) {
  std::vector<Process> list;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(system.procRoot, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    struct stat st {};
    Process p;
    p.pid = std::atoi(name.c_str());
    p.name = readFirstLine(entry.path() / "comm");
    if (::stat(entry.path().c_str(), &st) == 0) p.uid = st.st_uid;
    list.push_back(p);
  }
  std::sort(list.begin(), list.end(), [](const Process& a, const Process& b) { return a.pid < b.pid; });
  return list;
}

std::optional<Process> findProcess(const std::vector<Process>& list, const char* name) {
  for (const Process& p : list)
    if (p.name == name) return p;
  return std::nullopt;
}

// True when the process has `node` open (one of its descriptors links to it).
bool holds(const DoctorSystem& system, const Process& process, const std::string& node) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(node, ec);
  for (const auto& fd : fs::directory_iterator(fs::path(system.procRoot) / std::to_string(process.pid) / "fd", ec)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(fd.path(), linkError);
    if (!linkError && (target == node || target == canonical)) return true;
  }
  return false;
}

std::string who(const Process& p) { return std::to_string(p.pid) + " (" + p.name + ")"; }

std::string killCommand(const DoctorSystem& system, const Process& p) {
  return (p.uid == system.uid ? "kill " : "sudo kill ") + std::to_string(p.pid);
}

bool isPseudoTerminal(const std::string& node) {
  struct stat st {};
  if (::stat(node.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned m = major(st.st_rdev);
  return m >= kPtyFirstMajor && m <= kPtyLastMajor;
}

// The read and write rights a seat's ACL gives `uid` on `node`.
bool aclGivesReadWrite(const std::string& node, unsigned uid) {
  std::uint8_t buffer[512];
  const ssize_t size = getxattr(node.c_str(), "system.posix_acl_access", buffer, sizeof buffer);
  if (size < 4) return false;
  std::uint32_t version;
  std::memcpy(&version, buffer, 4);
  if (version != kAclVersion) return false;
  bool user = false;
  std::uint16_t mask = kAclReadWrite;
  for (ssize_t at = 4; at + 8 <= size; at += 8) {
    std::uint16_t tag, perm;
    std::uint32_t id;
    std::memcpy(&tag, buffer + at, 2);
    std::memcpy(&perm, buffer + at + 2, 2);
    std::memcpy(&id, buffer + at + 4, 4);
    if (tag == kAclUser && id == uid && (perm & kAclReadWrite) == kAclReadWrite) user = true;
    if (tag == kAclMask) mask = perm;
  }
  return user && (mask & kAclReadWrite) == kAclReadWrite;
}

std::string portLabel(const Port& port) { return port.ttyName.empty() ? port.node : port.ttyName; }

std::string idsText(const UsbSerialIds& ids) {
  std::string text = ids.vendor.empty() ? std::string("no USB ids") : ids.vendor + ":" + ids.product;
  if (!ids.driver.empty()) text += ", driver " + ids.driver;
  return text;
}

std::string udevRuleFix(const UsbSerialIds& ids) {
  const std::string vendor = ids.vendor.empty() ? "10c4" : ids.vendor;
  const std::string product = ids.product.empty() ? "ea60" : ids.product;
  return "echo 'ATTRS{idVendor}==\"" + vendor + "\", ATTRS{idProduct}==\"" + product +
         "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"' | sudo tee " + kUdevRuleFile +
         " && sudo udevadm control --reload && sudo udevadm trigger";
}

bool brlttyInstalled(const DoctorSystem& system) {
  std::error_code ec;
  for (const char* path : {"usr/bin/brltty", "bin/brltty", "usr/sbin/brltty"})
    if (fs::exists(fs::path(system.rootDir) / path, ec)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The checks

class Doctor {
 public:
  explicit Doctor(const DoctorSystem& system) : system_(system), processes_(processes(system)) {}

  std::vector<CheckLine> run(const std::optional<std::string>& given) {
    const std::vector<Port> ports = given ? std::vector<Port>{givenPort(*given)} : discoveredPorts();
    if (ports.empty()) {
      add(CheckStatus::Fail, "cable", "no CP210x cable found in " + (fs::path(system_.sysfsRoot) / "class/tty").string(),
          "plug the cable in, then look for it with: sudo dmesg | grep -i cp210x");
      add(CheckStatus::Skip, "access", "no port to check", "");
      modemManager(nullptr);
      brltty(nullptr);
      for (const char* check : {"in-use", "line", "radio"}) add(CheckStatus::Skip, check, "no port to check", "");
      return lines_;
    }
    for (const Port& port : ports) checkPort(port, given.has_value());
    return lines_;
  }

 private:
  void add(CheckStatus status, std::string check, std::string found, std::string fix) {
    lines_.push_back({status, std::move(check), std::move(found), std::move(fix)});
  }

  Port givenPort(const std::string& name) const {
    Port port;
    port.node = name.find('/') == std::string::npos ? system_.devRoot + "/" + name : name;
    const std::string base = fs::path(port.node).filename().string();
    if (usbSerialIdsOf(system_.sysfsRoot, base, port.ids)) port.ttyName = base;
    return port;
  }

  std::vector<Port> discoveredPorts() const {
    std::vector<SSerInfo> found;
    EnumeratePortsFrom(system_.sysfsRoot, system_.extraPorts ? system_.extraPorts->c_str() : nullptr, found);
    std::vector<Port> ports;
    for (const SSerInfo& info : found) {
      Port port;
      // A cable of sysfs is named /dev/<tty>; a listed node keeps its path.
      const bool fromSysfs = info.devicePath == "/dev/" + info.portName &&
                             usbSerialIdsOf(system_.sysfsRoot, info.portName, port.ids);
      port.node = fromSysfs ? system_.devRoot + "/" + info.portName : info.devicePath;
      if (fromSysfs) port.ttyName = info.portName;
      ports.push_back(port);
    }
    return ports;
  }

  void checkPort(const Port& port, bool given) {
    cable(port, given);
    const bool reachable = access(port);
    modemManager(&port);
    brltty(&port);
    int fd = -1;
    if (reachable) fd = inUse(port);
    else add(CheckStatus::Skip, "in-use", "not checked: " + port.node + " cannot be opened", "");
    const bool lineOk = fd >= 0 && line(port, fd);
    if (fd >= 0) ::close(fd);
    if (fd < 0) add(CheckStatus::Skip, "line", "not checked: the port did not open", "");
    if (lineOk) radio(port);
    else add(CheckStatus::Skip, "radio", "not queried: the port is not usable", "");
  }

  void cable(const Port& port, bool given) {
    if (port.ttyName.empty()) {
      add(CheckStatus::Skip, "cable", port.node + (given ? " (--port)" : " (KELTRA_CPS_PORTS)") +
                                          " is not a USB serial device in sysfs; the cable checks do not apply",
          "");
    } else if (port.ids.isCp210x) {
      add(CheckStatus::Ok, "cable", port.ttyName + ": CP210x USB to UART bridge (" + idsText(port.ids) + ")", "");
    } else {
      add(CheckStatus::Warn, "cable", port.ttyName + " is not a CP210x cable (" + idsText(port.ids) + ")",
          "use the radio's CP210x programming cable; list the cables with: keltra-cli ports");
    }
  }

  bool access(const Port& port) {
    struct stat st {};
    if (::stat(port.node.c_str(), &st) != 0) {
      add(CheckStatus::Fail, "access", port.node + " does not exist",
          "plug the cable in again and look for its node with: ls -l /dev/ttyUSB*");
      return false;
    }
    const std::string owner = userNameOf(st.st_uid), group = groupName(st.st_gid);
    const std::string node = port.node + " is " + owner + ":" + group + " " + modeText(st.st_mode);
    const bool ownerRw = (st.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
    const bool groupRw = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    const bool otherRw = (st.st_mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH);
    if (system_.uid == 0) {
      add(CheckStatus::Ok, "access", node + "; running as root", "");
    } else if (st.st_uid == system_.uid && ownerRw) {
      add(CheckStatus::Ok, "access", node + "; " + system_.userName + " owns it", "");
    } else if (groupRw && contains(system_.sessionGroups, st.st_gid)) {
      add(CheckStatus::Ok, "access", node + "; " + system_.userName + " is in " + group, "");
    } else if (otherRw) {
      add(CheckStatus::Ok, "access", node + "; everyone may use it", "");
    } else if (aclGivesReadWrite(port.node, system_.uid)) {
      add(CheckStatus::Ok, "access", node + "; the seat's ACL lets " + system_.userName + " use it", "");
    } else if (groupRw && contains(system_.accountGroups, st.st_gid)) {
      add(CheckStatus::Fail, "access",
          node + "; " + system_.userName + " was added to " + group + ", but this session started before that",
          "log out and back in (or start a shell in the group with: newgrp " + group + ")");
      return false;
    } else {
      add(CheckStatus::Fail, "access", node + "; " + system_.userName + " may not read and write it",
          "sudo usermod -aG " + group + " " + system_.userName + ", then log out and back in");
      return false;
    }
    return true;
  }

  void modemManager(const Port* port) {
    const std::optional<Process> mm = findProcess(processes_, kModemManagerName);
    if (!mm) {
      add(CheckStatus::Ok, "modemmanager", "ModemManager is not running", "");
      return;
    }
    if (!port) {
      add(CheckStatus::Warn, "modemmanager",
          "ModemManager (pid " + std::to_string(mm->pid) + ") is running and probes serial cables when they are plugged in",
          udevRuleFix({}));
      return;
    }
    if (port->ttyName.empty()) {
      add(CheckStatus::Skip, "modemmanager", "ModemManager is running; it does not probe " + port->node, "");
      return;
    }
    const std::string number = readFirstLine(fs::path(system_.sysfsRoot) / "class/tty" / port->ttyName / "dev");
    std::ifstream udev(fs::path(system_.udevDataRoot) / ("c" + number));
    std::string entry;
    bool ignored = false;
    while (std::getline(udev, entry))
      if (entry == kModemManagerIgnore) ignored = true;
    if (ignored)
      add(CheckStatus::Ok, "modemmanager", "ModemManager is running; " + port->ttyName + " carries ID_MM_DEVICE_IGNORE=1", "");
    else
      add(CheckStatus::Warn, "modemmanager",
          "ModemManager (pid " + std::to_string(mm->pid) + ") is running and may take " + port->ttyName +
              " (no ID_MM_DEVICE_IGNORE on it)",
          udevRuleFix(port->ids));
  }

  void brltty(const Port* port) {
    const bool installed = brlttyInstalled(system_);
    const char* remove = "sudo systemctl mask brltty-udev.service && sudo apt remove brltty";
    for (const Process& p : processes_) {
      if (p.name != kBrlttyName || !port || !holds(system_, p, port->node)) continue;
      add(CheckStatus::Fail, "brltty", "brltty (pid " + std::to_string(p.pid) + ") holds " + port->node, remove);
      return;
    }
    const bool running = findProcess(processes_, kBrlttyName).has_value();
    if (!installed && !running) {
      add(CheckStatus::Ok, "brltty", "brltty is not installed", "");
    } else if (!port) {
      add(CheckStatus::Warn, "brltty",
          "brltty is installed; its rules take CP210x cables over, and the port vanishes after plugging in", remove);
    } else {
      add(CheckStatus::Ok, "brltty", "brltty is installed but not bound to " + portLabel(*port), "");
    }
  }

  // Returns the open descriptor (exclusive) or -1.
  int inUse(const Port& port) {
    // The program at the far end of a pseudo-terminal (a simulated radio)
    // keeps it open by design; only other programs on real ports count.
    if (!isPseudoTerminal(port.node)) {
      for (const Process& p : processes_) {
        if (p.pid == system_.selfPid || p.name == kBrlttyName || !holds(system_, p, port.node)) continue;
        add(CheckStatus::Fail, "in-use", port.node + " is open in process " + who(p), killCommand(system_, p));
        return -1;
      }
    }
    const int fd = ::open(port.node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      if (error == EBUSY)
        add(CheckStatus::Fail, "in-use", "exclusive open of " + port.node + " refused: another program holds it",
            "sudo fuser -v " + port.node + " (then close or kill the program it names)");
      else
        add(CheckStatus::Fail, "in-use", "cannot open " + port.node + ": " + std::strerror(error),
            "see the access check above");
      return -1;
    }
    if (!isatty(fd)) {
      ::close(fd);
      add(CheckStatus::Fail, "in-use", port.node + " is not a serial line", "list the cables with: keltra-cli ports");
      return -1;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
      const int error = errno;
      ::close(fd);
      add(CheckStatus::Fail, "in-use", "exclusive open of " + port.node + " refused: " + std::strerror(error),
          "sudo fuser -v " + port.node);
      return -1;
    }
    add(CheckStatus::Ok, "in-use", port.node + " opens exclusively; no other program has it", "");
    return fd;
  }

  bool line(const Port& port, int fd) {
    SerialLineState state;
    const bool applied = applySerialLine(fd, SerialLineRequest{});
    if (!readSerialLine(fd, state)) state = {};
    const bool ok = applied && state.inputBaud == kLineRate && state.outputBaud == kLineRate && state.dataBits == 8 &&
                    state.stopBits == 2 && state.parity == 0;
    const char parity[] = {'N', 'O', 'E'};
    const std::string readBack = std::to_string(state.outputBaud) + " " + std::to_string(state.dataBits) +
                                 parity[state.parity >= 0 && state.parity <= 2 ? state.parity : 0] +
                                 std::to_string(state.stopBits);
    tcflush(fd, TCIOFLUSH);
    if (ok) {
      add(CheckStatus::Ok, "line", port.node + " set to 76800 8N2 and read back as " + readBack, "");
      return true;
    }
    add(CheckStatus::Fail, "line", port.node + " refused 76800 8N2 (read back: " + readBack + ")",
        "unplug the cable and plug it in again, or reload its driver: sudo modprobe -r cp210x && sudo modprobe cp210x");
    return false;
  }

  void radio(const Port& port) {
    ReplyChannel channel;
    SerialPort serial(channel, nullptr);
    const char* mend = "switch the radio on, push the cable fully into its accessory socket, and run the doctor again";
    if (serial.Open(port.node) != OpenStatus::Ok) {
      add(CheckStatus::Fail, "radio", SerialMessages::kUnableToConnect, mend);
      return;
    }
    SteadyClock clock;
    RadioSession session(serial, clock, channel);
    ImageBytes none{};
    TransferResult error = session.ConnectChecks(kTransferRead, none);
    if (!error) error = session.Exchange(Steps::kInformation, Steps::kInformation.request);
    if (error) {
      add(CheckStatus::Fail, "radio", messageOnOneLine(error->en), mend);
      return;
    }
    ImageBytes firmware{};
    std::copy_n(session.reply().begin() + kReplyDataOffset, kFirmwareVersionSize, firmware.begin() + kFirmwareVersion);
    SendRequest(serial, Requests::kEnd);
    clock.Pause(kEndPauseMs);
    serial.Close();
    add(CheckStatus::Ok, "radio", "the radio answers on " + port.node + "; firmware " + firmwareVersionText(firmware), "");
  }

  const DoctorSystem& system_;
  std::vector<Process> processes_;
  std::vector<CheckLine> lines_;
};
}  // namespace

DoctorSystem thisSystem() {
  DoctorSystem system;
  if (const char* extra = std::getenv(kPortsEnvironment)) system.extraPorts = extra;
  system.uid = getuid();
  system.userName = userNameOf(system.uid);
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0 && getgroups(count, groups.data()) == count)
    system.sessionGroups.assign(groups.begin(), groups.end());
  system.sessionGroups.push_back(getgid());
  int accountCount = 64;
  std::vector<gid_t> account(static_cast<std::size_t>(accountCount));
  if (const passwd* p = getpwuid(system.uid)) {
    if (getgrouplist(p->pw_name, p->pw_gid, account.data(), &accountCount) < 0) {
      account.resize(static_cast<std::size_t>(accountCount));
      getgrouplist(p->pw_name, p->pw_gid, account.data(), &accountCount);
    }
    account.resize(static_cast<std::size_t>(std::max(accountCount, 0)));
    system.accountGroups.assign(account.begin(), account.end());
  }
  system.selfPid = getpid();
  return system;
}

std::vector<CheckLine> runDoctor(const DoctorSystem& system, const std::optional<std::string>& port) {
  return Doctor(system).run(port);
}

const char* checkStatusName(CheckStatus status) {
  switch (status) {
    case CheckStatus::Ok: return "ok";
    case CheckStatus::Warn: return "warn";
    case CheckStatus::Fail: return "fail";
    case CheckStatus::Skip: return "skip";
  }
  return "";
}

std::string formatCheckLine(const CheckLine& line) {
  char head[32];
  std::snprintf(head, sizeof head, "%-4s  %-12s ", checkStatusName(line.status), line.check.c_str());
  std::string text = head + line.found;
  if (!line.fix.empty()) text += "  fix: " + line.fix;
  return text;
}
