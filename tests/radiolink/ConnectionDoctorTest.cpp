// keltra-cli doctor's checks on a fake system: sysfs, /proc, /dev, the udev
// database and the user's groups all live in a scratch folder, one fault at
// a time. The passing run against keltra-radio-sim is in
// CliDeviceCommandsTest.
#include "ConnectionDoctor.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FakeSysfs.h"
#include "SimProcess.h"

namespace fs = std::filesystem;

namespace {
// A fake system inside a scratch folder: each root the doctor reads (sysfs, /proc, /dev, udev
// data, filesystem root) is a subfolder. `system` is the DoctorSystem handed to runDoctor, and the
// helpers below add one fact at a time to those folders.
class FakeSystem {
 public:
  FakeSystem() {
    for (const char* folder : {"sys", "proc", "dev", "udev", "root"}) fs::create_directories(dir_.path(folder));
    system.sysfsRoot = dir_.path("sys");
    system.procRoot = dir_.path("proc");
    system.devRoot = dir_.path("dev");
    system.udevDataRoot = dir_.path("udev");
    system.rootDir = dir_.path("root");
    system.userName = "alice";
    system.selfPid = 1;
  }

  // A CP210x cable on ttyUSB0 whose node is a plain file of `mode`; alice is
  // not its owner and has no groups yet.
  void addCable(mode_t mode = 0660) {
    // Sysfs entry for ttyUSB0 with ids 10c4:ea60 and device number 188:0; the udev entry that
    // writeUdev writes is named c188:0 to match it.
    addTty(system.sysfsRoot, "ttyUSB0", "cp210x", "10c4", "ea60", "188:0");
    // The /dev node is an empty regular file, not a character device, so any run whose in-use
    // check is reached reports "not a serial line".
    std::ofstream(node()) << "";
    ::chmod(node().c_str(), mode);
    struct stat st {};
    ::stat(node().c_str(), &st);
    // The fake uid is one more than the file's real owner, so alice is never the owner and access
    // must come from groups; nodeOwner undoes the +1 to name the real owner. E.g. a file owned by
    // uid 1000 gives system.uid 1001.
    system.uid = st.st_uid + 1;
    // The node's real gid; cases put it into sessionGroups or accountGroups to grant or half-grant
    // access.
    nodeGid = st.st_gid;
  }
  std::string node() const { return dir_.path("dev/ttyUSB0"); }
  std::string nodeOwner() const {
    // Falls back to the numeric id when it has no passwd entry, so the expected text still matches
    // the doctor's output either way.
    const passwd* p = getpwuid(system.uid - 1);
    return p ? p->pw_name : std::to_string(system.uid - 1);
  }
  std::string nodeGroup() const {
    const group* g = getgrgid(nodeGid);
    return g ? g->gr_name : std::to_string(nodeGid);
  }

  // /proc/<pid> running `name`, holding the given paths open.
  void addProcess(int pid, const std::string& name, const std::vector<std::string>& open = {}) {
    // A pid folder in the fake /proc: comm holds the name and a newline, and fd/ holds one symlink
    // per open path.
    const fs::path proc = fs::path(system.procRoot) / std::to_string(pid);
    fs::create_directories(proc / "fd");
    std::ofstream(proc / "comm") << name << "\n";
    // Descriptor links are numbered from 3 upward, in the order the paths are given.
    int fd = 3;
    for (const std::string& path : open) fs::create_symlink(path, proc / "fd" / std::to_string(fd++));
  }
  // Only the presence of usr/bin/brltty under rootDir is made; the file is empty.
  void installBrltty() {
    fs::create_directories(fs::path(system.rootDir) / "usr/bin");
    std::ofstream(fs::path(system.rootDir) / "usr/bin/brltty") << "";
  }
  // Udev database entry for character device 188:0; entries are E:KEY=VALUE lines.
  void writeUdev(const std::string& entries) { std::ofstream(fs::path(system.udevDataRoot) / "c188:0") << entries; }

  // Returns the first line whose check name matches, or nullptr so the caller can report every
  // line when a check is missing.
  const CheckLine* line(const std::vector<CheckLine>& lines, const std::string& check) const {
    for (const CheckLine& l : lines)
      if (l.check == check) return &l;
    return nullptr;
  }

  DoctorSystem system;
  unsigned nodeGid = 0;

 private:
  ScratchDir dir_;
};

// One formatted line per check, used to compare whole reports and to print the report when an
// expectation fails.
std::string all(const std::vector<CheckLine>& lines) {
  std::string text;
  for (const CheckLine& line : lines) text += formatCheckLine(line) + "\n";
  return text;
}

// A cable the user may open, ModemManager told to leave it alone, brltty
// installed but not bound to it: the cable, access, ModemManager and brltty
// checks pass.
void passTheChecksBeforeOpening(FakeSystem& fake) {
  // sessionGroups holds the node's gid, so access passes. The udev entry carries
  // ID_MM_DEVICE_IGNORE=1, so a running ModemManager is ok. brltty runs, but its fd folder is
  // empty, so it holds nothing.
  fake.addCable(0660);
  fake.system.sessionGroups = {fake.nodeGid};
  fake.addProcess(812, "ModemManager");
  fake.writeUdev("E:ID_VENDOR_ID=10c4\nE:ID_MM_DEVICE_IGNORE=1\n");
  fake.installBrltty();
  fake.addProcess(640, "brltty");
}
}  // namespace

// Each case starts from an empty FakeSystem, adds one fault, and compares only the named check's
// status, found text and fix. Expected texts are built from the fake, so scratch paths and the
// real owner and group names match.
TEST(ConnectionDoctor, EachFaultGivesItsLineAndFix) {
  const std::string rule =
      "echo 'ATTRS{idVendor}==\"10c4\", ATTRS{idProduct}==\"ea60\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"' | sudo tee "
      "/etc/udev/rules.d/99-keltra-cps.rules && sudo udevadm control --reload && sudo udevadm trigger";
  const char* removeBrltty = "sudo systemctl mask brltty-udev.service && sudo apt remove brltty";
  struct Case {
    const char* name;
    std::function<void(FakeSystem&)> setUp;
    const char* check;
    CheckStatus status;
    std::function<std::string(const FakeSystem&)> found;
    std::function<std::string(const FakeSystem&)> fix;
  };
  // found and fix are functions of the fake, called after setUp, because the node path, owner and
  // group are known only once the cable exists.
  const Case cases[] = {
      {"no cable", [](FakeSystem&) {}, "cable", CheckStatus::Fail,
       [](const FakeSystem& f) { return "no CP210x cable found in " + f.system.sysfsRoot + "/class/tty"; },
       [](const FakeSystem&) { return std::string("plug the cable in, then look for it with: sudo dmesg | grep -i cp210x"); }},
      {"the cable with its ids", [](FakeSystem& f) { f.addCable(); }, "cable", CheckStatus::Ok,
       [](const FakeSystem&) { return std::string("ttyUSB0: CP210x USB to UART bridge (10c4:ea60, driver cp210x)"); },
       [](const FakeSystem&) { return std::string(); }},
      {"not in the node's group", [](FakeSystem& f) { f.addCable(); }, "access", CheckStatus::Fail,
       [](const FakeSystem& f) { return f.node() + " is " + f.nodeOwner() + ":" + f.nodeGroup() + " rw-rw----; alice may not read and write it"; },
       [](const FakeSystem& f) { return "sudo usermod -aG " + f.nodeGroup() + " alice, then log out and back in"; }},
      {"added to the group, not logged in again",
       [](FakeSystem& f) {
         f.addCable();
         // accountGroups has the gid but sessionGroups does not; that split is what makes the
         // doctor say "added but not logged in again" rather than "not in the group".
         f.system.accountGroups = {f.nodeGid};
       },
       "access", CheckStatus::Fail,
       [](const FakeSystem& f) {
         return f.node() + " is " + f.nodeOwner() + ":" + f.nodeGroup() + " rw-rw----; alice was added to " + f.nodeGroup() +
                ", but this session started before that";
       },
       [](const FakeSystem& f) { return "log out and back in (or start a shell in the group with: newgrp " + f.nodeGroup() + ")"; }},
      {"node gone", [](FakeSystem& f) {
         f.addCable();
         // Sysfs still lists the cable, but /dev has no node.
         fs::remove(f.node());
       },
       "access", CheckStatus::Fail, [](const FakeSystem& f) { return f.node() + " does not exist"; },
       [](const FakeSystem&) { return std::string("plug the cable in again and look for its node with: ls -l /dev/ttyUSB*"); }},
      {"ModemManager without the ignore property",
       [](FakeSystem& f) {
         f.addCable();
         f.addProcess(812, "ModemManager");
         // The udev entry lacks ID_MM_DEVICE_IGNORE, so a running ModemManager gives Warn, not
         // Fail.
         f.writeUdev("E:ID_VENDOR_ID=10c4\n");
       },
       "modemmanager", CheckStatus::Warn,
       [](const FakeSystem&) {
         return std::string("ModemManager (pid 812) is running and may take ttyUSB0 (no ID_MM_DEVICE_IGNORE on it)");
       },
       [rule](const FakeSystem&) { return rule; }},
      {"brltty holds the port",
       [](FakeSystem& f) {
         f.addCable();
         f.system.sessionGroups = {f.nodeGid};
         f.installBrltty();
         // sessionGroups makes access pass; brltty's fd folder links to the node itself, which is
         // the fault under test.
         f.addProcess(640, "brltty", {f.node()});
       },
       "brltty", CheckStatus::Fail, [](const FakeSystem& f) { return "brltty (pid 640) holds " + f.node(); },
       [removeBrltty](const FakeSystem&) { return std::string(removeBrltty); }},
      {"brltty installed and no cable", [](FakeSystem& f) { f.installBrltty(); }, "brltty", CheckStatus::Warn,
       [](const FakeSystem&) {
         return std::string("brltty is installed; its rules take CP210x cables over, and the port vanishes after plugging in");
       },
       [removeBrltty](const FakeSystem&) { return std::string(removeBrltty); }},
      {"another program has the port open",
       [](FakeSystem& f) {
         f.addCable();
         f.system.sessionGroups = {f.nodeGid};
         // /dev/null comes first, so finding the holder needs more than the first descriptor link;
         // found names pid 1234 and its comm, minicom.
         f.addProcess(1234, "minicom", {"/dev/null", f.node()});
       },
       "in-use", CheckStatus::Fail, [](const FakeSystem& f) { return f.node() + " is open in process 1234 (minicom)"; },
       [](const FakeSystem&) { return std::string("sudo kill 1234"); }},
      {"not a serial line",
       [](FakeSystem& f) {
         f.addCable();
         // Access is granted and nothing holds the node, so in-use fails only because the node is
         // a plain file.
         f.system.sessionGroups = {f.nodeGid};
       },
       "in-use", CheckStatus::Fail, [](const FakeSystem& f) { return f.node() + " is not a serial line"; },
       [](const FakeSystem&) { return std::string("list the cables with: keltra-cli ports"); }},
  };
  for (const Case& c : cases) {
    FakeSystem fake;
    c.setUp(fake);
    const std::vector<CheckLine> lines = runDoctor(fake.system, std::nullopt);
    const CheckLine* line = fake.line(lines, c.check);
    // ASSERT ends this test at a missing check, since line is dereferenced below.
    ASSERT_NE(line, nullptr) << c.name << "\n" << all(lines);
    EXPECT_EQ(line->status, c.status) << c.name << "\n" << all(lines);
    EXPECT_EQ(line->found, c.found(fake)) << c.name;
    EXPECT_EQ(line->fix, c.fix(fake)) << c.name;
  }
}

TEST(ConnectionDoctor, PassingChecksAndWhatDependsOnAFailure) {
  FakeSystem fake;
  passTheChecksBeforeOpening(fake);
  const std::vector<CheckLine> lines = runDoctor(fake.system, std::nullopt);
  const std::string group = fake.nodeGroup();
  // The whole report is pinned: seven lines in the order cable, access, modemmanager, brltty,
  // in-use, line, radio. The status is padded to 6 columns and the check name to 13, and a fix
  // follows the finding after two spaces and "fix: ". Once in-use fails, line and radio are Skip.
  EXPECT_EQ(all(lines),
            "ok    cable        ttyUSB0: CP210x USB to UART bridge (10c4:ea60, driver cp210x)\n"
            "ok    access       " + fake.node() + " is " + fake.nodeOwner() + ":" + group + " rw-rw----; alice is in " + group + "\n"
            "ok    modemmanager ModemManager is running; ttyUSB0 carries ID_MM_DEVICE_IGNORE=1\n"
            "ok    brltty       brltty is installed but not bound to ttyUSB0\n"
            "fail  in-use       " + fake.node() + " is not a serial line  fix: list the cables with: keltra-cli ports\n"
            "skip  line         not checked: the port did not open\n"
            "skip  radio        not queried: the port is not usable\n");

  // A node without rights: nothing that needs it opened runs.
  FakeSystem locked;
  // Mode 0600, alice not the owner and in no groups: access fails.
  locked.addCable(0600);
  const std::vector<CheckLine> refused = runDoctor(locked.system, std::string("ttyUSB0"));
  // Even with the port named, all seven lines come back; index 1 is access, and 4, 5 and 6
  // (in-use, line, radio) are skipped because they need the node opened.
  ASSERT_EQ(refused.size(), 7u) << all(refused);
  EXPECT_EQ(refused[1].status, CheckStatus::Fail);
  for (std::size_t i : {4u, 5u, 6u}) EXPECT_EQ(refused[i].status, CheckStatus::Skip) << all(refused);
}

// The same findings in Chinese; commands and names stay as typed.
TEST(ConnectionDoctor, FindingsInChinese) {
  FakeSystem fake;
  passTheChecksBeforeOpening(fake);
  const std::string group = fake.nodeGroup();
  // The third argument 1 selects the Chinese texts; status words, check names, "fix:", paths and
  // commands stay unchanged.
  EXPECT_EQ(all(runDoctor(fake.system, std::nullopt, 1)),
            "ok    cable        ttyUSB0：CP210x USB 转 UART 桥 (10c4:ea60, driver cp210x)\n"
            "ok    access       " + fake.node() + " 为 " + fake.nodeOwner() + ":" + group + " rw-rw----；alice 在 " +
                group + " 组中\n"
                "ok    modemmanager ModemManager 正在运行；ttyUSB0 带有 ID_MM_DEVICE_IGNORE=1\n"
                "ok    brltty       brltty 已安装，但没有绑定 ttyUSB0\n"
                "fail  in-use       " + fake.node() + " 不是串口  fix: 用以下命令列出电缆：keltra-cli ports\n"
                "skip  line         未检查：端口没有打开\n"
                "skip  radio        未查询：端口不可用\n");
  // An empty fake system; the first line is the cable check, and its text embeds the scratch sysfs
  // root.
  FakeSystem none;
  const std::vector<CheckLine> lines = runDoctor(none.system, std::nullopt, 1);
  EXPECT_EQ(lines.front().found, "在 " + none.system.sysfsRoot + "/class/tty 中没有找到 CP210x 电缆");
  EXPECT_EQ(lines.front().fix, "插上电缆，然后用以下命令查找：sudo dmesg | grep -i cp210x");
}
