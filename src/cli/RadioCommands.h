// The device subcommands of keltra-cli, given their arguments as read with
// the options of the command table. Shared password gate, message output and
// the Save-equivalent file write are in CliSupport.h.
#pragma once
#include "CliSupport.h"
#include "CodeplugImage.h"
#include "SerialTrace.h"

#include <memory>
#include <optional>
#include <string>

int runPortsCommand(const CliArgs& args);   // keltra-cli ports
int runReadCommand(const CliArgs& args);    // keltra-cli read [--port DEV] -o FILE [--password TEXT] [--trace FILE]
// keltra-cli write [--port DEV] FILE [--password TEXT] [--trace FILE] [--verify]
int runWriteCommand(const CliArgs& args);
// keltra-cli clone [--port DEV]... [--all] FILE [--password TEXT] [--trace FILE] [--verify]
int runCloneCommand(const CliArgs& args);
int runBackupsCommand(const CliArgs& args); // keltra-cli backups [SERIAL]

// Writes the backup of a codeplug read from a radio; a failure is one line
// on stderr and never fails the read.
void backUpRead(const ImageBytes& image);

// A read with every check of `keltra-cli read` (port choice, transfer,
// channel frequencies, password gate) and its backup, into `image` (a zeroed
// staging image). Returns kExitOk or the exit code, its message printed.
int readRadioChecked(const CliArgs& args, ImageBytes& image);

// The trace file of --trace (appended to), its first line the program and
// version ("keltra-cli 1.30"); prints the error and returns false when it
// cannot be opened or that line cannot be written (/dev/full), before any
// radio is asked. Without a path `trace` stays empty.
bool openTrace(const std::optional<std::string>& path, std::unique_ptr<SerialTrace>& trace);
// `code`, or kExitFileError in place of kExitOk when a line of `trace` could
// not be written (the error printed, naming `path`).
int traceExitCode(const SerialTrace* trace, const std::string& path, int code);
