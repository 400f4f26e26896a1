/*
 * Runs a series of checks on each serial port the doctor can find: cable identity, node
 * permissions, ModemManager, brltty, exclusive open, line settings and a live query of the radio.
 * Each check yields one CheckLine holding a status, what was found and a suggested command.
 * DoctorSystem supplies the roots (sysfs, proc, udev data, dev, the filesystem root) and the
 * user's ids and groups, so the same code runs against the live system or a prepared tree. The
 * process list is read once when the Doctor is built and is shared by the ModemManager, brltty and
 * in-use checks. Texts are English unless the language is 1, which selects Chinese.
 */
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
// This is the exact line looked for in a tty's udev data file; a match means ModemManager has been
// told to leave that device alone.
constexpr const char* kModemManagerIgnore = "E:ID_MM_DEVICE_IGNORE=1";
// The doctor only prints this path inside a suggested command and never writes the file itself.
constexpr const char* kUdevRuleFile = "/etc/udev/rules.d/99-keltra-cps.rules";
// Both input and output speed must read back as this rate for the line check to pass.
constexpr unsigned kLineRate = 76800;
// Device numbers of the pseudo-terminal slaves (/dev/pts/N).
constexpr unsigned kPtyFirstMajor = 136;
// The range is inclusive; a node passes only if it is a character device whose major number falls
// within it.
constexpr unsigned kPtyLastMajor = 143;

// POSIX ACL as stored in the "system.posix_acl_access" attribute.
constexpr std::uint32_t kAclVersion = 2;
// The tags are compared with each entry of the attribute, and the read-write value covers both the
// read and the write bit.
constexpr std::uint16_t kAclUser = 0x02;
constexpr std::uint16_t kAclMask = 0x10;
constexpr std::uint16_t kAclReadWrite = 0x06;

// A non-empty ttyName marks a USB serial device known to sysfs; it decides how the cable,
// ModemManager and brltty checks report.
struct Port {
  std::string node;      // the device node to open
  std::string ttyName;   // the name under SYSFS/class/tty; empty when sysfs does not know it
  UsbSerialIds ids;
};

// uid stays 0 when the /proc entry cannot be stat'ed, so such a process is treated as root-owned
// by killCommand.
struct Process {
  int pid = 0;
  std::string name;
  unsigned uid = 0;
};

// Returns an empty string when the file is missing or empty, because getline on a failed stream
// leaves the line untouched.
std::string readFirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Falls back to the numeric id when the group database has no entry; userNameOf does the same for
// users.
std::string groupName(unsigned gid) {
  if (const group* g = getgrgid(gid)) return g->gr_name;
  return std::to_string(gid);
}

std::string userNameOf(unsigned uid) {
  if (const passwd* p = getpwuid(uid)) return p->pw_name;
  return std::to_string(uid);
}

// Walks the nine permission bits from owner-read down to other-execute; for example, mode 0660
// gives "rw-rw----".
std::string modeText(mode_t mode) {
  std::string text;
  const char marks[] = "rwx";
  for (int bit = 8; bit >= 0; --bit) text.push_back((mode >> bit) & 1 ? marks[(8 - bit) % 3] : '-');
  return text;
}

bool contains(const std::vector<unsigned>& list, unsigned value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Only all-digit names under procRoot are process ids. A missing procRoot yields an empty list,
// because the error code ends the iteration instead of throwing.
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
  // Sorting by pid makes findProcess return the lowest matching pid and keeps the reports in a
  // stable order.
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
  // A descriptor link may name the node as given or its resolved path (for example, when the node
  // is a symlink), so both forms are compared.
  const fs::path canonical = fs::weakly_canonical(node, ec);
  // A process whose fd directory cannot be listed, because it is another user's or has already
  // exited, counts as not holding the node.
  for (const auto& fd : fs::directory_iterator(fs::path(system.procRoot) / std::to_string(process.pid) / "fd", ec)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(fd.path(), linkError);
    if (!linkError && (target == node || target == canonical)) return true;
  }
  return false;
}

std::string who(const Process& p) { return std::to_string(p.pid) + " (" + p.name + ")"; }

std::string killCommand(const DoctorSystem& system, const Process& p) {
  // A process owned by the current user gets a plain kill; any other owner's process gets sudo.
  return (p.uid == system.uid ? "kill " : "sudo kill ") + std::to_string(p.pid);
}

bool isPseudoTerminal(const std::string& node) {
  struct stat st {};
  // A missing node or one that is not a character device is never treated as a pseudo-terminal.
  if (::stat(node.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned m = major(st.st_rdev);
  return m >= kPtyFirstMajor && m <= kPtyLastMajor;
}

// The read and write rights a seat's ACL gives `uid` on `node`.
bool aclGivesReadWrite(const std::string& node, unsigned uid) {
  std::uint8_t buffer[512];
  // The attribute is a 4-byte version followed by 8-byte entries (2-byte tag, 2-byte permissions,
  // 4-byte id), read here in host byte order.
  const ssize_t size = getxattr(node.c_str(), "system.posix_acl_access", buffer, sizeof buffer);
  // Without the attribute, or with less than a version's worth of bytes, no ACL grant is assumed.
  if (size < 4) return false;
  std::uint32_t version;
  std::memcpy(&version, buffer, 4);
  if (version != kAclVersion) return false;
  bool user = false;
  // With no mask entry the named-user entry is not limited, so the mask starts as read-write. Both
  // must grant read and write: a user entry of 6 with a mask of 4 gives false.
  std::uint16_t mask = kAclReadWrite;
  // A trailing partial entry shorter than 8 bytes is ignored.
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

// With unknown ids, as in the no-port warning that passes empty ids, fixed default ids go into the
// rule. The command writes the rule file and then reloads and retriggers udev.
std::string udevRuleFix(const UsbSerialIds& ids) {
  const std::string vendor = ids.vendor.empty() ? "10c4" : ids.vendor;
  const std::string product = ids.product.empty() ? "ea60" : ids.product;
  return "echo 'ATTRS{idVendor}==\"" + vendor + "\", ATTRS{idProduct}==\"" + product +
         "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"' | sudo tee " + kUdevRuleFile +
         " && sudo udevadm control --reload && sudo udevadm trigger";
}

bool brlttyInstalled(const DoctorSystem& system) {
  std::error_code ec;
  // The paths are relative, so they are looked up under rootDir, which can point at a prepared
  // tree.
  for (const char* path : {"usr/bin/brltty", "bin/brltty", "usr/sbin/brltty"})
    if (fs::exists(fs::path(system.rootDir) / path, ec)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The checks

class Doctor {
 public:
  // The process list is taken once here, so every check of every port sees the same snapshot.
  Doctor(const DoctorSystem& system, int language)
      : system_(system), processes_(processes(system)), language_(language) {}

  // A given port is the only one checked; otherwise every discovered port is. With none found, the
  // cable check fails and the port checks are skipped, but ModemManager and brltty are still
  // reported system-wide, so the same seven check names appear.
  std::vector<CheckLine> run(const std::optional<std::string>& given) {
    const std::vector<Port> ports = given ? std::vector<Port>{givenPort(*given)} : discoveredPorts();
    if (ports.empty()) {
      const std::string ttys = (fs::path(system_.sysfsRoot) / "class/tty").string();
      add(CheckStatus::Fail, "cable", t("no CP210x cable found in " + ttys, "在 " + ttys + " 中没有找到 CP210x 电缆"),
          t("plug the cable in, then look for it with: ", "插上电缆，然后用以下命令查找：") + "sudo dmesg | grep -i cp210x");
      add(CheckStatus::Skip, "access", t("no port to check", "没有可检查的端口"), "");
      modemManager(nullptr);
      brltty(nullptr);
      for (const char* check : {"in-use", "line", "radio"})
        add(CheckStatus::Skip, check, t("no port to check", "没有可检查的端口"), "");
      return lines_;
    }
    // given.has_value() tells the cable check which source to name when the port is not in sysfs.
    for (const Port& port : ports) checkPort(port, given.has_value());
    return lines_;
  }

 private:
  void add(CheckStatus status, std::string check, std::string found, std::string fix) {
    lines_.push_back({status, std::move(check), std::move(found), std::move(fix)});
  }

  // The text in the doctor's language.
  std::string t(const std::string& en, const std::string& zh) const { return language_ == 1 ? zh : en; }

  // A bare name is placed under devRoot, so "ttyUSB0" becomes devRoot + "/ttyUSB0"; a name
  // containing '/' is used as the path itself.
  Port givenPort(const std::string& name) const {
    Port port;
    port.node = name.find('/') == std::string::npos ? system_.devRoot + "/" + name : name;
    const std::string base = fs::path(port.node).filename().string();
    // ttyName is set only when sysfs has USB serial ids for the base name; otherwise the port
    // counts as not known to sysfs.
    if (usbSerialIdsOf(system_.sysfsRoot, base, port.ids)) port.ttyName = base;
    return port;
  }

  std::vector<Port> discoveredPorts() const {
    std::vector<SSerInfo> found;
    // extraPorts comes from the environment variable read by thisSystem and adds nodes beyond
    // those sysfs reports.
    EnumeratePortsFrom(system_.sysfsRoot, system_.extraPorts ? system_.extraPorts->c_str() : nullptr, found);
    std::vector<Port> ports;
    for (const SSerInfo& info : found) {
      Port port;
      // A cable of sysfs is named /dev/<tty>; a listed node keeps its path.
      const bool fromSysfs = info.devicePath == "/dev/" + info.portName &&
                             usbSerialIdsOf(system_.sysfsRoot, info.portName, port.ids);
      // The node is rebuilt under devRoot, so a prepared dev tree replaces /dev for sysfs cables.
      port.node = fromSysfs ? system_.devRoot + "/" + info.portName : info.devicePath;
      if (fromSysfs) port.ttyName = info.portName;
      ports.push_back(port);
    }
    return ports;
  }

  // Each call adds exactly seven lines in a fixed order: cable, access, modemmanager, brltty,
  // in-use, line and radio. A check that cannot run is recorded as Skip, so the list shape never
  // depends on which checks failed.
  void checkPort(const Port& port, bool given) {
    cable(port, given);
    const bool reachable = access(port);
    modemManager(&port);
    brltty(&port);
    int fd = -1;
    if (reachable) fd = inUse(port);
    else add(CheckStatus::Skip, "in-use", t("not checked: " + port.node + " cannot be opened", "未检查：无法打开 " + port.node), "");
    // The line check needs the descriptor from inUse. That descriptor is closed before radio
    // reopens the node, because the exclusive flag set in inUse would refuse a second open by a
    // non-root user.
    const bool lineOk = fd >= 0 && line(port, fd);
    if (fd >= 0) ::close(fd);
    if (fd < 0) add(CheckStatus::Skip, "line", t("not checked: the port did not open", "未检查：端口没有打开"), "");
    if (lineOk) radio(port);
    else add(CheckStatus::Skip, "radio", t("not queried: the port is not usable", "未查询：端口不可用"), "");
  }

  void cable(const Port& port, bool given) {
    if (port.ttyName.empty()) {
      const std::string node = port.node + (given ? " (--port)" : " (KELTRA_CPS_PORTS)");
      add(CheckStatus::Skip, "cable",
          t(node + " is not a USB serial device in sysfs; the cable checks do not apply",
            node + " 在 sysfs 中不是 USB 串口设备；电缆检查不适用"),
          "");
    } else if (port.ids.isCp210x) {
      add(CheckStatus::Ok, "cable", port.ttyName + t(": CP210x USB to UART bridge (", "：CP210x USB 转 UART 桥 (") + idsText(port.ids) + ")", "");
    } else {
      add(CheckStatus::Warn, "cable", port.ttyName + t(" is not a CP210x cable (", " 不是 CP210x 电缆 (") + idsText(port.ids) + ")",
          t("use the radio's CP210x programming cable; list the cables with: ",
            "请使用对讲机的 CP210x 编程电缆；用以下命令列出电缆：") + "keltra-cli ports");
    }
  }

  // Grants are tried from strongest to weakest. The account-group case is tested after the ACL, so
  // a seat ACL still counts as access for a session whose groups are stale.
  bool access(const Port& port) {
    struct stat st {};
    if (::stat(port.node.c_str(), &st) != 0) {
      add(CheckStatus::Fail, "access", port.node + t(" does not exist", " 不存在"),
          t("plug the cable in again and look for its node with: ", "重新插上电缆，然后用以下命令查找其设备节点：") +
              "ls -l /dev/ttyUSB*");
      return false;
    }
    const std::string owner = userNameOf(st.st_uid), group = groupName(st.st_gid);
    const std::string node = port.node + t(" is ", " 为 ") + owner + ":" + group + " " + modeText(st.st_mode);
    const std::string& user = system_.userName;
    const bool ownerRw = (st.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
    const bool groupRw = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    const bool otherRw = (st.st_mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH);
    // Root can open the node whatever its mode, so the mode bits are not looked at.
    if (system_.uid == 0) {
      add(CheckStatus::Ok, "access", node + t("; running as root", "；以 root 运行"), "");
    } else if (st.st_uid == system_.uid && ownerRw) {
      add(CheckStatus::Ok, "access", node + t("; " + user + " owns it", "；属于 " + user), "");
    } else if (groupRw && contains(system_.sessionGroups, st.st_gid)) {
      add(CheckStatus::Ok, "access", node + t("; " + user + " is in " + group, "；" + user + " 在 " + group + " 组中"), "");
    } else if (otherRw) {
      add(CheckStatus::Ok, "access", node + t("; everyone may use it", "；所有人都可以使用"), "");
    } else if (aclGivesReadWrite(port.node, system_.uid)) {
      add(CheckStatus::Ok, "access", node + t("; the seat's ACL lets " + user + " use it", "；座席的 ACL 允许 " + user + " 使用"), "");
    } else if (groupRw && contains(system_.accountGroups, st.st_gid)) {
      add(CheckStatus::Fail, "access",
          node + t("; " + user + " was added to " + group + ", but this session started before that",
                   "；" + user + " 已加入 " + group + " 组，但本次会话在此之前开始"),
          t("log out and back in (or start a shell in the group with: newgrp " + group + ")",
            "注销后重新登录 (或用以下命令在该组中启动 shell：newgrp " + group + ")"));
      return false;
    } else {
      add(CheckStatus::Fail, "access", node + t("; " + user + " may not read and write it", "；" + user + " 无权读写"),
          "sudo usermod -aG " + group + " " + user + t(", then log out and back in", "，然后注销并重新登录"));
      return false;
    }
    return true;
  }

  void modemManager(const Port* port) {
    const std::optional<Process> mm = findProcess(processes_, kModemManagerName);
    if (!mm) {
      add(CheckStatus::Ok, "modemmanager", t("ModemManager is not running", "ModemManager 没有运行"), "");
      return;
    }
    // Without a port, a running ModemManager is a general warning, and the fix rule uses the
    // default ids.
    if (!port) {
      const std::string pid = std::to_string(mm->pid);
      add(CheckStatus::Warn, "modemmanager",
          t("ModemManager (pid " + pid + ") is running and probes serial cables when they are plugged in",
            "ModemManager (pid " + pid + ") 正在运行，会在串口电缆插入时探测它们"),
          udevRuleFix({}));
      return;
    }
    // A node unknown to sysfs has no udev entry to inspect, so the check is skipped.
    if (port->ttyName.empty()) {
      add(CheckStatus::Skip, "modemmanager",
          t("ModemManager is running; it does not probe " + port->node, "ModemManager 正在运行；它不探测 " + port->node), "");
      return;
    }
    // The dev file holds "major:minor", and udev keeps device data under "c" plus that text;
    // "188:0" leads to file "c188:0". If either file is missing, no lines are read and the tty is
    // reported as not ignored.
    const std::string number = readFirstLine(fs::path(system_.sysfsRoot) / "class/tty" / port->ttyName / "dev");
    std::ifstream udev(fs::path(system_.udevDataRoot) / ("c" + number));
    std::string entry;
    bool ignored = false;
    while (std::getline(udev, entry))
      if (entry == kModemManagerIgnore) ignored = true;
    if (ignored)
      add(CheckStatus::Ok, "modemmanager",
          t("ModemManager is running; ", "ModemManager 正在运行；") + port->ttyName + t(" carries ", " 带有 ") +
              "ID_MM_DEVICE_IGNORE=1",
          "");
    else
      add(CheckStatus::Warn, "modemmanager",
          t("ModemManager (pid " + std::to_string(mm->pid) + ") is running and may take " + port->ttyName +
                " (no ID_MM_DEVICE_IGNORE on it)",
            "ModemManager (pid " + std::to_string(mm->pid) + ") 正在运行，可能会占用 " + port->ttyName +
                " (其上没有 ID_MM_DEVICE_IGNORE)"),
          udevRuleFix(port->ids));
  }

  void brltty(const Port* port) {
    const bool installed = brlttyInstalled(system_);
    const char* remove = "sudo systemctl mask brltty-udev.service && sudo apt remove brltty";
    for (const Process& p : processes_) {
      // A brltty process holding this exact node fails the check and ends it. With no port, this
      // loop never reports.
      if (p.name != kBrlttyName || !port || !holds(system_, p, port->node)) continue;
      add(CheckStatus::Fail, "brltty",
          "brltty (pid " + std::to_string(p.pid) + t(") holds ", ") 占用了 ") + port->node, remove);
      return;
    }
    const bool running = findProcess(processes_, kBrlttyName).has_value();
    // Neither installed nor running is fine. Otherwise, without a port it warns, and with a port
    // that brltty does not hold it reports Ok.
    if (!installed && !running) {
      add(CheckStatus::Ok, "brltty", t("brltty is not installed", "brltty 没有安装"), "");
    } else if (!port) {
      add(CheckStatus::Warn, "brltty",
          t("brltty is installed; its rules take CP210x cables over, and the port vanishes after plugging in",
            "brltty 已安装；它的规则会接管 CP210x 电缆，插入后端口随即消失"),
          remove);
    } else {
      add(CheckStatus::Ok, "brltty", t("brltty is installed but not bound to ", "brltty 已安装，但没有绑定 ") + portLabel(*port), "");
    }
  }

  // Returns the open descriptor (exclusive) or -1.
  int inUse(const Port& port) {
    // The program at the far end of a pseudo-terminal (a simulated radio)
    // keeps it open by design; only other programs on real ports count.
    if (!isPseudoTerminal(port.node)) {
      // The doctor itself and brltty (already reported by its own check) are skipped; the first
      // other holder fails the check before any open is tried.
      for (const Process& p : processes_) {
        if (p.pid == system_.selfPid || p.name == kBrlttyName || !holds(system_, p, port.node)) continue;
        add(CheckStatus::Fail, "in-use", port.node + t(" is open in process ", " 已被进程打开：") + who(p),
            killCommand(system_, p));
        return -1;
      }
    }
    // O_NONBLOCK keeps open from waiting on modem control lines, and O_NOCTTY keeps the port from
    // becoming the doctor's controlling terminal.
    const int fd = ::open(port.node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      // EBUSY here means another program has already put the line into exclusive mode.
      if (error == EBUSY)
        add(CheckStatus::Fail, "in-use",
            t("exclusive open of " + port.node + " refused: another program holds it",
              "独占打开 " + port.node + " 被拒绝：另一个程序占用了它"),
            "sudo fuser -v " + port.node + t(" (then close or kill the program it names)", " (然后关闭或结束它列出的程序)"));
      else
        add(CheckStatus::Fail, "in-use", t("cannot open ", "无法打开 ") + port.node + ": " + std::strerror(error),
            t("see the access check above", "见上面的访问权限检查"));
      return -1;
    }
    // A regular file or non-terminal device can be opened but cannot be configured as a serial
    // line.
    if (!isatty(fd)) {
      ::close(fd);
      add(CheckStatus::Fail, "in-use", port.node + t(" is not a serial line", " 不是串口"),
          t("list the cables with: ", "用以下命令列出电缆：") + "keltra-cli ports");
      return -1;
    }
    // TIOCEXCL makes later opens by non-root users fail with EBUSY, keeping other programs off the
    // line while the line check runs.
    if (ioctl(fd, TIOCEXCL) != 0) {
      const int error = errno;
      ::close(fd);
      add(CheckStatus::Fail, "in-use", t("exclusive open of ", "独占打开被拒绝：") + port.node + t(" refused: ", "：") + std::strerror(error),
          "sudo fuser -v " + port.node);
      return -1;
    }
    add(CheckStatus::Ok, "in-use",
        port.node + t(" opens exclusively; no other program has it", " 可独占打开；没有其他程序占用"), "");
    // The caller owns the returned descriptor and must close it.
    return fd;
  }

  bool line(const Port& port, int fd) {
    SerialLineState state;
    // The line passes only when applying the default request succeeded and the read-back is
    // exactly 76800 baud both ways with 8 data bits, 2 stop bits and parity 0.
    const bool applied = applySerialLine(fd, SerialLineRequest{});
    // A failed read-back resets the state to zeros, so the check fails and reports zeros.
    if (!readSerialLine(fd, state)) state = {};
    const bool ok = applied && state.inputBaud == kLineRate && state.outputBaud == kLineRate && state.dataBits == 8 &&
                    state.stopBits == 2 && state.parity == 0;
    // Parity codes 0, 1 and 2 print as N, O and E; any other code prints as N.
    const char parity[] = {'N', 'O', 'E'};
    const std::string readBack = std::to_string(state.outputBaud) + " " + std::to_string(state.dataBits) +
                                 parity[state.parity >= 0 && state.parity <= 2 ? state.parity : 0] +
                                 std::to_string(state.stopBits);
    // Discards anything queued in either direction so the radio check starts on an empty line.
    tcflush(fd, TCIOFLUSH);
    if (ok) {
      add(CheckStatus::Ok, "line", port.node + t(" set to 76800 8N2 and read back as ", " 已设为 76800 8N2，读回为 ") + readBack, "");
      return true;
    }
    add(CheckStatus::Fail, "line", port.node + t(" refused 76800 8N2 (read back: ", " 拒绝了 76800 8N2 (读回：") + readBack + ")",
        t("unplug the cable and plug it in again, or reload its driver: ", "拔下电缆再插上，或重新加载其驱动：") +
            "sudo modprobe -r cp210x && sudo modprobe cp210x");
    return false;
  }

  void radio(const Port& port) {
    ReplyChannel channel;
    SerialPort serial(channel, nullptr);
    const std::string mend =
        t("switch the radio on, push the cable fully into its accessory socket, and run the doctor again",
          "打开对讲机电源，将电缆完全插入其附件插座，然后重新检查");
    // The descriptor from inUse is already closed, so SerialPort opens the node afresh.
    if (serial.Open(port.node) != OpenStatus::Ok) {
      add(CheckStatus::Fail, "radio", SerialMessages::kUnableToConnect, mend);
      return;
    }
    SteadyClock clock;
    RadioSession session(serial, clock, channel);
    ImageBytes none{};
    // ConnectChecks runs with a read transfer and an empty image; the information exchange is
    // tried only when those checks pass.
    TransferResult error = session.ConnectChecks(kTransferRead, none);
    if (!error) error = session.Exchange(Steps::kInformation, Steps::kInformation.request);
    if (error) {
      add(CheckStatus::Fail, "radio", messageOnOneLine(error->in(language_)), mend);
      return;
    }
    ImageBytes firmware{};
    // The version bytes are copied into an otherwise zero image at kFirmwareVersion, so
    // firmwareVersionText can read them as it would from a codeplug.
    std::copy_n(session.reply().begin() + kReplyDataOffset, kFirmwareVersionSize, firmware.begin() + kFirmwareVersion);
    // The End request and the pause come before Close, so the request is sent before the port
    // shuts.
    SendRequest(serial, Requests::kEnd);
    clock.Pause(kEndPauseMs);
    serial.Close();
    add(CheckStatus::Ok, "radio",
        t("the radio answers on " + port.node + "; firmware ", "对讲机在 " + port.node + " 上应答；固件 ") +
            firmwareVersionText(firmware),
        "");
  }

  // system_ is a reference, so the DoctorSystem must outlive the Doctor; runDoctor builds and uses
  // a Doctor within one call.
  const DoctorSystem& system_;
  std::vector<Process> processes_;
  std::vector<CheckLine> lines_;
  int language_;
};
}  // namespace

DoctorSystem thisSystem() {
  DoctorSystem system;
  if (const char* extra = std::getenv(kPortsEnvironment)) system.extraPorts = extra;
  system.uid = getuid();
  system.userName = userNameOf(system.uid);
  // getgroups with size 0 returns only the count; a failed second call leaves the session groups
  // holding just the primary gid added below.
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0 && getgroups(count, groups.data()) == count)
    system.sessionGroups.assign(groups.begin(), groups.end());
  // The primary gid may not be among the supplementary groups, so it is appended; a duplicate does
  // no harm to contains.
  system.sessionGroups.push_back(getgid());
  // getgrouplist returns -1 when 64 slots are too few and sets accountCount to the number needed,
  // so the buffer is resized and the call repeated.
  int accountCount = 64;
  std::vector<gid_t> account(static_cast<std::size_t>(accountCount));
  // If the user has no passwd entry, accountGroups stays empty.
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

std::vector<CheckLine> runDoctor(const DoctorSystem& system, const std::optional<std::string>& port, int language) {
  return Doctor(system, language).run(port);
}

const char* checkStatusName(CheckStatus status) {
  switch (status) {
    case CheckStatus::Ok: return "ok";
    case CheckStatus::Warn: return "warn";
    case CheckStatus::Fail: return "fail";
    case CheckStatus::Skip: return "skip";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

std::string formatCheckLine(const CheckLine& line) {
  char head[32];
  // The status is padded to 4 characters and the check name to 12, so Ok on "access" starts with
  // "ok    access       "; snprintf cuts the head at 31 characters.
  std::snprintf(head, sizeof head, "%-4s  %-12s ", checkStatusName(line.status), line.check.c_str());
  std::string text = head + line.found;
  if (!line.fix.empty()) text += "  fix: " + line.fix;
  return text;
}
