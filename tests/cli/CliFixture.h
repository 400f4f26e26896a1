// Runs keltra-cli as a separate process through the shell, in a scratch
// folder of its own per test.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CodeplugFile.h"

struct CliRun {
  int exitCode;
  std::string out, err;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "keltra-cli-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(dir_ + "/files");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A path in the test's files folder, which holds nothing but what the test
  // and the commands put there (the captured streams live beside it).
  std::string file(const std::string& name) const { return dir_ + "/files/" + name; }
  std::string filesFolder() const { return dir_ + "/files"; }
  std::string sample(const char* name) const { return std::string(KELTRA_SAMPLES_DIR) + "/" + name; }

  std::string writeImage(const std::string& name, const ImageBytes& image) {
    const auto data = serializeCodeplug(image);
    std::ofstream(file(name), std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                      static_cast<std::streamsize>(data.size()));
    return file(name);
  }

  CliRun run(const std::vector<std::string>& args) { return runShell("", args, ""); }

  // `before` is shell text ahead of the command (e.g. "ulimit -f 1;"),
  // `after` redirections after the captured ones (e.g. ">/dev/full",
  // "<&-"), which take their place.
  CliRun runShell(const std::string& before, const std::vector<std::string>& args, const std::string& after) {
    return runProgram(KELTRA_CLI, before, args, after);
  }
  CliRun runProgram(const std::string& program, const std::string& before, const std::vector<std::string>& args,
                    const std::string& after) {
    std::string command = before + " " + quote(program);
    for (const auto& a : args) command += " " + quote(a);
    command += " >" + quote(dir_ + "/stdout") + " 2>" + quote(dir_ + "/stderr") + " " + after;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir_ + "/stdout"), slurp(dir_ + "/stderr")};
  }

  std::string dir_;
};
