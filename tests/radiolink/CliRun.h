// Runs keltra-cli for a test, its output and error captured.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The whole file, "" when it cannot be read.
std::string slurp(const std::string& path);

// Where the reads of these tests keep their backups, unless a test says.
const std::string& defaultDataHome();

// Runs keltra-cli with `args`; KELTRA_CPS_PORTS is set to `ports`, and the
// variables of `env` as given.
CliResult runCli(const std::vector<std::string>& args, const std::string& ports,
                 const std::vector<std::pair<std::string, std::string>>& env = {});
// The same, sent `signal` `afterMs` milliseconds after its start; a run the
// signal ended has 128 + the signal's number as its exit code, as a shell
// says.
CliResult runCliSignalled(const std::vector<std::string>& args, int signal, int afterMs);
