/*
 * Keeps the on-disk copies of open codeplugs in a per-user folder chosen from XDG_RUNTIME_DIR or
 * the temporary directory. prepareSnapshotFolder runs first: it makes the base and snapshot
 * folders private, and the first running copy wipes old snapshots without following links.
 * snapshotPath adds the instance tag only to untitled documents so that copies do not collide.
 * writeSnapshot then stores the serialized image at that path, and removeSnapshot deletes it.
 */
#include "Snapshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "CodeplugFile.h"

namespace {
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// Keeps a lone '/' so the root is not turned into an empty path.
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Creates `path` with mode 0700 when missing; accepts it only when it is a
// real directory (not a symbolic link) owned by this user and not writable by
// group or others.
bool ensurePrivateDir(const std::string& path) {
  // An existing entry is not an error here; the lstat below decides whether it is acceptable.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  // lstat does not follow links, so a symbolic link to a directory fails the S_ISDIR test.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 0077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

// Removes the entries of the directory open as `dirFd`, recursing into real
// sub-directories only; symbolic links are removed as links, never followed.
void removeContents(int dirFd) {
  // fdopendir takes over dirFd, which closedir later closes; only when fdopendir fails is it
  // closed here.
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  while (dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW refuses the entry if it was swapped for a link after fstatat, and the recursive
      // call owns and closes `child`; the rmdir below fails quietly if anything is left inside.
      const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child >= 0) removeContents(child);
      ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR);
    } else {
      ::unlinkat(::dirfd(dir), name, 0);
    }
  }
  ::closedir(dir);
}
}  // namespace

std::string snapshotBaseFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
    return withoutTrailingSlash(runtime) + "/keltra-cps/";
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = (tmp != nullptr && *tmp != '\0') ? withoutTrailingSlash(tmp) : std::string("/tmp");
  // E.g. uid 1000 with TMPDIR unset gives "/tmp/keltra-cps-1000/"; the uid keeps users who share
  // /tmp apart.
  return base + "/keltra-cps-" + std::to_string(::geteuid()) + "/";
}

std::string snapshotFolder() { return snapshotBaseFolder() + "dpg/"; }

const char* untitledWord(int language) { return language == 1 ? "无标题" : "Untitled"; }

std::string snapshotPath(const std::string& folder, const std::string& title, const std::string& untitled,
                         const std::string& instanceTag) {
  std::string path = folder + title;
  // E.g. "Untitled 1" with tag "-7" gives "Untitled 1-7.dpg", "radio" becomes "radio.dpg" and
  // "radio.dpg" stays as it is.
  if (startsWith(title, untitled) && !endsWith(title, ".dpg"))
    path += instanceTag + ".dpg";
  else if (!endsWith(title, ".dpg"))
    path += ".dpg";
  return path;
}

std::string snapshotPathForTitle(const std::string& title) {
  return snapshotPath(snapshotFolder(), title, untitledWord(LanguageFlag.load()), InstanceTag);
}

bool writeSnapshot(const std::string& path, const ImageBytes& image) {
  const std::vector<std::uint8_t> data = serializeCodeplug(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

void removeSnapshot(const std::string& path) { ::unlink(path.c_str()); }

bool prepareSnapshotFolder(bool firstRunningCopy) {
  const std::string base = withoutTrailingSlash(snapshotBaseFolder());
  if (!ensurePrivateDir(base)) return false;
  const std::string folder = withoutTrailingSlash(snapshotFolder());
  if (firstRunningCopy) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) removeContents(fd);
        ::rmdir(folder.c_str());
      } else {
        ::unlink(folder.c_str());   // a file or a symbolic link in the folder's place
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return ensurePrivateDir(folder);
}
