// Discovery from a fake sysfs tree and KELTRA_CPS_PORTS, the four-name rule
// and the connect phase's port choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeSysfs.h"
#include "PortDiscovery.h"
#include "SimProcess.h"

namespace fs = std::filesystem;

namespace {
struct AutoSelectGuard {
  ~AutoSelectGuard() {
    AutoPortSelect = 1;
    SelectedPort.clear();
  }
};

TEST(PortDiscovery, FourNameRule) {
  struct Case {
    const char* friendly;
    bool kept;
    const char* portName;
  } cases[] = {
      {"Silicon Labs CP210x USB to UART Bridge (COM7)", true, "COM7"},
      {"Silicon Labs CP210x USB to UART Bridge(COM7)", true, "COM7"},
      {"CP210x USB to UART Bridge Controller (COM3)", true, "COM3"},
      {"CP210x USB to UART Bridge Controller(COM3)", true, "COM3"},
      {"Silicon Labs CP210x USB to UART Bridge", false, ""},            // no parentheses
      {"Silicon Labs CP2102 USB to UART Bridge (COM4)", false, "COM4"},
      {"USB Serial Port (COM5)", false, "COM5"},
      {" Silicon Labs CP210x USB to UART Bridge (COM6)", false, "COM6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isProgrammingCableName(c.friendly), c.kept) << c.friendly;
    EXPECT_EQ(portNameOf(c.friendly), c.portName) << c.friendly;
  }
  EXPECT_EQ(descriptionFromFriendlyName("Silicon Labs CP210x USB to UART Bridge (ttyUSB0)"),
            "Silicon Labs CP210x USB to UART Bridge");
  EXPECT_EQ(descriptionFromFriendlyName("Odd (name) here"), "Odd (name) here");
}

TEST(PortDiscovery, SysfsCp210xPortsAndTheEnvironmentList) {
  ScratchDir dir;
  const fs::path root = dir.path("sys");
  addTty(root, "ttyUSB1", "cp210x", "10c4", "ea60");
  addTty(root, "ttyUSB0", "usbserial_generic", "10c4", "ea60");   // recognised by vendor and product
  addTty(root, "ttyUSB2", "ftdi_sio", "0403", "6001");            // another bridge
  addTty(root, "ttyACM0", "cdc_acm", "10c4", "1234");             // Silicon Labs, not a CP210x
  fs::create_directories(root / "class" / "tty" / "ttyS0");         // no device at all

  // Listed nodes are offered when they exist, named after the node; a
  // missing one (a simulated radio that ended) is left out.
  const std::string simA = dir.path("sim-a"), simB = dir.path("sim-b");
  std::ofstream(simA).put('\0');
  std::ofstream(simB).put('\0');
  const std::string listed = simA + "::" + dir.path("gone") + ":" + simB;
  std::vector<SSerInfo> ports;
  ASSERT_TRUE(EnumeratePortsFrom(root.string(), listed.c_str(), ports));
  ASSERT_EQ(ports.size(), 4u);
  EXPECT_EQ(ports[0].portName, "ttyUSB0");
  EXPECT_EQ(ports[0].devicePath, "/dev/ttyUSB0");
  EXPECT_EQ(ports[0].friendlyName, "Silicon Labs CP210x USB to UART Bridge (ttyUSB0)");
  EXPECT_EQ(ports[0].description, "Silicon Labs CP210x USB to UART Bridge");
  EXPECT_EQ(ports[0].isUsb, 1);
  EXPECT_EQ(ports[1].portName, "ttyUSB1");
  EXPECT_EQ(ports[2].portName, simA);
  EXPECT_EQ(ports[2].devicePath, simA);
  EXPECT_EQ(ports[3].portName, simB);
  EXPECT_FALSE(EnumeratePortsFrom(dir.path("empty"), dir.path("gone").c_str(), ports));

  EXPECT_FALSE(EnumeratePortsFrom(dir.path("empty"), nullptr, ports));
  EXPECT_TRUE(ports.empty());
}

TEST(PortDiscovery, PortNamingRule) {
  EXPECT_EQ(deviceNameForPort("COM4"), "COM4");
  EXPECT_EQ(deviceNameForPort("COM5"), "\\\\.\\COM5");
  EXPECT_EQ(deviceNameForPort("COM12"), "\\\\.\\COM12");
  EXPECT_EQ(deviceNameForPort("ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(deviceNameForPort("pts/3"), "/dev/pts/3");
  EXPECT_EQ(deviceNameForPort("/dev/ttyUSB3"), "/dev/ttyUSB3");
}

TEST(PortDiscovery, ConnectPhasePortChoice) {
  AutoSelectGuard guard;
  std::vector<SSerInfo> none;
  auto cable = [](const char* path, const char* name) {
    SSerInfo info;
    info.devicePath = path;
    info.portName = name;
    return info;
  };
  const SSerInfo first = cable("/dev/pts/1", "pts/1"), second = cable("/dev/pts/2", "pts/2");
  const std::vector<SSerInfo> one{first}, two{first, second};
  std::string device;

  AutoPortSelect = 1;
  EXPECT_EQ(choosePort(none, device), PortChoice::NoDevice);
  EXPECT_EQ(choosePort(one, device), PortChoice::Chosen);
  EXPECT_EQ(device, "/dev/pts/1");
  EXPECT_EQ(choosePort(two, device), PortChoice::NeedUserChoice);

  // A fixed port is used even when other cables are present, and need not
  // be among them; at least one cable must still be found.
  AutoPortSelect = 0;
  SelectedPort = "pts/2";
  EXPECT_EQ(choosePort(two, device), PortChoice::Chosen);
  EXPECT_EQ(device, "/dev/pts/2");
  SelectedPort = "ttyUSB5";
  EXPECT_EQ(choosePort(one, device), PortChoice::Chosen);
  EXPECT_EQ(device, "/dev/ttyUSB5");
  EXPECT_EQ(choosePort(none, device), PortChoice::NoDevice);
}
}  // namespace
