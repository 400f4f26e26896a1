// Shared pieces of the keltra-cli subcommands: argument scanning, the
// codeplug open with the checks of File > Open, and error output.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"

constexpr int kExitOk = 0;
constexpr int kExitFileError = 2;
constexpr int kExitDeviceError = 3;
constexpr int kExitVerifyMismatch = 4;
constexpr int kExitUsage = 64;

struct CliArgs {
  std::vector<std::string> positional;
  std::optional<std::string> output;     // -o
  std::optional<std::string> password;   // --password
  std::optional<std::string> port;       // --port (the first one given)
  std::vector<std::string> ports;        // every --port, in order
  std::optional<std::string> trace;      // --trace
  bool all = false;                      // --all
  bool radio = false;                    // --radio
  bool replace = false;                  // --replace
  std::optional<std::string> radioId;    // --radio-id
  bool verify = false;                   // --verify
  std::optional<std::string> lang;       // --lang en|zh
  std::string error;                     // set when the arguments cannot be read
};
// Reads the options the subcommands share; `allowed` lists the options this
// subcommand takes (e.g. {"-o", "--password"}). "--all", "--radio",
// "--replace" and "--verify" take no value; --port may be given several times.
CliArgs parseCliArgs(int argc, char** argv, const std::vector<std::string>& allowed);

// Prints the English text of a message to stderr, "\r\n" as line breaks.
void printMessage(const BiText& message);
void printMessage(const std::string& text);

// The password gate of an open or a read: true when the image carries no
// password or `password` matches it; otherwise prints File Error #20.
bool passwordGate(const ImageBytes& image, const std::optional<std::string>& password);

// Reads `path` with the checks of File > Open (size and header, channel
// frequencies, password) into `out`; prints the message and returns false on
// failure.
bool openCodeplugChecked(const std::string& path, const std::optional<std::string>& password, ImageBytes& out);

// Refreshes the checksums and writes the file as Save does; prints File
// Error #10 on failure.
bool saveCodeplugAs(const std::string& path, ImageBytes& image);

int usageError(const std::string& text);
