#include "CliSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "InputFile.h"
#include "MessageLimits.h"
#include "Messages.h"
#include "Password.h"
#include "SafeOutput.h"

namespace {
constexpr std::size_t kStandardOutputBuffer = 1024 * 1024;
constexpr const char* kStandardInput = "-";
}  // namespace

void printMessage(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  std::fprintf(stderr, "%s\n", out.c_str());
}

void printMessage(const BiText& message) { printMessage(std::string(message.en)); }

void printError(const std::string& text) { std::fprintf(stderr, "keltra-cli: %s\n", text.c_str()); }

std::string shellQuoted(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+:=@,") ==
                                          std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void prepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one: the lower ones are open by now.
    ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
  }
  // A write error in the middle of the output leaves only an error flag
  // behind, not its reason. With a buffer larger than any command's output
  // the one write happens at the final flush, where the reason is seen. A
  // terminal keeps its line buffering.
  // (glibc takes the size only with a buffer given; this one is never freed,
  // since the streams are flushed once more at exit.)
  static char buffer[kStandardOutputBuffer];
  if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

int finishStandardOutput(int exitCode) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stdout)) return exitCode;
  printError(std::string("cannot write standard output: ") + std::strerror(error ? error : EIO));
  return exitCode <= 1 ? kExitFileError : exitCode;
}

bool passwordGate(const ImageBytes& image, const std::optional<std::string>& password) {
  if (!hasPassword(image)) return true;
  if (password && passwordMatches(image, *password)) return true;
  printMessage(FileErrors::kPassword);
  return false;
}

bool openCodeplugChecked(const std::string& path, const std::optional<std::string>& password, ImageBytes& out) {
  ImageBytes loaded{};
  InputProblem problem;
  switch (readCodeplugFileChecked(path, loaded, &problem)) {
    case FileStatus::CannotOpen:
      printMessage(FileErrors::kCannotOpen);
      if (!problem.none()) printError(path + ": " + problem.reason());
      return false;
    case FileStatus::BadFormat: printMessage(FileErrors::kBadFormat); return false;
    case FileStatus::Ok: break;
  }
  if (!passwordGate(loaded, password)) return false;
  out = loaded;
  return true;
}

bool saveCodeplugAs(const std::string& path, ImageBytes& image, const std::vector<std::string>& inputs) {
  UpdateChecksums(image);
  const WriteResult written = writeCodeplugFile(path, image, inputs);
  if (written) return true;
  printMessage(FileErrors::kCannotSave);
  printError(written.message());
  return false;
}

bool outputAllowed(const std::string& path, const std::vector<std::string>& inputs) {
  const WriteResult checked = checkOutputTarget(path, inputs);
  if (!checked) printError(checked.message());
  return checked.ok();
}

bool writeOutputFile(const std::string& path, std::string_view data, const std::vector<std::string>& inputs) {
  if (path == "-") {
    std::fwrite(data.data(), 1, data.size(), stdout);
    return true;   // a failure shows when standard output is flushed at the end
  }
  const WriteResult written = writeFileSafely(path, data, inputs);
  if (!written) printError(written.message());
  return written.ok();
}

InputProblem readInputArgument(const std::string& path, std::string& out) {
  return path == kStandardInput ? readInputDescriptor(STDIN_FILENO, out) : readInputFile(path, out);
}

void printUnreadableInput(const std::string& path, const std::string& what, const InputProblem& problem) {
  printError("cannot read the " + what + " " + (path == kStandardInput ? std::string("from standard input") : path) +
             ": " + problem.reason());
}

bool readTextArgument(const std::string& path, const std::string& what, std::string& out) {
  const InputProblem problem = readInputArgument(path, out);
  if (problem.none()) return true;
  printUnreadableInput(path, what, problem);
  return false;
}

std::string inputPathOf(const std::string& path) { return path == kStandardInput ? "/dev/stdin" : path; }

namespace {
// "KIND: message" lines, the first kListedMessages of them, then "and N
// more" for the others (`more` of them not even kept).
void printListed(const char* kind, const std::vector<std::string>& messages, std::size_t more) {
  for (std::size_t i = 0; i < messages.size() && i < kListedMessages; ++i)
    std::fprintf(stderr, "%s: %s\n", kind, messages[i].c_str());
  if (messages.size() > kListedMessages) more += messages.size() - kListedMessages;
  if (more > 0) std::fprintf(stderr, "%s\n", moreMessagesLine(more, 0).c_str());
}
}  // namespace

bool printEntryOutcome(const std::vector<std::string>& warnings, const std::vector<std::string>& errors,
                       std::size_t moreErrors) {
  printListed("warning", warnings, 0);
  printListed("error", errors, moreErrors);
  if (errors.empty()) return true;
  std::fprintf(stderr, "keltra-cli: nothing written\n");
  return false;
}
