// The snapshot copy of an open codeplug, kept in a per-user folder while the
// document is open, so another running copy can tell the file is in use.
#pragma once
#include <string>
#include "CodeplugImage.h"

// The per-user snapshot folder, ending in '/':
//   $XDG_RUNTIME_DIR/keltra-cps/dpg/ when XDG_RUNTIME_DIR is set,
//   otherwise $TMPDIR (or /tmp)/keltra-cps-<uid>/dpg/.
std::string snapshotFolder();
// The folder that holds the snapshot folder and the running-copy lock file.
std::string snapshotBaseFolder();

// Builds the snapshot path of a document title: folder + title, then for a
// title that begins with the untitled word and does not end in ".dpg" the
// instance tag and ".dpg", otherwise ".dpg" unless already there.
std::string snapshotPath(const std::string& folder, const std::string& title,
                         const std::string& untitledWord, const std::string& instanceTag);
// The same with the snapshot folder, the untitled word of the language flag
// and the process's InstanceTag.
std::string snapshotPathForTitle(const std::string& title);

// The untitled word of a language: "Untitled" or "无标题".
const char* untitledWord(int language);

// Writes header and image to the path. Failure is silent (returns false).
bool writeSnapshot(const std::string& path, const ImageBytes& image);
void removeSnapshot(const std::string& path);

// Start-up handling of the folder. The first running copy empties it (without
// following symbolic links out of it) and recreates it; a later copy only
// creates it when missing. Folders are created with mode 0700 and must be
// owned by the user; returns false when the folder cannot be made safe.
bool prepareSnapshotFolder(bool firstRunningCopy);
