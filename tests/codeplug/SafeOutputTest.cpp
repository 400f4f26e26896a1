// The safe writer: what it refuses before anything is written, symbolic links
// written through, and failures that keep the old file and leave no
// temporary file behind.
#include <gtest/gtest.h>
#include <grp.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "ImageFixtures.h"
#include "SafeOutput.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string textOf(const std::string& path) {
  const std::vector<std::uint8_t> bytes = readBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A listening Unix socket at `path`, closed at the end of the test.
struct SocketNode {
  int fd;
  explicit SocketNode(const std::string& path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  }
  ~SocketNode() { ::close(fd); }
};

// Lowers the file size limit for the lifetime of the object (writes beyond
// it fail with EFBIG; the signal the system sends with it is ignored).
struct FileSizeLimit {
  rlimit saved{};
  void (*savedHandler)(int);
  explicit FileSizeLimit(rlim_t bytes) : savedHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit lowered{bytes, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
  }
};

// Runs `check` in a child process with an ordinary user's rights (nobody's,
// when the tests run as root, whom no permission stops); its result is the
// child's exit status, -1 when the rights could not be dropped.
template <class Check>
int asOrdinaryUser(Check check) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(SafeOutput, RefusesAnInputAFolderAndEveryNodeThatIsNoRegularFile) {
  TempDir dir;
  const std::string input = dir.file("radio.dpg");
  writeBytes(input, {1, 2, 3});
  fs::create_symlink("radio.dpg", dir.file("link.dpg"));
  fs::create_hard_link(input, dir.file("hard.dpg"));
  fs::create_directory(dir.file("folder"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const SocketNode socket(dir.file("socket"));
  const struct {
    std::string target;
    std::string message;
  } cases[] = {
      {input, "cannot write " + input + ": it is the input file " + input},
      {dir.file("link.dpg"), "cannot write " + dir.file("link.dpg") + ": it is the input file " + input},
      {dir.file("hard.dpg"), "cannot write " + dir.file("hard.dpg") + ": it is the input file " + input},
      {dir.file("folder"), "cannot write " + dir.file("folder") + ": Is a directory"},
      {dir.file("fifo"), "cannot write " + dir.file("fifo") + ": not a regular file"},
      {dir.file("socket"), "cannot write " + dir.file("socket") + ": not a regular file"},
      {"/dev/full", "cannot write /dev/full: not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkOutputTarget(c.target, {dir.file("missing-input"), input}).message(), c.message);
    const WriteResult written = writeFileSafely(c.target, "new", {input});
    EXPECT_FALSE(written.ok()) << c.target;
    EXPECT_EQ(written.message(), c.message);
  }
  EXPECT_EQ(readBytes(input), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(namesIn(dir.path),
            (std::vector<std::string>{"fifo", "folder", "hard.dpg", "link.dpg", "radio.dpg", "socket"}));
  EXPECT_TRUE(fs::is_fifo(dir.file("fifo")));
  EXPECT_TRUE(fs::is_symlink(dir.file("link.dpg")));
  EXPECT_EQ(checkOutputTarget(dir.file("fifo")).message(1), "无法写入 " + dir.file("fifo") + "：不是普通文件");
  EXPECT_TRUE(writeFileSafely(dir.file("other.dpg"), "new", {input}).ok());
}

TEST(SafeOutput, ALinkIsWrittenThroughAndStaysALink) {
  TempDir dir;
  fs::create_directory(dir.file("a"));
  fs::create_directory(dir.file("b"));
  writeBytes(dir.file("a/target.dpg"), {'o', 'l', 'd'});
  ::chmod(dir.file("a/target.dpg").c_str(), 0604);
  fs::create_symlink("../a/target.dpg", dir.file("b/link.dpg"));
  fs::create_symlink("link.dpg", dir.file("b/chain.dpg"));   // a link to the link
  fs::create_symlink("../a/created.dpg", dir.file("b/dangling.dpg"));
  fs::create_symlink("loop.dpg", dir.file("b/loop.dpg"));

  ASSERT_TRUE(writeFileSafely(dir.file("b/chain.dpg"), "new")) << "through two links";
  EXPECT_EQ(textOf(dir.file("a/target.dpg")), "new");
  EXPECT_EQ(fs::status(dir.file("a/target.dpg")).permissions(), fs::perms(0604));
  EXPECT_EQ(fs::read_symlink(dir.file("b/link.dpg")), "../a/target.dpg");
  EXPECT_EQ(fs::read_symlink(dir.file("b/chain.dpg")), "link.dpg");

  ASSERT_TRUE(writeFileSafely(dir.file("b/dangling.dpg"), "made")) << "a link to a file yet to be made";
  EXPECT_EQ(textOf(dir.file("a/created.dpg")), "made");
  EXPECT_TRUE(fs::is_symlink(dir.file("b/dangling.dpg")));

  EXPECT_EQ(writeFileSafely(dir.file("b/loop.dpg"), "x").message(),
            "cannot write " + dir.file("b/loop.dpg") + ": Too many levels of symbolic links");
  // The temporary files were made beside the targets and are gone.
  EXPECT_EQ(namesIn(dir.file("a")), (std::vector<std::string>{"created.dpg", "target.dpg"}));
  EXPECT_EQ(namesIn(dir.file("b")), (std::vector<std::string>{"chain.dpg", "dangling.dpg", "link.dpg", "loop.dpg"}));
}

TEST(SafeOutput, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.file("radio.dpg");
  writeBytes(path, {'o', 'l', 'd'});
  {
    const FileSizeLimit limit(100);
    EXPECT_EQ(writeFileSafely(path, std::string(8240, 'x')).message(), "cannot write " + path + ": File too large");
  }
  EXPECT_EQ(textOf(path), "old");
  EXPECT_EQ(writeFileSafely(dir.file("no-such-folder/radio.dpg"), "x").message(),
            "cannot write " + dir.file("no-such-folder/radio.dpg") + ": No such file or directory");
  EXPECT_EQ(writeFileSafely(dir.file("radio.dpg/x"), "x").message(),
            "cannot write " + dir.file("radio.dpg/x") + ": Not a directory");
  EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"radio.dpg"});

  const mode_t savedMask = ::umask(027);
  EXPECT_TRUE(writeFileSafely(dir.file("new.dpg"), "new"));
  ::umask(savedMask);
  EXPECT_EQ(fs::status(dir.file("new.dpg")).permissions(), fs::perms(0640)) << "0666 less the umask";
}

TEST(SafeOutput, AFolderWithoutWriteAccessIsRefusedWithTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  TempDir dir;
  fs::create_directory(dir.file("locked"));
  writeBytes(dir.file("locked/radio.dpg"), {'o', 'l', 'd'});
  ::chmod(dir.file("locked").c_str(), 0500);
  EXPECT_EQ(writeFileSafely(dir.file("locked/radio.dpg"), "new").message(),
            "cannot write " + dir.file("locked/radio.dpg") + ": Permission denied");
  ::chmod(dir.file("locked").c_str(), 0700);
  EXPECT_EQ(textOf(dir.file("locked/radio.dpg")), "old");
}

// A target's name may be as long as the system allows (255 bytes): the
// temporary file's name is cut to fit beside it, at a character's start.
TEST(SafeOutput, ATargetOfTheLongestNameIsWritten) {
  TempDir dir;
  std::string chinese;
  for (int i = 0; i < 85; ++i) chinese += "\xE4\xBD\xA0";   // 255 bytes
  for (const std::string& name : {std::string(249, 'a'), std::string(250, 'b'), std::string(255, 'c'), chinese}) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(writeFileSafely(path, "first")) << name.size();
    const WriteResult again = writeFileSafely(path, "second");   // over an existing file
    EXPECT_TRUE(again) << again.message();
    EXPECT_EQ(textOf(path), "second");
  }
  EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{std::string(249, 'a'), std::string(250, 'b'),
                                                         std::string(255, 'c'), chinese}));
}

// An existing file the user may not write is refused as cp refuses it, by
// the check made before a command's work and by the write, and stays as it
// was; a missing folder or one without write access is refused by the
// check too. A link is followed to the file it names.
TEST(SafeOutput, AReadOnlyTargetAndAFolderWithoutAccessAreRefusedBeforeTheWork) {
  TempDir dir;
  ::chmod(dir.path.c_str(), 0777);
  writeBytes(dir.file("read-only.dpg"), {'o', 'l', 'd'});
  ::chmod(dir.file("read-only.dpg").c_str(), 0444);
  fs::create_symlink("read-only.dpg", dir.file("link.dpg"));
  fs::create_directory(dir.file("locked"));
  ::chmod(dir.file("locked").c_str(), 0555);
  const struct {
    std::string target;
    std::string message;
  } cases[] = {
      {dir.file("read-only.dpg"), "cannot write " + dir.file("read-only.dpg") + ": Permission denied"},
      {dir.file("link.dpg"), "cannot write " + dir.file("link.dpg") + ": Permission denied"},
      {dir.file("locked/new.dpg"), "cannot write " + dir.file("locked/new.dpg") + ": Permission denied"},
      {dir.file("missing/new.dpg"), "cannot write " + dir.file("missing/new.dpg") + ": No such file or directory"},
      {dir.file("read-only.dpg/new.dpg"), "cannot write " + dir.file("read-only.dpg/new.dpg") + ": Not a directory"},
  };
  for (const auto& c : cases) {
    const int matched = asOrdinaryUser([&] {
      const std::string checked = checkOutputTarget(c.target).message(), written = writeFileSafely(c.target, "new").message();
      if (checked != c.message) std::fprintf(stderr, "check: %s\n", checked.c_str());
      if (written != c.message) std::fprintf(stderr, "write: %s\n", written.c_str());
      return checked == c.message && written == c.message ? 0 : 1;
    });
    EXPECT_EQ(matched, 0) << c.target;
  }
  EXPECT_EQ(textOf(dir.file("read-only.dpg")), "old");
  EXPECT_TRUE(fs::is_symlink(dir.file("link.dpg")));
  EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{"link.dpg", "locked", "read-only.dpg"}));
  EXPECT_TRUE(fs::is_empty(dir.file("locked")));
}

// A signal that ends the process in the middle of a write removes the
// temporary file: neither it nor a cut-off target is left behind. The
// child's file size limit stops its write partway, and the limit's signal
// sends the ending one right there, so the signal always comes mid-write.
TEST(SafeOutput, ASignalInTheMiddleOfAWriteLeavesNoTemporaryFile) {
  constexpr rlim_t kWrittenBeforeTheSignal = 1 << 20;
  TempDir dir;
  const std::string path = dir.file("radio.dpg");
  const std::string data(4 * kWrittenBeforeTheSignal, 'x');
  const pid_t child = ::fork();
  if (child == 0) {
    const FileSizeLimit limit(kWrittenBeforeTheSignal);
    std::signal(SIGXFSZ, [](int) { std::raise(SIGTERM); });
    ::_exit(writeFileSafely(path, data) ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{});
}

// A run killed outright leaves its temporary file; the next write into the
// folder removes it. A temporary file another writer holds locked, and the
// user's own files, stay.
TEST(SafeOutput, ATemporaryFileAKilledRunLeftIsRemovedByTheNextWrite) {
  TempDir dir;
  for (const char* name : {"a.dpg.keltra-Ab12Cd", "b.dpg.keltra-Xy34Zw", "notes.keltra-old", "c.dpg.Qw56Er"})
    writeBytes(dir.file(name), {1, 2, 3});
  const int held = ::open(dir.file("b.dpg.keltra-Xy34Zw").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_TRUE(writeFileSafely(dir.file("d.dpg"), "data"));
  ::close(held);
  EXPECT_EQ(namesIn(dir.path),
            (std::vector<std::string>{"b.dpg.keltra-Xy34Zw", "c.dpg.Qw56Er", "d.dpg", "notes.keltra-old"}));
}

// Runs writing into one folder at once: each one's sweep of stale temporary
// files passes over the files the others are writing, also in the instant
// between a file's making and its lock, so every write succeeds.
TEST(SafeOutput, ParallelWritesIntoOneFolderAllSucceed) {
  constexpr int kWriters = 20;
  constexpr int kRounds = 50;
  TempDir dir;
  std::vector<std::string> expected;
  for (int w = 0; w < kWriters; ++w) expected.push_back("radio-" + std::to_string(100 + w) + ".dpg");
  int failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t child = ::fork();
      if (child == 0) {
        const std::string data = "round " + std::to_string(round) + " writer " + std::to_string(w);
        ::_exit(writeFileSafely(dir.file(expected[w]), data) ? 0 : 1);
      }
      ASSERT_GT(child, 0);
      children.push_back(child);
    }
    for (const pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    for (int w = 0; w < kWriters; ++w)
      ASSERT_EQ(textOf(dir.file(expected[w])), "round " + std::to_string(round) + " writer " + std::to_string(w));
  }
  EXPECT_EQ(failed, 0) << "of " << kWriters * kRounds << " writes";
  EXPECT_EQ(namesIn(dir.path), expected);
}
