// A fake sysfs tree for discovery tests:
// /sys/class/tty/<name>/device -> /sys/devices/.../<usb device>/<interface>/<name>
// with the driver link on the port, vendor/product files on the USB device
// and the device number in /sys/class/tty/<name>/dev.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

inline void addTty(const std::filesystem::path& root, const std::string& name, const std::string& driver,
                   const std::string& vendor, const std::string& product, const std::string& devNumber = "188:0") {
  namespace fs = std::filesystem;
  const fs::path usbDevice = root / "devices" / ("usb-" + name);
  const fs::path port = usbDevice / "1-1:1.0" / name;
  fs::create_directories(port);
  fs::create_directories(root / "bus" / "drivers" / driver);
  fs::create_directory_symlink(root / "bus" / "drivers" / driver, port / "driver");
  std::ofstream(usbDevice / "idVendor") << vendor << "\n";
  std::ofstream(usbDevice / "idProduct") << product << "\n";
  fs::create_directories(root / "class" / "tty" / name);
  fs::create_directory_symlink(port, root / "class" / "tty" / name / "device");
  std::ofstream(root / "class" / "tty" / name / "dev") << devNumber << "\n";
}
