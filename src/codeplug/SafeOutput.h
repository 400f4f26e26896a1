// Every file the program writes (codeplug, report, text, backup) goes
// through writeFileSafely: the bytes go to a temporary file in the target's
// folder, which is flushed to disk and renamed over the target only when
// every byte was written, so a failure never leaves a cut-off file or loses
// the old one. Before anything is written the target is checked: an output
// that is one of the command's inputs (the same file after following links:
// same device and inode), a directory, or an existing node that is not a
// regular file (FIFO, device, socket) is refused, and so is an existing file
// the user may not write (a read-only file, as cp refuses it) and a folder
// that is missing or does not let the user make files in it. A symbolic
// link is written through: the file it points to is replaced and the link
// stays. The temporary file's name fits beside a target of any legal name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "BiText.h"

// The outcome of a check or a write; ok() when nothing went wrong.
struct WriteResult {
  std::string path;                // the target as the caller named it
  int error = 0;                   // the system's errno, when it gave the reason
  const BiText* reason = nullptr;  // the program's own reason otherwise
  std::string input;               // the input the target is, for kOutputIsInput

  bool ok() const { return error == 0 && reason == nullptr; }
  explicit operator bool() const { return ok(); }
  // "cannot write PATH: REASON" ("No space left on device", "Is a directory",
  // "not a regular file", "it is the input file IN").
  std::string message(int language = 0) const;
};

extern const BiText kOutputIsInput;      // "it is the input file %s"
extern const BiText kOutputNotRegular;   // "not a regular file"

// The checks made before anything is written; `inputs` are the files the
// command read (a name that cannot be looked up is skipped).
WriteResult checkOutputTarget(const std::string& target, const std::vector<std::string>& inputs = {});

// Checks the target, writes `data` to a temporary file beside the file it
// names (after following links), flushes it and renames it over that file.
// An existing file keeps its permissions (and owner, where the system
// allows); a new one gets 0666 less the umask. On any failure the temporary
// file is removed and the old file is left as it was, and so it is when a
// signal that ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, left at
// their default) comes in the middle of the write.
WriteResult writeFileSafely(const std::string& target, std::string_view data,
                            const std::vector<std::string>& inputs = {});
