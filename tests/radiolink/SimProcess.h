// Runs keltra-radio-sim for a test: starts it with the given arguments,
// reads its device node from the first line of stdout, and on stop() ends
// its input so it saves its memory (when --save was given) and exits.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& args);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  bool started() const { return !device_.empty(); }
  const std::string& device() const { return device_; }
  // Ends the simulator through end of input; returns its exit status.
  int stop();

 private:
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  std::string device_;
};

// A scratch directory removed at destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};
