// The document commands of the File menu that do not depend on the window
// layout: the checks of Open, Save, Save As and the save-on-close question.
#pragma once
#include <QString>
#include <optional>

#include "CodeplugImage.h"

class QWidget;
class OpenDocument;
class RecentFileList;

// Which File Error #2 text Open with checks uses in Chinese. Copy is a file
// only read (compared, or opened as a new untitled codeplug): no in-use
// test, the texts of Menu.
enum class OpenVariant { Menu, CommandLine, Copy };

// The folder of the document's file; the current folder for a document
// never saved. File dialogs on a codeplug start there.
QString documentFolder(const OpenDocument* doc);

// The open-file dialog of File > Open, starting in openStartFolder; empty
// when cancelled.
QString askOpenPath(QWidget* parent);

// The checks of Open with checks on a chosen path: the in-use test (File >
// Open only), the file and header checks, the channel frequency validation
// and the password gate. Each failure shows its message. The file's image is
// returned only when every check passed; the CodeplugImage is never touched
// here, so a failed open leaves open windows as they are.
std::optional<ImageBytes> checkCodeplugForOpen(QWidget* parent, const QString& path, OpenVariant variant);

// Save: Save As for a document without a path; otherwise fresh checksums,
// "Settings"/"WorkingDir", the write through writeFileSafely (a folder or a
// node that is no regular file is refused; a symbolic link is written
// through), the snapshot, and the document no longer modified. File Error
// #10, with the reason below it, leaves the old file and every state as it
// was. Returns true when the file was written.
bool saveDocument(QWidget* parent, OpenDocument& doc, RecentFileList* recent);
bool saveDocumentAs(QWidget* parent, OpenDocument& doc, RecentFileList* recent);

// The question before a document closes: asked whenever ModifiedFlag is 1,
// also for a codeplug read from a radio and never saved (Yes then runs Save
// As). Returns false when the close is abandoned (Cancel, or Yes with a
// cancelled or failed save).
bool saveModifiedBeforeClose(QWidget* parent, OpenDocument& doc, RecentFileList* recent);
