// Shared pieces of the keltra-cli subcommands: exit codes, the
// codeplug open with the checks of File > Open, and error output.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BiText.h"
#include "CliArgs.h"
#include "CliHelp.h"
#include "CodeplugImage.h"
#include "InputFile.h"

constexpr int kExitOk = 0;
constexpr int kExitFileError = 2;
constexpr int kExitDeviceError = 3;
constexpr int kExitVerifyMismatch = 4;
constexpr int kExitUsage = 64;
constexpr int kExitRefused = 65;   // apply, import: refused input, nothing written


// Prints the English text of a message to stderr, "\r\n" as line breaks.
void printMessage(const BiText& message);
void printMessage(const std::string& text);
// Prints "keltra-cli: TEXT" to stderr.
void printError(const std::string& text);
// `text` as one word of a shell command: as it is when it holds only
// letters, digits and /._-+:=@, else in single quotes.
std::string shellQuoted(const std::string& text);

// Sets up the standard streams before a command runs: a write to a closed
// pipe is an error of the write, not a silent death (SIGPIPE, and SIGXFSZ
// for a file over the size limit, are ignored), and a closed standard
// descriptor is held by /dev/null opened the wrong way round, so that it
// stays unusable (reads and writes fail with EBADF) and no file the command
// opens can land in its place.
void prepareStandardStreams();

// Flushes standard output at the end of a command. When anything written to
// it was lost (a full disk, a closed pipe, a closed descriptor) prints
// "keltra-cli: cannot write standard output: REASON" and turns a success
// (0, or 1 of diff and doctor) into exit 2; another failure keeps its code.
int finishStandardOutput(int exitCode);

// The password gate of an open or a read: true when the image carries no
// password or `password` matches it; otherwise prints File Error #20.
bool passwordGate(const ImageBytes& image, const std::optional<std::string>& password);

// Reads `path` with the checks of File > Open (size and header, channel
// frequencies, password) into `out`; prints the message and returns false on
// failure. A file that cannot be read at all gets a second line naming it
// and the reason: "keltra-cli: PATH: No such file or directory".
bool openCodeplugChecked(const std::string& path, const std::optional<std::string>& password, ImageBytes& out);

// Refreshes the checksums and writes the file as Save does (through
// writeFileSafely, refusing an output that is one of `inputs`); on failure
// prints File Error #10 and "keltra-cli: cannot write PATH: REASON".
bool saveCodeplugAs(const std::string& path, ImageBytes& image, const std::vector<std::string>& inputs = {});

// The checks writeFileSafely makes, run before a command does its work (a
// radio read, a report drawn); prints "keltra-cli: cannot write PATH: REASON"
// when the output is refused.
bool outputAllowed(const std::string& path, const std::vector<std::string>& inputs = {});

// Writes an output file through writeFileSafely, or standard output when
// `path` is "-"; prints "keltra-cli: cannot write PATH: REASON" on failure.
bool writeOutputFile(const std::string& path, std::string_view data, const std::vector<std::string>& inputs);

// A text input named on the command line: a file, or standard input for
// "-". A file that cannot be read (missing, a directory, unreadable) or a
// closed standard input prints "keltra-cli: cannot read the WHAT PATH:
// REASON"; only an empty file or input is an empty text.
bool readTextArgument(const std::string& path, const std::string& what, std::string& out);
// The reading of readTextArgument without its message.
InputProblem readInputArgument(const std::string& path, std::string& out);
// readTextArgument's message for a text input that could not be read.
void printUnreadableInput(const std::string& path, const std::string& what, const InputProblem& problem);
// The path to name as an input of the output check: standard input may be
// redirected from the very file named as the output.
std::string inputPathOf(const std::string& path);

// Prints the warnings and errors of entered input ("warning: ...",
// "error: ...", each list cut after its first 100 lines with "and N more",
// `moreErrors` counted with the errors not listed), and "keltra-cli:
// nothing written" when there are errors; returns whether there were none.
bool printEntryOutcome(const std::vector<std::string>& warnings, const std::vector<std::string>& errors,
                       std::size_t moreErrors = 0);
