/*
 * Starts the simulator for a test as a child process whose stdin and stdout are pipes, and reads
 * its first stdout line as the device node. stop() closes the stdin pipe and reaps the child,
 * returning its exit code. The destructor sends SIGTERM before calling stop(), so a simulator
 * still running is ended before it is waited for. ScratchDir creates a unique temporary directory
 * and removes it with its contents when destroyed.
 */
#include "SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

SimProcess::SimProcess(const std::vector<std::string>& args) {
  int in[2], out[2];
  // Both pipes are close-on-exec, so unused ends vanish in the child at execv, while the dup2
  // copies on stdin and stdout do not carry the flag and survive it.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    static std::string program = KELTRA_RADIO_SIM;
    argv.push_back(program.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // _exit leaves the child without running the parent's exit handlers or flushing its stdio when
    // execv fails.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  stdinFd_ = in[1];
  // The first line is the device node.
  std::string line;
  char c;
  // Each byte is awaited for up to 5000 ms; end of file, an error or a timeout ends the line
  // early, and an empty line leaves started() false.
  pollfd p{out[0], POLLIN, 0};
  while (poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(out[0]);
  device_ = line;
}

int SimProcess::stop() {
  if (pid_ <= 0) return -1;
  if (stdinFd_ >= 0) close(stdinFd_);
  stdinFd_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // A child ended by a signal has no exit code and reports -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SimProcess::~SimProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    stop();
  }
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keltra-radio-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; on failure dir_ stays empty and the destructor removes
  // nothing.
  if (mkdtemp(pattern.data())) dir_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps remove_all from throwing inside the destructor.
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}
