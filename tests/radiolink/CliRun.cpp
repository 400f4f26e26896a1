/*
 * Runs the CLI program named by KELTRA_CLI in a forked child and captures its output. The child's
 * standard output and error go to files in a scratch folder, which are read back into a CliResult
 * once the child has been reaped. runCli and runCliSignalled both go through one run helper; the
 * signalled form passes no ports and no extra variables. Every run shares one data home folder,
 * made on first use.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SimProcess.h"

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The static ScratchDir lasts until the process exits, so every run in one test binary sees the
// same data folder; its path is computed once, on the first call.
const std::string& defaultDataHome() {
  static ScratchDir dir;
  static const std::string path = dir.path("data");
  return path;
}

namespace {
CliResult run(const std::vector<std::string>& args, const std::string& ports,
              const std::vector<std::pair<std::string, std::string>>& env, int signal, int afterMs) {
  ScratchDir dir;
  const std::string outPath = dir.path("out"), errPath = dir.path("err");
  // Made here, not in the child: a folder the child made would outlive it,
  // as the child never returns to destroy it.
  const std::string dataHome = defaultDataHome();
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    setenv("KELTRA_CPS_PORTS", ports.c_str(), 1);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    static std::string program = KELTRA_CLI;
    argv.push_back(program.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the child's copy of static destructors, so the
    // parent's scratch folders are not removed from the child.
    _exit(127);
  }
  int status = 0;
  if (signal != 0) {
    // The delay is measured in the parent from just after fork, not from when the program starts
    // running.
    usleep(static_cast<useconds_t>(afterMs) * 1000);
    kill(pid, signal);
  }
  waitpid(pid, &status, 0);
  // A normal exit gives its own status; a death by signal gives 128 plus the signal number, e.g.
  // SIGTERM (15) gives 143; anything else gives -1.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  return {code, slurp(outPath), slurp(errPath)};
}
}  // namespace

CliResult runCli(const std::vector<std::string>& args, const std::string& ports,
                 const std::vector<std::pair<std::string, std::string>>& env) {
  return run(args, ports, env, 0, 0);
}

CliResult runCliSignalled(const std::vector<std::string>& args, int signal, int afterMs) {
  return run(args, "", {}, signal, afterMs);
}
