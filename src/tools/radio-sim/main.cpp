// keltra-radio-sim: a simulated radio on a pseudo-terminal. The first line
// of stdout is the device node the application opens; the simulator answers
// the programming protocol until SIGTERM or the end of stdin, then saves its
// memory when asked to.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "CodeplugFile.h"
#include "SafeOutput.h"
#include "SampleCodeplugs.h"
#include "KeltraVersion.h"
#include "SimOptions.h"
#include "SimulatedRadio.h"

namespace {
// A self-pipe: the signal handler writes to stopPipe[1] and the poll loop watches stopPipe[0], so
// a signal wakes poll without the handler doing any other work. Both ends are -1 until pipe2 runs.
int stopPipe[2] = {-1, -1};

// Calls only write(), which may be used inside a signal handler. The pipe is non-blocking, so a
// full pipe cannot hang the handler. The byte's value is never read.
void onStopSignal(int) {
  const char byte = 1;
  (void)!::write(stopPipe[1], &byte, 1);
}

// The master is non-blocking, so a write may take only part of the bytes or fail with EAGAIN. The
// loop resumes from `done`, waits up to one second for room on EAGAIN or EINTR, and gives up on
// timeout, on a zero-byte write or on any other error.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd out{fd, POLLOUT, 0};
      if (poll(&out, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Example: direction "<-" with bytes 02 A5 logs the line "<- 02 A5".
void logBytes(const char* direction, const std::uint8_t* bytes, std::size_t count) {
  std::fprintf(stderr, "%s", direction);
  for (std::size_t i = 0; i < count; ++i) std::fprintf(stderr, " %02X", bytes[i]);
  std::fprintf(stderr, "\n");
}

// Opens the master side and keeps a descriptor of the slave open, so the
// line never hangs up while the application closes and reopens it.
bool openPseudoTerminal(int& master, int& slave, std::string& path) {
  // grantpt and unlockpt must succeed before ptsname and opening the slave. Raw mode on the slave
  // passes every byte through unchanged, with no echo or line editing. The master is made
  // non-blocking for the read in the loop and for writeAll.
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const char* name = ptsname(master);
  if (!name) return false;
  path = name;
  slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) return false;
  termios tio{};
  if (tcgetattr(slave, &tio) != 0) return false;
  cfmakeraw(&tio);
  if (tcsetattr(slave, TCSANOW, &tio) != 0) return false;
  return fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  SimCommandLine options;
  std::string error;
  // argv + 1 drops the program name. Exit code 64 is the sysexits usage-error code.
  if (!parseSimCommandLine(argc - 1, argv + 1, options, error)) {
    std::fprintf(stderr, "keltra-radio-sim: %s\n%s", error.c_str(), kSimUsage);
    return 64;
  }
  switch (options.request) {
    case SimCommandLine::Request::Help: std::fputs(kSimUsage, stdout); return 0;
    case SimCommandLine::Request::Version: std::printf("keltra-radio-sim %s\n", KELTRA_VERSION); return 0;
    case SimCommandLine::Request::Run: break;
  }

  ImageBytes memory{};
  if (options.codeplugFile.empty()) {
    memory = makeSampleV6k();
  } else if (readCodeplugFile(options.codeplugFile, memory) != FileStatus::Ok) {
    std::fprintf(stderr, "keltra-radio-sim: cannot read codeplug file %s\n", options.codeplugFile.c_str());
    return 2;
  }
  // A --save that can never be written is said now, not when the radio ends.
  if (!options.saveFile.empty()) {
    const WriteResult target = checkOutputTarget(options.saveFile, {options.codeplugFile});
    if (!target) {
      std::fprintf(stderr, "keltra-radio-sim: %s\n", target.message().c_str());
      return 2;
    }
  }
  SimulatedRadio radio(memory, options.radio);

  int master = -1, slave = -1;
  std::string path;
  if (!openPseudoTerminal(master, slave, path)) {
    std::fprintf(stderr, "keltra-radio-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
    return 3;
  }
  // The pipe exists before the handlers are installed, so the handler never writes to -1.
  if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 3;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // With SIGPIPE ignored, a write to a closed pipe returns an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  // The flush makes the path reach a piped stdout at once; otherwise it would sit in the buffer
  // while the reader waits for it.
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);

  // stdin is placed last so that a count of 2 leaves it out of the poll.
  pollfd fds[3] = {{master, POLLIN, 0}, {stopPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const nfds_t count = options.watchStdin ? 3 : 2;
  bool running = true;
  while (running) {
    // Waits with no timeout. An EINTR from a signal retries, and the self-pipe then reports the
    // stop.
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The stop signal wins over any pending input in the same wake-up.
    if (fds[1].revents) break;
    if (count == 3 && fds[2].revents) {
      char sink[256];
      const ssize_t n = ::read(STDIN_FILENO, sink, sizeof sink);
      // Anything on stdin is read and discarded. Only end of input or a read error other than
      // EINTR ends the run, and any pending request on the master is still answered first.
      if (n <= 0 && !(n < 0 && errno == EINTR)) running = false;   // end of input
    }
    if (fds[0].revents & POLLIN) {
      std::uint8_t buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      // The non-blocking read can return EAGAIN; the loop then polls again.
      if (n <= 0) continue;
      if (options.verbose) logBytes("<-", buffer, static_cast<std::size_t>(n));
      // Receive turns the bytes into reply pieces. Each piece's delay is slept before its write,
      // which holds up the whole loop, so no request is read during a delay.
      for (const ReplyPiece& piece : radio.Receive(buffer, static_cast<std::size_t>(n))) {
        if (piece.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(piece.delayMs));
        if (options.verbose) logBytes("->", piece.bytes.data(), piece.bytes.size());
        writeAll(master, piece.bytes.data(), piece.bytes.size());
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // Cannot happen while our slave descriptor is open; avoid spinning anyway.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Saving happens only after the loop, from the memory as the application left it. A failed save
  // gives exit code 3.
  int status = 0;
  if (!options.saveFile.empty()) {
    if (const WriteResult saved = writeCodeplugFile(options.saveFile, radio.memory()); !saved) {
      std::fprintf(stderr, "keltra-radio-sim: %s\n", saved.message().c_str());
      status = 3;
    }
  }
  ::close(slave);
  ::close(master);
  return status;
}
