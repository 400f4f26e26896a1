// A copy of every codeplug read from a radio, kept in the user's data
// folder so a radio's working codeplug survives a write that went wrong:
//   $XDG_DATA_HOME/keltra-cps/backups/SERIAL/2026-12-12_18-05-33.dpg
// (~/.local/share when XDG_DATA_HOME is unset). Folders are private (0700);
// each file is written as Save writes it (fresh checksums, writeFileSafely).
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"

// The line shown when a backup could not be written; the reason follows.
extern const BiText kBackupNotWritten;
// A read whose channel frequencies fail the check is backed up all the same,
// its file name marked ("2026-12-13_21-05-00_damaged.dpg"); the heading of
// the list of its faults, and the line naming the backup.
extern const char* const kDamagedMark;
extern const BiText kDamagedRows;
extern const BiText kDamagedBackupKept;

// The backups folder from the environment; empty when neither XDG_DATA_HOME
// (absolute) nor HOME is set.
std::string backupRoot();

// The folder name for a serial number text: characters other than letters,
// digits, '-', '_' and '.' become '_'; an empty or dot-only name is "unknown".
std::string backupFolderName(const std::string& serialText);

// "2026-12-12_18-05-33" in local time.
std::string backupTimeName(std::time_t when);

struct BackupResult {
  std::string path;    // the file written, when ok
  std::string error;   // why not, otherwise ("<path>: <reason>", "cannot write <path>: <reason>")
  bool ok() const { return error.empty(); }
};

// Writes the backup of `image` under `root` for the time `when`. A second
// backup within the same second gets "_2", "_3" … after the time.
BackupResult writeReadBackupAt(const std::string& root, const ImageBytes& image, std::time_t when);
// The same under backupRoot(), now.
BackupResult writeReadBackup(const ImageBytes& image);

// A file name writeReadBackupAt gives: "2026-12-12_18-05-33.dpg", marked
// "_damaged" or not, then "_2", "_3" … before ".dpg". Other files in a backup
// folder are not backups.
bool isBackupFileName(const std::string& fileName);

struct BackupEntry {
  std::string serial;   // folder name
  std::string name;     // file name without ".dpg"
  std::string path;
};
// The backups under `root` (files with backup names only), newest first (by
// their time names); only the folder of `serial` when it is not empty.
std::vector<BackupEntry> listBackups(const std::string& root, const std::string& serial);

// The newest backup of the radio with this serial number text under
// backupRoot(), of those not marked damaged; none when it has none.
std::optional<BackupEntry> latestBackupOf(const std::string& serialText);

// File Error #2 of a read, the channels and frequencies out of the radio's
// band, and where what the radio sent was kept (or why it was not).
std::string damagedReadMessage(const ImageBytes& read, const BackupResult& backup, int language);
