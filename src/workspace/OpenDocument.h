// The codeplug document. It holds no codeplug data of its own: every window
// shows the one CodeplugImage. The document only frames its life: the file
// path (empty for a codeplug read from a radio), the title, the modified
// state and the snapshot copy named after the title.
#pragma once
#include <QObject>
#include <QString>
#include <string>

#include "CodeplugImage.h"

class QWidget;

class OpenDocument : public QObject {
  Q_OBJECT
 public:
  explicit OpenDocument(QObject* parent = nullptr);

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  QString pathName() const { return m_pathName; }
  // Sets the path and, as a document opened from a file, the file name as title.
  void setPathName(const QString& path);
  bool isModified() const { return m_modified; }
  void setModified(bool modified);

  // Set by load(): true when the path was refused.
  bool LoadFailed = false;

  // The document load takes a path only when its extension is exactly ".dpg".
  static bool acceptsPath(const QString& path);
  // The document load of `content`, the file's bytes already read and
  // checked by the open. A path acceptsPath() refuses sets LoadFailed and
  // changes nothing. Otherwise the image takes the content, ModifiedFlag
  // becomes 0, the path and title are set and the snapshot is written.
  bool load(const QString& path, const ImageBytes& content);

  // A document on the image just read from a radio: "Untitled" (or "无标题")
  // with the next number of the run. Clears ReadDone and ModifiedFlag.
  void initAfterRead();

  // The image as it was last loaded, read or saved. The document counts as
  // modified exactly when the image holds other content (checksums aside),
  // so undoing back to that state clears the modified state.
  void setSavedImage(const ImageBytes& image);
  bool differsFromSaved(const ImageBytes& image) const;
  // ModifiedFlag and the modified state from that comparison, and the
  // snapshot rewritten.
  void refreshModified();

  // The snapshot of this document, named after the title.
  std::string snapshotPath() const;
  void writeSnapshot() const;     // failure is silent
  void deleteSnapshot() const;

  // "Untitled<n>" / "无标题<n>" by the language flag; numbers count up over
  // the run, starting at 1.
  static QString nextUntitledTitle();

 signals:
  void titleChanged(const QString& title);
  void modifiedChanged(bool modified);

 private:
  QString m_title;
  QString m_pathName;
  bool m_modified = false;
  ImageBytes m_saved{};
};
