/*
 * Saves each codeplug read from a radio as a backup file under the user's data folder, in a folder
 * per serial number with a name from the local time of the read, and finds those backups again.
 * writeReadBackupAt builds the folder with owner-only rights, marks codeplugs that fail the
 * frequency check as damaged and counts names taken in the same second; isBackupFileName accepts
 * the names it makes, listBackups collects them and latestBackupOf picks the first one not marked
 * damaged. damagedReadMessage puts the refused frequencies and the backup's path or error into one
 * message.
 */
#include "ReadBackup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "DeviceInfo.h"
#include "FrequencyEncoding.h"
#include "Messages.h"

const BiText kDamagedRows = {"The radio's codeplug is damaged; these frequencies are none of its band:",
                             "对讲机的写频数据已损坏；以下频率不在其频段内："};
const BiText kDamagedBackupKept = {"What the radio holds was kept as a backup marked damaged: ",
                                   "对讲机中的内容已保存为标记为损坏的备份："};
const char* const kDamagedMark = "_damaged";
const BiText kBackupNotWritten = {"Backup of the codeplug read not written: ", "未能写入所读写频数据的备份："};

namespace fs = std::filesystem;

namespace {
constexpr const char* kBackupSubfolder = "keltra-cps/backups";
constexpr const char* kBackupExtension = ".dpg";

// Creates `path` and any missing parents with mode 0700. Empty on success,
// else the reason.
std::string makePrivateFolders(const fs::path& path) {
  fs::path built;
  // Walks the path one component at a time from its root, so each missing parent is made; an
  // existing entry passes only when it is a folder.
  for (const fs::path& part : path) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) {
      struct stat st {};
      if (::stat(built.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return built.string() + ": not a folder";
      continue;
    }
    return built.string() + ": " + std::strerror(errno);
  }
  return {};
}
}  // namespace

std::string backupRoot() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; otherwise HOME/.local/share, and an empty root when
  // neither is absolute.
  if (data && data[0] == '/') return (fs::path(data) / kBackupSubfolder).string();
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return (fs::path(home) / ".local/share" / kBackupSubfolder).string();
  return {};
}

std::string backupFolderName(const std::string& serialText) {
  std::string name;
  for (char c : serialText) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    // Every other character becomes '_': "7K 01/A" gives "7K_01_A".
    name.push_back(plain ? c : '_');
  }
  // An empty serial or one of dots only would name no usable folder, so both give "unknown".
  if (name.find_first_not_of('.') == std::string::npos) return "unknown";
  return name;
}

std::string backupTimeName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  // Gives 19 characters in the shape isBackupFileName checks.
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

BackupResult writeReadBackupAt(const std::string& root, const ImageBytes& image, std::time_t when) {
  if (root.empty()) return {{}, "no data folder (HOME is not set)"};
  const fs::path folder = fs::path(root) / backupFolderName(serialNumberText(image));
  if (std::string error = makePrivateFolders(folder); !error.empty()) return {{}, error};
  // The owner only: the folders may have existed with wider rights.
  ::chmod(fs::path(root).c_str(), 0700);
  ::chmod(folder.c_str(), 0700);

  // A codeplug the frequency check refuses is kept all the same, marked.
  const std::string stem = backupTimeName(when) + (ValidateChannelFrequencies(image) ? "" : kDamagedMark);
  fs::path path = folder / (stem + kBackupExtension);
  std::error_code ec;
  // The first free name wins: stem.dpg, then stem_2.dpg, stem_3.dpg and so on.
  for (int n = 2; fs::exists(path, ec); ++n) path = folder / (stem + "_" + std::to_string(n) + kBackupExtension);

  // As Save writes it, so the backup equals the file the read is saved to.
  ImageBytes copy = image;
  UpdateChecksums(copy);
  if (const WriteResult written = writeCodeplugFile(path.string(), copy); !written) return {{}, written.message()};
  return {path.string(), {}};
}

BackupResult writeReadBackup(const ImageBytes& image) { return writeReadBackupAt(backupRoot(), image, std::time(nullptr)); }

bool isBackupFileName(const std::string& fileName) {
  // Digits where the pattern has '9'; the other characters as they stand.
  static const std::string kPattern = "9999-99-99_99-99-99";
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::string extension = kBackupExtension;
  // A name too short or without the extension fails before the pattern is indexed.
  if (fileName.size() < kPattern.size() + extension.size() ||
      fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0)
    return false;
  for (std::size_t i = 0; i < kPattern.size(); ++i)
    if (kPattern[i] == '9' ? !digit(fileName[i]) : fileName[i] != kPattern[i]) return false;
  // What lies between the time and the extension: an optional damaged mark, then an optional
  // counter; "_damaged_3" passes, while "_01", "_1" and "_x" do not.
  std::string counter = fileName.substr(kPattern.size(), fileName.size() - kPattern.size() - extension.size());
  if (counter.rfind(kDamagedMark, 0) == 0) counter.erase(0, std::string(kDamagedMark).size());
  if (counter.empty()) return true;
  // "_2" and on: the second backup of the same second is the first counted.
  return counter.size() >= 2 && counter[0] == '_' && counter[1] != '0' &&
         std::all_of(counter.begin() + 1, counter.end(), digit) && counter != "_1";
}

std::vector<BackupEntry> listBackups(const std::string& root, const std::string& serial) {
  std::vector<BackupEntry> entries;
  std::error_code ec;
  // A missing or unreadable root sets ec and leaves the list empty.
  for (const auto& folder : fs::directory_iterator(root, ec)) {
    const std::string name = folder.path().filename().string();
    // An empty serial lists every serial's folder.
    if (!folder.is_directory(ec) || (!serial.empty() && name != backupFolderName(serial))) continue;
    for (const auto& file : fs::directory_iterator(folder.path(), ec)) {
      if (!file.is_regular_file(ec) || !isBackupFileName(file.path().filename().string())) continue;
      entries.push_back({name, file.path().stem().string(), file.path().string()});
    }
  }
  // Time names sort as text; "_2" after the plain name of the same second.
  std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
    // Newest first by name; ties go by serial, ascending.
    if (a.name != b.name) return a.name > b.name;
    return a.serial < b.serial;
  });
  return entries;
}

std::optional<BackupEntry> latestBackupOf(const std::string& serialText) {
  const std::string root = backupRoot();
  if (root.empty()) return std::nullopt;
  // Entries come newest first, so the first without the damaged mark is the latest backup not
  // marked damaged.
  for (const BackupEntry& entry : listBackups(root, backupFolderName(serialText)))
    if (entry.name.find(kDamagedMark) == std::string::npos) return entry;
  return std::nullopt;
}

std::string damagedReadMessage(const ImageBytes& read, const BackupResult& backup, int language) {
  std::string text = FileErrors::kBadFormatRead.in(language);
  text += "\r\n\r\n";
  text += kDamagedRows.in(language);
  text += "\r\n" + frequencyFaultsText(read, language) + "\r\n\r\n";
  // Ends with the backup's path when it was written, else with why it was not.
  text += backup.ok() ? kDamagedBackupKept.in(language) + backup.path : kBackupNotWritten.in(language) + backup.error;
  return text;
}
