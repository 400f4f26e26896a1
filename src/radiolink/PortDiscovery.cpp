/*
 * Lists the serial ports that look like programming cables and picks the one to open. Each sysfs
 * tty entry is checked by walking its device's ancestors for a driver name and USB ids. Each
 * match, and then each existing node from a ':'-separated list that is not already found, becomes
 * an entry with the bridge display name and its port name in parentheses. Only entries whose
 * display name passes isProgrammingCableName are returned. choosePort then chooses among them
 * using the process-wide AutoPortSelect and SelectedPort.
 */
#include "PortDiscovery.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

// choosePort compares against 1 exactly, so any other value, not only 0, makes it use
// SelectedPort.
int AutoPortSelect = 1;
std::string SelectedPort;

namespace fs = std::filesystem;

namespace {
// Matched exactly against the display name cut before its first "(", and that cut keeps the space
// in front of "(", so each name is listed both with and without a trailing space.
const char* const kCableNames[] = {
    "CP210x USB to UART Bridge Controller ",
    "CP210x USB to UART Bridge Controller",
    "Silicon Labs CP210x USB to UART Bridge ",
    "Silicon Labs CP210x USB to UART Bridge",
};

// Both are compared as exact strings: the driver as the last component of the "driver" link, the
// vendor as the first line of idVendor.
constexpr const char* kCp210xDriver = "cp210x";
constexpr const char* kSiliconLabsVendor = "10c4";
// Product ids of the CP210x family.
const char* const kCp210xProducts[] = {"ea60", "ea61", "ea63", "ea70", "ea71", "ea7a", "ea7b", "ea80"};

// Gives an empty string when the file cannot be opened or is empty; getline drops the newline but
// no other whitespace.
std::string readFirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// In sysfs a device folder's "driver" entry is a link to the bound driver, so the link target's
// last component is the driver name; a folder with no such link gives an empty string.
std::string driverOf(const fs::path& device) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(device / "driver", ec);
  return ec ? std::string() : target.filename().string();
}

// Walks up from the tty's device to the USB device: the first driver met and
// the ids of the device that carries them.
void collectIds(const fs::path& ttyDevice, UsbSerialIds& ids) {
  std::error_code ec;
  // Resolving the tty's "device" link first makes parent_path climb the real device tree rather
  // than the link's folder.
  fs::path dir = fs::canonical(ttyDevice, ec);
  if (ec) return;
  bool cp210xDriver = false;
  // At most four levels, stopping early at the root. For a tty whose parent interface is bound to
  // the bridge driver and whose grandparent holds idVendor, the driver is found on the second
  // level and the ids on the third.
  for (int depth = 0; depth < 4 && !dir.empty() && dir != dir.root_path(); ++depth, dir = dir.parent_path()) {
    const std::string driver = driverOf(dir);
    // Keeps the first non-empty driver name met, since assigning an empty one leaves it empty; a
    // later bridge driver still overrides it on the next line.
    if (ids.driver.empty()) ids.driver = driver;
    if (driver == kCp210xDriver) {
      ids.driver = driver;
      cp210xDriver = true;
    }
    if (fs::exists(dir / "idVendor")) {
      ids.vendor = readFirstLine(dir / "idVendor");
      ids.product = readFirstLine(dir / "idProduct");
      // Stops at the first folder with idVendor, so a bridge driver bound further up is never
      // looked at.
      break;
    }
  }
  // Either sign is enough: the bridge driver anywhere on the walk, or the vendor id together with
  // one of the listed product ids.
  const bool cp210xIds = ids.vendor == kSiliconLabsVendor &&
                         std::find(std::begin(kCp210xProducts), std::end(kCp210xProducts), ids.product) !=
                             std::end(kCp210xProducts);
  ids.isCp210x = cp210xDriver || cp210xIds;
}

// The tty's device, its USB interface or the USB device itself is handled
// by the CP210x driver or carries the Silicon Labs vendor with a CP210x id.
bool isCp210xDevice(const fs::path& ttyDevice) {
  UsbSerialIds ids;
  collectIds(ttyDevice, ids);
  return ids.isCp210x;
}

SSerInfo cableEntry(const std::string& devicePath, const std::string& portName) {
  SSerInfo info;
  info.devicePath = devicePath;
  info.portName = portName;
  // For port ttyUSB0 the display name becomes the bridge name followed by " (ttyUSB0)", and the
  // description cuts that suffix off again.
  info.friendlyName = std::string(kCableDisplayName) + " (" + portName + ")";
  info.isUsb = 1;
  info.description = descriptionFromFriendlyName(info.friendlyName);
  return info;
}

// Resolving links makes a link and the node it points to compare equal; when resolution fails, the
// path text itself is the key.
std::string sameFileKey(const std::string& path) {
  std::error_code ec;
  const fs::path canonical = fs::canonical(path, ec);
  return ec ? path : canonical.string();
}
}  // namespace

bool isProgrammingCableName(const std::string& friendlyName) {
  // A name with no "(" is never a cable name.
  const std::size_t open = friendlyName.find('(');
  if (open == std::string::npos) return false;
  const std::string cut = friendlyName.substr(0, open);
  return std::find(std::begin(kCableNames), std::end(kCableNames), cut) != std::end(kCableNames);
}

std::string portNameOf(const std::string& friendlyName) {
  const std::size_t open = friendlyName.find('(');
  const std::size_t close = friendlyName.find(')');
  // For "Bridge (ttyUSB0)" this gives "ttyUSB0"; a ")" before the first "(" gives an empty string.
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return friendlyName.substr(open + 1, close - open - 1);
}

std::string descriptionFromFriendlyName(const std::string& friendlyName) {
  const std::size_t cut = friendlyName.find(" (");
  const std::size_t close = friendlyName.find(')');
  // Only cut when " (" is not at the very start and the first ")" is the last character, so "A (x)
  // b" is returned whole.
  if (cut != std::string::npos && cut > 0 && close == friendlyName.size() - 1) return friendlyName.substr(0, cut);
  return friendlyName;
}

bool EnumeratePortsFrom(const std::string& sysfsRoot, const char* extraPorts, std::vector<SSerInfo>& ports) {
  ports.clear();
  std::vector<SSerInfo> found;
  std::error_code ec;
  // With the error_code overload, a missing or unreadable class/tty folder gives an empty loop
  // instead of throwing.
  for (const auto& entry : fs::directory_iterator(fs::path(sysfsRoot) / "class" / "tty", ec)) {
    const fs::path device = entry.path() / "device";
    if (!fs::exists(device) || !isCp210xDevice(device)) continue;
    const std::string name = entry.path().filename().string();
    found.push_back(cableEntry("/dev/" + name, name));
  }
  // Plain string order, so ttyUSB10 sorts before ttyUSB2.
  std::sort(found.begin(), found.end(), [](const SSerInfo& a, const SSerInfo& b) { return a.portName < b.portName; });

  if (extraPorts) {
    const std::string list = extraPorts;
    std::size_t start = 0;
    // Using <= lets the last segment run to the end of the list; for "/dev/pts/3::" the empty
    // segments are skipped, and after the final one start passes the size and the loop ends.
    while (start <= list.size()) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      const std::string path = list.substr(start, end - start);
      start = end + 1;
      // A node that is gone (a simulated radio that ended, an adapter that
      // was pulled) is not offered.
      std::error_code missing;
      // A node whose existence check fails with an error counts as missing.
      if (path.empty() || !fs::exists(path, missing)) continue;
      // Each extra path is compared with the entries found so far, and that includes earlier
      // extras, so a node listed twice or reached through a link is offered once.
      const bool known = std::any_of(found.begin(), found.end(), [&](const SSerInfo& info) {
        return sameFileKey(info.devicePath) == sameFileKey(path);
      });
      if (known) continue;
      // "/dev/pts/3" is shown as "pts/3"; a path outside /dev keeps its full text as the port
      // name.
      const std::string name = path.rfind("/dev/", 0) == 0 ? path.substr(5) : path;
      found.push_back(cableEntry(path, name));
    }
  }

  for (SSerInfo& info : found)
    if (isProgrammingCableName(info.friendlyName)) ports.push_back(std::move(info));
  return !ports.empty();
}

bool usbSerialIdsOf(const std::string& sysfsRoot, const std::string& ttyName, UsbSerialIds& ids) {
  // Reset first so that no field is left over from an earlier use of `ids`.
  ids = {};
  const fs::path device = fs::path(sysfsRoot) / "class" / "tty" / ttyName / "device";
  std::error_code ec;
  if (ttyName.empty() || !fs::exists(device, ec)) return false;
  collectIds(device, ids);
  // True whenever the device exists, even when the walk found no ids or driver.
  return true;
}

bool EnumeratePorts(std::vector<SSerInfo>& ports) {
  // With the variable unset, getenv gives null and only sysfs ports are listed.
  return EnumeratePortsFrom("/sys", std::getenv(kPortsEnvironment), ports);
}

std::string deviceNameForPort(const std::string& portName) {
  if (portName.size() > 3 && portName.rfind("COM", 0) == 0 &&
      std::all_of(portName.begin() + 3, portName.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int number = std::atoi(portName.c_str() + 3);
    // "COM7" becomes "\\.\COM7" and "COM3" stays as it is; "COM" alone or "COMx" falls through to
    // /dev.
    return number >= 5 ? "\\\\.\\" + portName : portName;
  }
  if (!portName.empty() && portName.front() == '/') return portName;
  return "/dev/" + portName;
}

PortChoice choosePort(const std::vector<SSerInfo>& ports, std::string& deviceName) {
  // No cable gives NoDevice before the fixed port is considered, so a fixed SelectedPort is not
  // used while the list is empty.
  if (ports.empty()) return PortChoice::NoDevice;
  if (AutoPortSelect == 1) {
    // With several cables `deviceName` is left untouched.
    if (ports.size() > 1) return PortChoice::NeedUserChoice;
    deviceName = ports.front().devicePath;
    return PortChoice::Chosen;
  }
  // A fixed port need not be among the cables found.
  for (const SSerInfo& info : ports)
    if (info.portName == SelectedPort) {
      deviceName = info.devicePath;
      return PortChoice::Chosen;
    }
  // A fixed port that matches no listed cable is turned into a node by deviceNameForPort, e.g.
  // "ttyS1" becomes "/dev/ttyS1".
  deviceName = deviceNameForPort(SelectedPort);
  return PortChoice::Chosen;
}
