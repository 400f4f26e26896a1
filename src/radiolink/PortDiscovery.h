// Finding the programming cables: USB serial ports bound to the CP210x
// driver (from sysfs), plus the device nodes listed in KELTRA_CPS_PORTS,
// kept only when their display name is one of the four bridge names.
#pragma once
#include <string>
#include <vector>

struct SSerInfo {
  std::string devicePath;    // what is opened, e.g. /dev/ttyUSB0
  std::string portName;      // what the lists show, e.g. ttyUSB0
  std::string friendlyName;  // "Silicon Labs CP210x USB to UART Bridge (ttyUSB0)"
  int isUsb = 0;
  std::string description;
};

// Process-wide port choice, for the run of the program only.
extern int AutoPortSelect;          // 1 automatic (start-up), 0 use SelectedPort
extern std::string SelectedPort;    // set by the System Configuration dialog

constexpr const char* kCableDisplayName = "Silicon Labs CP210x USB to UART Bridge";
constexpr const char* kPortsEnvironment = "KELTRA_CPS_PORTS";

// The four-name rule: the display name cut before its first "(" must be one
// of the CP210x bridge names.
bool isProgrammingCableName(const std::string& friendlyName);
// The text between the first "(" and the first ")"; empty when there is none.
std::string portNameOf(const std::string& friendlyName);
// An empty description becomes the display name cut before " (" (when that
// occurs after the first character and the first ")" is the last character).
std::string descriptionFromFriendlyName(const std::string& friendlyName);

// Empties `ports` and fills it with the cables found, sysfs ports first (by
// name), then those of KELTRA_CPS_PORTS in their order. Returns false when no
// cable was found.
bool EnumeratePorts(std::vector<SSerInfo>& ports);
// The same with an explicit sysfs root (normally "/sys") and list of extra
// ports (paths separated by ':'; may be null).
bool EnumeratePortsFrom(const std::string& sysfsRoot, const char* extraPorts, std::vector<SSerInfo>& ports);

// What sysfs tells about a tty's USB side: the ids and the driver of the
// first ancestor that carries them (within a few levels).
struct UsbSerialIds {
  std::string vendor;    // "10c4"
  std::string product;   // "ea60"
  std::string driver;    // "cp210x"
  bool isCp210x = false;
};
// Empty when `ttyName` has no device under SYSFS/class/tty.
bool usbSerialIdsOf(const std::string& sysfsRoot, const std::string& ttyName, UsbSerialIds& ids);

// Device node for a port name: "COMn" keeps the Windows naming rule (plain
// for 1 to 4, "\\.\COMn" from 5 on); an absolute path is used as it is;
// any other name is looked up under /dev.
std::string deviceNameForPort(const std::string& portName);

enum class PortChoice { NoDevice, NeedUserChoice, Chosen };
// The connect phase's port choice without the dialog: no cable → NoDevice;
// automatic selection with several cables → NeedUserChoice; otherwise the
// device node to open is stored in `deviceName`.
PortChoice choosePort(const std::vector<SSerInfo>& ports, std::string& deviceName);
