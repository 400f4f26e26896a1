/*
 * Tells what a pseudo-terminal cable is by finding the process that holds its master side. Each
 * numeric /proc entry's descriptors are read as links. One that points to the multiplexer has its
 * fdinfo "tty-index" compared with the N of /dev/pts/N. cableDescription turns the holder found,
 * or the lack of one, into the text shown for the cable.
 */
#include "PseudoTerminal.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
constexpr const char* kPtsFolder = "/dev/pts/";
constexpr const char* kTtyIndexField = "tty-index:";

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The N of /dev/pts/N (after following links); empty for any other node.
std::string ptsIndex(const std::string& node) {
  std::error_code ec;
  // Links are followed, so a link to /dev/pts/3 gives "3"; /dev/pts/ptmx is rejected because
  // "ptmx" is not all digits.
  const std::string path = fs::weakly_canonical(node, ec).string();
  const std::string folder = kPtsFolder;
  if (ec || path.rfind(folder, 0) != 0) return {};
  const std::string index = path.substr(folder.size());
  return allDigits(index) ? index : std::string();
}

bool isMultiplexer(const fs::path& target) {
  return target == "/dev/ptmx" || target == "/dev/pts/ptmx";
}

std::string ttyIndexOf(const fs::path& fdinfo) {
  std::ifstream in(fdinfo);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(kTtyIndexField, 0) == 0) {
      // For a line "tty-index:\t3" the stream skips the whitespace and reads "3".
      std::istringstream value(line.substr(std::string(kTtyIndexField).size()));
      std::string index;
      value >> index;
      return index;
    }
  return {};
}

std::string programOf(const fs::path& processFolder) {
  std::ifstream in(processFolder / "cmdline", std::ios::binary);
  std::string first;
  // The arguments are NUL-separated, so the first one is the program; an empty cmdline falls back
  // to the one-line comm file.
  std::getline(in, first, '\0');
  if (first.empty()) std::getline(std::ifstream(processFolder / "comm"), first);
  return fs::path(first).filename().string();
}
}  // namespace

std::optional<PseudoTerminalHolder> pseudoTerminalHolder(const std::string& node, const std::string& procRoot) {
  const std::string index = ptsIndex(node);
  if (index.empty()) return std::nullopt;
  std::error_code ec;
  // Processes whose folders cannot be read, because they belong to others or have ended, are
  // skipped without error.
  for (const auto& process : fs::directory_iterator(procRoot, ec)) {
    const std::string pid = process.path().filename().string();
    if (!allDigits(pid)) continue;
    std::error_code fdError;
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
      std::error_code linkError;
      const fs::path target = fs::read_symlink(fd.path(), linkError);
      if (linkError || !isMultiplexer(target)) continue;
      // The first descriptor whose index matches decides; the pid text is all digits, so stoi gets
      // a plain number.
      if (ttyIndexOf(process.path() / "fdinfo" / fd.path().filename()) == index)
        return PseudoTerminalHolder{std::stoi(pid), programOf(process.path())};
    }
  }
  return std::nullopt;
}

std::string cableDescription(const SSerInfo& port, const std::string& procRoot) {
  // Nodes that are not /dev/pts/N keep their display name; a pseudo-terminal with no visible
  // holder is just called "pseudo-terminal".
  if (ptsIndex(port.devicePath).empty()) return port.friendlyName;
  const std::optional<PseudoTerminalHolder> holder = pseudoTerminalHolder(port.devicePath, procRoot);
  if (!holder) return "pseudo-terminal";
  const std::string pid = std::to_string(holder->pid);
  if (holder->program == kSimulatorProgram) return std::string("simulated radio (") + kSimulatorProgram + ", pid " + pid + ")";
  return "pseudo-terminal of " + holder->program + " (pid " + pid + ")";
}
