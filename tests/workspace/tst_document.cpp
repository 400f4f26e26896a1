// The document commands of the main window, driven offscreen: Open with
// checks, the document load, the password prompt, Save, Save As, the
// question before closing, dropped and recent files, and the command states.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "CChildFrame.h"
#include "GeneralSettingsPage.h"
#include "NumericArrowBox.h"
#include "CMainFrame.h"
#include "NavigationTree.h"
#include "OpenDocument.h"
#include "Checksums.h"
#include "CodeplugFile.h"
#include "MainFrameFixture.h"
#include "ModalAnswerer.h"
#include "PageView.h"
#include "RecentFileList.h"
#include "SampleCodeplugs.h"
#include "Snapshot.h"
#include "TestEnvironment.h"

namespace {
// Expected message box texts handed to ModalAnswerer::message; the \r\n pairs and the trailing
// space are part of each text and must match what the main window shows.
const QString kFileError1 = "File Error #1 \r\n\r\nCannot open the file; codeplug data may be missing or invalid. ";
const QString kFileError2 = "File Error #2 \r\n\r\nCannot open the file; invalid file format. ";
// Save failures extend this text, so the tests append "\r\n\r\ncannot write <path>: <reason>" to
// it rather than using it alone.
const QString kFileError10 = "File Error #10 \r\n\r\nCannot save the file; codeplug data may be missing or invalid. ";
// Shown after a wrong password, before the password prompt comes up again.
const QString kFileError20 = "File Error #20 \r\n\r\nPassword validation failed.";
// Appended to a bare file name, as the "in use" row of failedOpenLeavesTheShownCodeplug_data
// builds it.
const QString kInUse = "\r\nThis file is in use.\r\nEnter a new name or close the file that's open in another program.";

// Maps a document title to the path of its snapshot, so the tests can check whether that snapshot
// exists, holds given bytes or has been removed.
QString snapshotOf(const QString& title) {
  return QString::fromStdString(snapshotPathForTitle(title.toStdString()));
}

// Takes the image by value, so the caller's copy keeps its stale sums; the result is what a save
// is expected to write, because saving recomputes the checksums.
ImageBytes withChecksums(ImageBytes image) {
  UpdateChecksums(image);
  return image;
}

// Writes the stored password into the kPasswordSize bytes at kPassword and zero-fills the rest;
// bytes of stored past kPasswordSize are dropped. For example, "ab" gives 'a', 'b', then zeros to
// the end of the field.
ImageBytes withPassword(ImageBytes image, const QByteArray& stored) {
  for (std::size_t i = 0; i < kPasswordSize; ++i)
    image[kPassword + i] = i < std::size_t(stored.size()) ? std::uint8_t(stored[qsizetype(i)]) : 0;
  return image;
}
}  // namespace

namespace {
// Stands in for a page field that writes its value into the image when it
// loses the focus.
class CommitOnFocusOut : public QObject {
 public:
  // Simulates a field committing on focus loss: flips bit 0 of channel 0's kChPower byte, marks
  // the document modified and counts the commit. It returns false so the field still gets the
  // event. The tests use it to see whether an action moves the focus off the field before acting.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      CodeplugImage[channelOffset(0) + kChPower] ^= 0x01;
      MarkModified();
      ++commits;
    }
    return false;
  }
  // Checked to be exactly 1 after a save, which shows the field was committed once and not twice.
  int commits = 0;
};
}  // namespace

// Each private slot is one test; QtTest runs init before and cleanup after each, so every test
// gets a fresh main frame and starts with no document.
class TstDocument : public QObject {
  Q_OBJECT
 public:
  // The environment is held by reference, not owned, so it must outlive this object; it supplies
  // the scratch folder and the file read and write helpers.
  explicit TstDocument(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();

  void openShowsTheFileInANewWindow();
  void failedOpenLeavesTheShownCodeplug_data();
  void failedOpenLeavesTheShownCodeplug();
  void failedOpenSpeaksChinese();
  void upperCaseExtensionPassesTheChecksButNotTheLoad();
  void passwordPrompt_data();
  void passwordPrompt();
  void saveWritesFreshChecksumsAndTheWorkingDir();
  void saveChoosesTheHeaderByTheModelByte_data();
  void saveChoosesTheHeaderByTheModelByte();
  void failedSaveKeepsTheDocumentModified();
  void saveOntoAFolderOrAFifoIsRefused_data();
  void saveOntoAFolderOrAFifoIsRefused();
  void saveOfAnUntitledCodeplugRunsSaveAs();
  void saveAsMovesTitleAndSnapshot();
  void closeQuestion_data();
  void closeQuestion();
  void exitCancelledKeepsTheWindow();
  void markModifiedRewritesTheSnapshot();
  void droppedFilesGoThroughTheChecksOfOpen();
  void openingAnotherCodeplugClosesTheOpenOneFirst_data();
  void openingAnotherCodeplugClosesTheOpenOneFirst();
  void undoAndRedoOfTheTreeCommands();
  void recentFileList();
  void commandStatesFollowTheDocument();
  void saveCommitsTheFieldBeingEditedFirst();
  void theOpenCodeplugIsNamedAndMarkedWhileChanged();
  void undoKeysInABoxUndoItsTypingElseTheWindowsEdits();
  void anEditThatChangesNothingAfterASaveIsNoUndoStep();

 private:
  // Answers the Open dialog with path and returns the new document, or nullptr when none was
  // opened.
  OpenDocument* openFile(const QString& path);
  // Returns nullptr unless there is exactly one document, so QVERIFY(doc) also proves that no
  // second window was left open.
  OpenDocument* onlyDocument() const;
  void trigger(const char* actionName);
  void drop(const QString& path);
  // A change of the image as a page makes one: a byte, then MarkModified.
  static void editImage() {
    CodeplugImage[channelOffset(0) + kChPower] ^= 1;
    MarkModified();
  }

  TestEnvironment& m_env;
  // Created in init and closed in cleanup.
  std::unique_ptr<CMainFrame> m_frame;
};

// The "4242" given here shows up later in the untitled snapshot's name, which ends in the title
// followed by "4242.dpg".
void TstDocument::init() { m_frame = showMainFrame("4242"); }

void TstDocument::cleanup() { closeMainFrame(m_frame); }

OpenDocument* TstDocument::openFile(const QString& path) { return openThroughDialog(*m_frame, path); }

OpenDocument* TstDocument::onlyDocument() const {
  const QList<OpenDocument*> docs = m_frame->documents();
  return docs.size() == 1 ? docs.first() : nullptr;
}

// Looks the action up by its object name and triggers it, as the menu would.
void TstDocument::trigger(const char* actionName) { triggerAction(*m_frame, actionName); }

// The dialog answers are queued before the action because the dialogs are modal. The checks then
// require the answerer to be done with no failures, meaning each queued answer was used and
// nothing unexpected came up.
void TstDocument::openShowsTheFileInANewWindow() {
  const ImageBytes sample = makeSampleV6k();
  const QString path = m_env.writeCodeplug("radio.dpg", sample);
  ModalAnswerer answer;
  answer.fileDialog(path);
  trigger("actionFileOpen");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));

  OpenDocument* doc = onlyDocument();
  QVERIFY(doc);
  QCOMPARE(doc->title(), QString("radio.dpg"));
  QCOMPARE(doc->pathName(), path);
  QVERIFY(!doc->isModified());
  // After a clean open the global image matches the file byte for byte and ModifiedFlag is 0.
  QVERIFY(CodeplugImage == sample);
  QCOMPARE(ModifiedFlag.load(), 0);
  // Opening also writes a snapshot, holding exactly the bytes that saving the sample would
  // produce.
  QVERIFY(QFileInfo::exists(snapshotOf("radio.dpg")));
  QCOMPARE(m_env.readFile(snapshotOf("radio.dpg")), codeplugFileBytes(sample));
  // The document's sub-window holds a CChildFrame and opens maximized.
  QVERIFY(dynamic_cast<CChildFrame*>(m_frame->mdiArea()->subWindowList().first()->widget()));
  QVERIFY(m_frame->mdiArea()->subWindowList().first()->isMaximized());
  // A first open leaves the recent list with this one path in it.
  QCOMPARE(m_frame->recentFiles()->entries(), QStringList{path});
  // The caption never carries the document's name.
  QCOMPARE(m_frame->windowTitle(), QString("Keltra Digital Radio V6k/V6M CPS"));
}

void TstDocument::failedOpenLeavesTheShownCodeplug_data() {
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");

  // Each row damages a good makeSampleV6M file. Files cut short give File Error #1, while extra
  // bytes past a whole file, a changed byte, or an out-of-band frequency give File Error #2.
  const QByteArray good = codeplugFileBytes(makeSampleV6M());
  QByteArray trailingSpace = good;
  // Replaces byte 47 of an otherwise good file; the length stays right, so the expected error is
  // #2 and not #1.
  trailingSpace[47] = '_';
  ImageBytes outOfBand = makeSampleV6M();  // 403-425 MHz radio
  // Puts channel 0 at 430,000,000 Hz, outside the range the comment above gives for this sample,
  // so the load must refuse it.
  QVERIFY(setChannelFrequency(outOfBand, 0, 430'000'000, true));

  QTest::newRow("100 bytes") << "short.dpg" << good.left(100) << kFileError1;
  QTest::newRow("empty") << "empty.dpg" << QByteArray() << kFileError1;
  QTest::newRow("one record less a byte") << "cut.dpg" << good.left(8239) << kFileError1;
  QTest::newRow("header trailing space") << "header.dpg" << trailingSpace << kFileError2;
  QTest::newRow("two records") << "double.dpg" << good + good << kFileError2;
  QTest::newRow("short tail") << "tail.dpg" << good + QByteArray(10, '\0') << kFileError2;
  QTest::newRow("430 MHz on a 425 MHz radio") << "band.dpg" << codeplugFileBytes(outOfBand) << kFileError2;
  // The content is good; only the snapshot written in the test body makes the open report the file
  // as in use, with the file name in front of kInUse.
  QTest::newRow("in use") << "inuse.dpg" << good << QString("inuse.dpg" + kInUse);
}

// A document is open and edited before the failing open, which must leave that one window, the
// edited image and ModifiedFlag at 1 untouched.
void TstDocument::failedOpenLeavesTheShownCodeplug() {
  QFETCH(QString, fileName);
  QFETCH(QByteArray, content);
  QFETCH(QString, message);

  const ImageBytes shown = makeSampleV6k();
  // Opened directly with openDocumentFile, without the dialog, so only the failing open's answers
  // are queued.
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("shown.dpg", shown)));
  CodeplugImage[channelOffset(0) + kChPower] ^= 1;
  MarkModified();
  const ImageBytes edited = CodeplugImage;

  const QString path = m_env.writeFile(fileName, content);
  // A snapshot with this name already in the snapshot folder is what the open treats as the file
  // being in use.
  if (fileName == "inuse.dpg") QVERIFY(writeSnapshot(snapshotFolder() + "inuse.dpg", shown));

  ModalAnswerer answer;
  // Answers are chained in the order they are expected: the file dialog first, then the error
  // message.
  answer.fileDialog(path).message(message);
  m_frame->onFileOpen();
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(m_frame->documents().size(), 1);
  QVERIFY(CodeplugImage == edited);
  QCOMPARE(ModifiedFlag.load(), 1);
}

// LanguageFlag 1 selects the other language's texts; a file holding two copies of a good codeplug
// must give that language's File Error #2 and open nothing.
void TstDocument::failedOpenSpeaksChinese() {
  LanguageFlag = 1;
  const QByteArray good = codeplugFileBytes(makeSampleV6k());
  const QString path = m_env.writeFile("double.dpg", good + good);
  ModalAnswerer answer;
  answer.fileDialog(path).message(QString::fromUtf8("文件错误 #2 \r\n\r\n不能打开此文件; 无效的文件格式. "));
  m_frame->onFileOpen();
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QVERIFY(m_frame->documents().isEmpty());
}

// A valid codeplug saved under an upper-case extension: no document results, and CodeplugImage
// still equals a default-constructed ImageBytes, so nothing was loaded.
void TstDocument::upperCaseExtensionPassesTheChecksButNotTheLoad() {
  const QString path = m_env.writeCodeplug("RADIO.DPG", makeSampleV6k());
  QVERIFY(openFile(path) == nullptr);
  QVERIFY(m_frame->documents().isEmpty());
  QVERIFY(CodeplugImage == ImageBytes{});
}

void TstDocument::passwordPrompt_data() {
  QTest::addColumn<QByteArray>("stored");
  // Attempts are typed in order; the last one either opens the file or cancels.
  QTest::addColumn<QStringList>("attempts");  // "<cancel>" presses Cancel
  QTest::addColumn<bool>("opens");

  // "AB" fails against stored "ab", so the password comparison is case sensitive.
  QTest::newRow("wrong case, then right") << QByteArray("ab") << QStringList{"AB", "ab"} << true;
  QTest::newRow("cancel") << QByteArray("ab") << QStringList{"<cancel>"} << false;
  QTest::newRow("wrong, then cancel") << QByteArray("ab") << QStringList{"a", "<cancel>"} << false;
  QTest::newRow("eight characters") << QByteArray("abcdefgh") << QStringList{"abcdefgh"} << true;
  // A typed ninth character is ignored when eight characters are stored.
  QTest::newRow("ninth character cut off") << QByteArray("abcdefgh") << QStringList{"abcdefghi"} << true;
  // The length is given because the literal starts with NUL; a zero first byte means no prompt,
  // even though later bytes are set.
  QTest::newRow("first byte zero: no prompt") << QByteArray("\0bcdefg", 7) << QStringList{} << true;
}

// Each attempt queues one CPasswordDlg answer. A File Error #20 message is queued between
// attempts, because a wrong entry shows it before the prompt returns. For example, "wrong, then
// cancel" queues file dialog, "a", #20, Cancel.
void TstDocument::passwordPrompt() {
  QFETCH(QByteArray, stored);
  QFETCH(QStringList, attempts);
  QFETCH(bool, opens);

  const ImageBytes image = withPassword(makeSampleV6k(), stored);
  const QString path = m_env.writeCodeplug("locked.dpg", image);
  ModalAnswerer answer;
  answer.fileDialog(path);
  for (int i = 0; i < attempts.size(); ++i) {
    const bool cancel = attempts[i] == "<cancel>";
    // A cancel passes empty text and the flag that presses Cancel.
    answer.textInput("CPasswordDlg", cancel ? QString() : attempts[i], cancel);
    if (i + 1 < attempts.size()) answer.message(kFileError20);
  }
  m_frame->onFileOpen();
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(m_frame->documents().size(), opens ? 1 : 0);
  // The image equals the locked image exactly when the file opened; after a cancel it keeps its
  // earlier value.
  QVERIFY((CodeplugImage == image) == opens);
}

// Toggles channel 2's power and spoils a checksum byte. The expected bytes recompute the sums, so
// the save has to rewrite them.
void TstDocument::saveWritesFreshChecksumsAndTheWorkingDir() {
  const QString path = m_env.writeCodeplug("radio.dpg", makeSampleV6k());
  OpenDocument* doc = openFile(path);
  QVERIFY(doc);
  CodeplugImage[channelOffset(2) + kChPower] ^= 1;
  CodeplugImage[kChecksumA] ^= 0x55;  // stale sums are rewritten on save
  MarkModified();
  QVERIFY(doc->isModified());
  const ImageBytes expected = withChecksums(CodeplugImage);

  // Nothing is queued, so an empty failures list means the save raised no dialog at all; done() is
  // not checked because there is nothing to use up.
  ModalAnswerer answer;  // nothing may be asked
  trigger("actionFileSave");
  QVERIFY2(answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(m_env.readFile(path), codeplugFileBytes(expected));
  QCOMPARE(m_env.readFile(snapshotOf("radio.dpg")), codeplugFileBytes(expected));
  // The save writes the fresh checksums back into CodeplugImage as well as into the file and the
  // snapshot.
  QVERIFY(CodeplugImage == expected);
  // A successful save stores the full path of the file in WorkingDir.
  QCOMPARE(QSettings().value("Settings/WorkingDir").toString(), path);
  QCOMPARE(ModifiedFlag.load(), 0);
  QVERIFY(!doc->isModified());
}

void TstDocument::saveChoosesTheHeaderByTheModelByte_data() {
  QTest::addColumn<int>("modelByte");
  QTest::addColumn<QByteArray>("savedHeader");
  // The saved header follows the image's model byte: these bits give kFileHeaderV3 and zero gives
  // kFileHeaderV1.
  QTest::newRow("V6k 470 MHz") << int(kModelBitV6k | kModelBitBand470) << QByteArray(kFileHeaderV3);
  QTest::newRow("V6M 425 MHz: zero") << 0 << QByteArray(kFileHeaderV1);
}

void TstDocument::saveChoosesTheHeaderByTheModelByte() {
  QFETCH(int, modelByte);
  QFETCH(QByteArray, savedHeader);
  ImageBytes image = modelByte == 0 ? makeSampleV6M() : makeSampleV6k();
  // Confirms the sample carries the row's model byte before the file is built from it.
  QCOMPARE(int(image[kModelByte]), modelByte);
  QByteArray file = codeplugFileBytes(image);
  // The file is written with the kFileHeaderV2 header, so the saved header has to come from the
  // model byte and not from the one read.
  file.replace(0, int(kFileHeaderSize), QByteArray(kFileHeaderV2));
  const QString path = m_env.writeFile("v2.dpg", file);
  QVERIFY(openFile(path));
  trigger("actionFileSave");
  QCOMPARE(m_env.readFile(path).left(int(kFileHeaderSize)), savedHeader);
}

void TstDocument::failedSaveKeepsTheDocumentModified() {
  // The file lives in "gone", and that folder is deleted after the open so the save's write has to
  // fail.
  QVERIFY(QDir(m_env.scratch()).mkpath("gone"));
  const QString path = m_env.writeCodeplug("gone/radio.dpg", makeSampleV6k());
  OpenDocument* doc = openFile(path);
  QVERIFY(doc);
  editImage();
  QVERIFY(QDir(m_env.path("gone")).removeRecursively());

  ModalAnswerer answer;
  // The failed write appends the path and the system's error text to File Error #10.
  answer.message(kFileError10 + "\r\n\r\ncannot write " + path + ": No such file or directory");
  trigger("actionFileSave");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(ModifiedFlag.load(), 1);
  QVERIFY(doc->isModified());
  // The document stays modified, and WorkingDir is only set by a save that succeeds.
  QVERIFY(!QSettings().contains("Settings/WorkingDir"));
}

void TstDocument::saveOntoAFolderOrAFifoIsRefused_data() {
  QTest::addColumn<bool>("saveAs");
  // Save As rows go through the dialog; Save rows have the opened file itself replaced by a FIFO
  // or a folder.
  QTest::addColumn<QString>("target");   // a name in a folder of the row's own
  QTest::addColumn<QString>("reason");
  QTest::addColumn<int>("language");
  QTest::newRow("Save As onto a FIFO") << true << "fifo.dpg" << "not a regular file" << 0;
  QTest::newRow("Save As onto a FIFO, Chinese") << true << "fifo.dpg" << "不是普通文件" << 1;
  QTest::newRow("Save As onto a folder") << true << "folder.dpg" << "Is a directory" << 0;
  QTest::newRow("Save onto its file, now a FIFO") << false << "fifo.dpg" << "not a regular file" << 0;
  QTest::newRow("Save onto its file, now a folder") << false << "folder.dpg" << "Is a directory" << 0;
}

void TstDocument::saveOntoAFolderOrAFifoIsRefused() {
  QFETCH(bool, saveAs);
  QFETCH(QString, target);
  QFETCH(QString, reason);
  QFETCH(int, language);
  // The XXXXXX template gives each row its own folder under the scratch area; it is removed when
  // it goes out of scope.
  QTemporaryDir folder(m_env.path("save-XXXXXX"));
  const QString node = folder.filePath(target);
  // For Save the document is opened from the target path itself, so that path later becomes the
  // FIFO or folder.
  const QString opened = saveAs ? folder.filePath("radio.dpg") : node;
  // writeCodeplug takes a path relative to the scratch folder, hence relativeFilePath.
  m_env.writeCodeplug(QDir(m_env.scratch()).relativeFilePath(opened), makeSampleV6k());
  OpenDocument* doc = openFile(opened);
  QVERIFY(doc);
  editImage();
  // For Save the opened file is removed so the node can take its place; for Save As no node exists
  // yet, so a failed remove is accepted.
  QVERIFY(QFile::remove(node) || saveAs);
  // Mode 0600 gives a FIFO the owner can read and write; folder rows get a directory of that name
  // instead.
  if (target.startsWith("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(node).constData(), 0600), 0);
  else QVERIFY(QDir(folder.path()).mkdir(target));
  LanguageFlag = language;

  // The English text joins File Error #10, the path and the row's reason with ": "; language 1
  // uses its own texts and a full-width colon before the reason.
  const QString message = language == 0
                              ? kFileError10 + "\r\n\r\ncannot write " + node + ": " + reason
                              : QString::fromUtf8("文件错误 #10 \r\n\r\n不能保存此文件; codeplug数据可能丢失或者无效。"
                                                  "\r\n\r\n无法写入 ") + node + QString::fromUtf8("：") + reason;
  ModalAnswerer answer;
  if (saveAs && target.startsWith("fifo")) {
    answer.fileDialog(node).anyMessage(QMessageBox::Yes);   // the dialog's own "replace it?"
  } else if (saveAs) {
    // A file dialog steps into a folder; a desktop's own dialog may hand one back.
    answer.widget("QFileDialog", [node](QWidget* w) {
      // Setting the directory and the name, then ending the dialog, returns the folder path as the
      // chosen file.
      auto* dialog = qobject_cast<QFileDialog*>(w);
      dialog->setDirectory(QFileInfo(node).absolutePath());
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(node).fileName());
      static_cast<QDialog*>(dialog)->done(QDialog::Accepted);   // past QFileDialog::accept
    });
  }
  answer.message(message);
  trigger(saveAs ? "actionFileSaveAs" : "actionFileSave");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  // After the refusal the path is unchanged and the document is still modified. For Save As the
  // opened file keeps its original bytes.
  QCOMPARE(doc->pathName(), opened);
  QCOMPARE(ModifiedFlag.load(), 1);
  QVERIFY(doc->isModified());
  if (saveAs) QCOMPARE(m_env.readFile(opened), codeplugFileBytes(makeSampleV6k()));
  // The node is still a folder or FIFO and never became a regular file.
  QCOMPARE(QFileInfo(node).isDir(), target.startsWith("folder"));
  QCOMPARE(QFileInfo(node).isFile(), false);
  // QDir::System lists the FIFO too. Only the expected names are present, so the refused save left
  // no other file in the folder.
  QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
           saveAs ? QStringList({target, "radio.dpg"}) : QStringList({target}));
}

// newDocumentFromRead turns the image into an "Untitled" document and resets ReadDone from 1 to 0.
// Its snapshot already exists before any save.
void TstDocument::saveOfAnUntitledCodeplugRunsSaveAs() {
  CodeplugImage = makeSampleV6k();
  ReadDone = 1;
  m_frame->newDocumentFromRead();
  OpenDocument* doc = onlyDocument();
  QVERIFY(doc);
  QVERIFY(doc->title().startsWith("Untitled"));
  QCOMPARE(ReadDone.load(), 0);
  const QString untitledSnapshot = snapshotOf(doc->title());
  QVERIFY(untitledSnapshot.endsWith(doc->title() + "4242.dpg"));
  QVERIFY(QFileInfo::exists(untitledSnapshot));

  const QString path = m_env.path("saved.dpg");
  ModalAnswerer answer;
  answer.fileDialog(path);
  // Save on a document without a path runs Save As: the dialog answer gives it a title and path,
  // the untitled snapshot is replaced by one named after the file, and the path heads the recent
  // list.
  trigger("actionFileSave");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(doc->title(), QString("saved.dpg"));
  QCOMPARE(doc->pathName(), path);
  QVERIFY(!QFileInfo::exists(untitledSnapshot));
  QVERIFY(QFileInfo::exists(snapshotOf("saved.dpg")));
  QCOMPARE(m_env.readFile(path), codeplugFileBytes(withChecksums(makeSampleV6k())));
  QCOMPARE(m_frame->recentFiles()->entries().value(0), path);
}

void TstDocument::saveAsMovesTitleAndSnapshot() {
  const QString first = m_env.writeCodeplug("first.dpg", makeSampleV6k());
  OpenDocument* doc = openFile(first);
  QVERIFY(doc);

  {  // Cancel changes nothing, the in-use mark included.
    // An empty dialog answer cancels: the title and the first snapshot stay as they were.
    ModalAnswerer answer;
    answer.fileDialog(QString());
    trigger("actionFileSaveAs");
    QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
    QCOMPARE(doc->title(), QString("first.dpg"));
    QVERIFY(QFileInfo::exists(snapshotOf("first.dpg")));
  }
  {  // Onto an existing file: the overwrite question comes first.
    // The target already exists holding "old", so Yes is given to the overwrite question that
    // comes first.
    const QString other = m_env.writeFile("other.dpg", "old");
    ModalAnswerer answer;
    answer.fileDialog(other).anyMessage(QMessageBox::Yes);
    trigger("actionFileSaveAs");
    QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
    QCOMPARE(doc->title(), QString("other.dpg"));
    QCOMPARE(doc->pathName(), other);
    // Save As moves the snapshot to the new name, writes the image with fresh checksums to the new
    // path and leaves the first file's bytes untouched.
    QVERIFY(!QFileInfo::exists(snapshotOf("first.dpg")));
    QVERIFY(QFileInfo::exists(snapshotOf("other.dpg")));
    QCOMPARE(m_env.readFile(other), codeplugFileBytes(withChecksums(makeSampleV6k())));
    QCOMPARE(m_env.readFile(first), codeplugFileBytes(makeSampleV6k()));
    // "[*]" is where Qt shows the window's modified mark.
    QCOMPARE(m_frame->mdiArea()->subWindowList().first()->windowTitle(), QString("other.dpg[*]"));
  }
}

void TstDocument::closeQuestion_data() {
  QTest::addColumn<bool>("fromFile");
  QTest::addColumn<bool>("modified");
  // With 0 nothing is queued, so any question would count as a failure.
  QTest::addColumn<int>("answer");  // QMessageBox button, or 0 when no question may come
  QTest::addColumn<bool>("closes");
  QTest::addColumn<bool>("saved");

  QTest::newRow("modified, Yes") << true << true << int(QMessageBox::Yes) << true << true;
  QTest::newRow("modified, No") << true << true << int(QMessageBox::No) << true << false;
  QTest::newRow("modified, Cancel") << true << true << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("unmodified") << true << false << 0 << true << false;
  // A codeplug read from a radio is asked about too; Yes runs Save As.
  QTest::newRow("read, modified, Yes") << false << true << int(QMessageBox::Yes) << true << true;
  QTest::newRow("read, modified, No") << false << true << int(QMessageBox::No) << true << false;
  QTest::newRow("read, modified, Cancel") << false << true << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("read, unmodified") << false << false << 0 << true << false;
}

void TstDocument::closeQuestion() {
  QFETCH(bool, fromFile);
  QFETCH(bool, modified);
  QFETCH(int, answer);
  QFETCH(bool, closes);
  QFETCH(bool, saved);

  const ImageBytes sample = makeSampleV6k();
  // The read rows use a path that must not exist, so its existence afterwards shows whether Save
  // As wrote it.
  const QString path = fromFile ? m_env.writeCodeplug("radio.dpg", sample) : m_env.path("read.dpg");
  if (!fromFile) QFile::remove(path);
  if (fromFile) {
    QVERIFY(openFile(path));
  } else {
    CodeplugImage = sample;
    ReadDone = 1;
    m_frame->newDocumentFromRead();
  }
  OpenDocument* doc = onlyDocument();
  QVERIFY(doc);
  // Taken before closing, since the name comes from the title; the snapshot must be gone exactly
  // when the window closed.
  const QString snapshot = snapshotOf(doc->title());
  if (modified) editImage();

  ModalAnswerer answerer;
  if (answer) answerer.message("Save changes to " + doc->title() + "?", QMessageBox::StandardButton(answer));
  // For a read codeplug, Yes opens the Save As dialog, which is answered with the path.
  if (!fromFile && answer == QMessageBox::Yes) answerer.fileDialog(path);
  trigger("actionFileClose");
  QVERIFY2(answerer.done() && answerer.failures().isEmpty(), qPrintable(answerer.report()));
  // QTRY waits because the sub-window may close only after the event loop runs.
  QTRY_COMPARE(m_frame->documents().isEmpty(), closes);
  QCOMPARE(QFileInfo::exists(snapshot), !closes);
  // A saved file differs from the sample because it carries the edit and fresh checksums.
  if (fromFile) QCOMPARE(m_env.readFile(path) != codeplugFileBytes(sample), saved);
  else QCOMPARE(QFileInfo::exists(path), saved);
}

// Cancelling the question makes close() return false, and the document stays open.
void TstDocument::exitCancelledKeepsTheWindow() {
  QVERIFY(openFile(m_env.writeCodeplug("radio.dpg", makeSampleV6k())));
  editImage();
  ModalAnswerer answer;
  answer.message("Save changes to radio.dpg?", QMessageBox::Cancel);
  QVERIFY(!m_frame->close());
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(m_frame->documents().size(), 1);
}

void TstDocument::markModifiedRewritesTheSnapshot() {
  QVERIFY(openFile(m_env.writeCodeplug("radio.dpg", makeSampleV6k())));
  OpenDocument* doc = onlyDocument();
  QVERIFY(!doc->isModified());
  CodeplugImage[channelOffset(1) + kChPower] ^= 1;
  // The snapshot receives the raw image, without recomputed checksums, unlike a save.
  const ImageBytes edited = CodeplugImage;  // no checksum update on the snapshot
  MarkModified();
  QVERIFY(doc->isModified());
  QCOMPARE(ModifiedFlag.load(), 1);
  QCOMPARE(m_env.readFile(snapshotOf("radio.dpg")), codeplugFileBytes(edited));
}

// Builds a drop of one local file URL. The QMimeData on the stack is enough because the event is
// handled before this returns.
void TstDocument::drop(const QString& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Straight to the window's handler: the application only routes a drop
  // while a real drag is under way.
  static_cast<QObject*>(m_frame.get())->event(&event);
}

// Dropped files go through the same checks as Open. The .txt file is refused without a message, so
// the only queued answer belongs to the doubled file.
void TstDocument::droppedFilesGoThroughTheChecksOfOpen() {
  LanguageFlag = 1;
  ModalAnswerer answer;
  answer.message(QString::fromUtf8("文件错误 #2 \r\n\r\n不能打开此文件; 无效的文件格式. "));
  drop(m_env.writeCodeplug("notes.txt", makeSampleV6k()));  // refused without a word
  QByteArray twice = codeplugFileBytes(makeSampleV6k());
  drop(m_env.writeFile("twice.dpg", twice + twice));
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QVERIFY(m_frame->documents().isEmpty());
  // Restored so the following messages are in English.
  LanguageFlag = 0;

  // Frequencies outside the band are refused; a password is asked for.
  ImageBytes outOfBand = makeSampleV6M();
  QVERIFY(setChannelFrequency(outOfBand, 0, 430'000'000, true));
  const ImageBytes locked = withPassword(makeSampleV6M(), "pw");
  const QString lockedPath = m_env.writeCodeplug("locked.dpg", locked);
  ModalAnswerer checks;
  // Answers in drop order: File Error #2 for band.dpg, then Cancel for the first locked drop, then
  // "pw" for the second.
  checks.message(kFileError2).textInput("CPasswordDlg", QString(), true).textInput("CPasswordDlg", "pw");
  drop(m_env.writeCodeplug("band.dpg", outOfBand));
  drop(lockedPath);   // Cancel at the prompt
  QVERIFY(m_frame->documents().isEmpty());
  drop(lockedPath);
  QVERIFY2(checks.done() && checks.failures().isEmpty(), qPrintable(checks.report()));
  QVERIFY(onlyDocument());
  QCOMPARE(onlyDocument()->title(), QString("locked.dpg"));
  // The loaded image includes the stored password bytes.
  QVERIFY(CodeplugImage == locked);

  // A recent file passes the same gate.
  ModifiedFlag = 0;
  m_frame->mdiArea()->closeAllSubWindows();
  QTRY_VERIFY(m_frame->documents().isEmpty());
  ModalAnswerer recent;
  // locked.dpg is the newest entry. "PW" is wrong because the check is case sensitive, so File
  // Error #20 is shown, and Cancel then opens nothing.
  recent.textInput("CPasswordDlg", "PW").message(kFileError20).textInput("CPasswordDlg", QString(), true);
  m_frame->findChild<QAction*>("actionRecentFile1")->trigger();
  QVERIFY2(recent.done() && recent.failures().isEmpty(), qPrintable(recent.report()));
  QVERIFY(m_frame->documents().isEmpty());
  // Unlike a missing file in recentFileList, an entry whose file still exists stays in the list
  // after a failed open.
  QCOMPARE(m_frame->recentFiles()->entries().value(0), lockedPath);  // kept: the file is there
}

void TstDocument::openingAnotherCodeplugClosesTheOpenOneFirst_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("replaced");
  QTest::addColumn<bool>("savedFirst");
  QTest::newRow("menu, Yes") << "menu" << int(QMessageBox::Yes) << true << true;
  QTest::newRow("menu, No") << "menu" << int(QMessageBox::No) << true << false;
  QTest::newRow("menu, Cancel") << "menu" << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("recent, Cancel") << "recent" << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("recent, No") << "recent" << int(QMessageBox::No) << true << false;
  QTest::newRow("drop, Yes") << "drop" << int(QMessageBox::Yes) << true << true;
  QTest::newRow("drop, Cancel") << "drop" << int(QMessageBox::Cancel) << false << false;
}

// A.dpg (V6k) is open with a channel added when B.dpg (V6M) is opened: the
// user is asked about A first, only one window remains, and whatever the
// answer A.dpg never receives B's bytes.
void TstDocument::openingAnotherCodeplugClosesTheOpenOneFirst() {
  QFETCH(QString, how);
  QFETCH(int, answer);
  QFETCH(bool, replaced);
  QFETCH(bool, savedFirst);

  const ImageBytes a = makeSampleV6k(), b = makeSampleV6M();
  const QString pathA = m_env.writeCodeplug("A.dpg", a), pathB = m_env.writeCodeplug("B.dpg", b);
  // B is added before A opens, so A becomes entry 1 and B entry 2.
  m_frame->recentFiles()->add(pathB);
  QVERIFY(openFile(pathA));
  // Adding a channel changes the image and sets ModifiedFlag, so opening B has to ask about A.
  m_frame->activeChild()->tree()->addChannelRecord(NewChannel::Analog);
  const ImageBytes edited = CodeplugImage;
  QVERIFY(edited != a);
  QCOMPARE(ModifiedFlag.load(), 1);

  ModalAnswerer answerer;
  if (how == "menu") answerer.fileDialog(pathB);
  answerer.message("Save changes to A.dpg?", QMessageBox::StandardButton(answer));
  if (how == "menu") trigger("actionFileOpen");
  else if (how == "recent") m_frame->findChild<QAction*>("actionRecentFile2")->trigger();  // A is newest now
  else drop(pathB);
  QVERIFY2(answerer.done() && answerer.failures().isEmpty(), qPrintable(answerer.report()));

  OpenDocument* doc = onlyDocument();
  QVERIFY(doc);
  QCOMPARE(doc->title(), replaced ? QString("B.dpg") : QString("A.dpg"));
  QVERIFY(CodeplugImage == (replaced ? b : edited));
  QCOMPARE(ModifiedFlag.load(), replaced ? 0 : 1);
  QCOMPARE(QFileInfo::exists(snapshotOf("A.dpg")), !replaced);
  // A's file holds the edit with fresh sums only when Yes was answered; otherwise it keeps its
  // original bytes.
  QCOMPARE(m_env.readFile(pathA), codeplugFileBytes(savedFirst ? withChecksums(edited) : a));

  // Ctrl+S in the window that is left saves its own codeplug under its own name.
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  editImage();
  const ImageBytes shown = CodeplugImage;
  QTest::keySequence(m_frame.get(), QKeySequence("Ctrl+S"));
  QCOMPARE(m_env.readFile(replaced ? pathB : pathA), codeplugFileBytes(withChecksums(shown)));
  if (replaced) QCOMPARE(m_env.readFile(pathA), codeplugFileBytes(savedFirst ? withChecksums(edited) : a));
}

void TstDocument::undoAndRedoOfTheTreeCommands() {
  QVERIFY(openFile(m_env.writeCodeplug("radio.dpg", makeSampleV6k())));
  NavigationTree* tree = m_frame->activeChild()->tree();
  // Collects the text of each tree item in iteration order, so a reorder or a new node changes the
  // list even when the image does not.
  auto labels = [tree] {
    QStringList all;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) all << (*it)->text(0);
    return all;
  };
  struct State {
    ImageBytes image;
    QStringList labels;
  };
  // states[0] is the state right after opening; each command below appends its result.
  std::vector<State> states{{CodeplugImage, labels()}};
  auto remember = [&] { states.push_back({CodeplugImage, labels()}); };

  QTreeWidgetItem* channels = tree->node(NavigationTree::NodeKind::Channels);
  tree->setCurrentItem(channels->child(1));
  const QString freed = channels->child(1)->text(0);
  ModalAnswerer named;   // channel 2 was scan list 1's priority
  // Deleting channel 2 also removes it from scan list 1, and the message names that change.
  named.message("This also changed these references:\r\n[Scan Lists / List 1]: Members = CH2(P): removed");
  tree->deleteSelectedRecord();
  QVERIFY2(named.waitDone() && named.failures().isEmpty(), qPrintable(named.report()));
  remember();
  tree->addChannelRecord(NewChannel::Digital);   // takes the freed slot, shown last
  remember();
  // The new channel reuses the freed label and is shown last until the sort.
  QCOMPARE(channels->child(channels->childCount() - 1)->text(0), freed);
  tree->addListRecord(RecordTable::RxGroupLists);   // a node only: the image stays
  remember();
  QCOMPARE(states[3].image, states[2].image);
  tree->sortGroup(NavigationTree::NodeKind::Channels);
  remember();
  // Sorting moves the reused channel back to position 1.
  QCOMPARE(channels->child(1)->text(0), freed);

  // An undo back to an image equal to the opened one must clear the modified state, and
  // ModifiedFlag must agree with the document.
  auto expectState = [&](std::size_t i) {
    QVERIFY2(CodeplugImage == states[i].image, qPrintable(QString("image of state %1").arg(i)));
    QCOMPARE(labels(), states[i].labels);
    QCOMPARE(onlyDocument()->isModified(), i != 0 && states[i].image != states[0].image);
    QCOMPARE(ModifiedFlag.load(), onlyDocument()->isModified() ? 1 : 0);
  };
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));

  // Undo while a page field holds text it would commit on leaving: the text
  // is dropped, the sort is undone and no byte of the field's lands.
  tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Root));   // a page with fields
  // The first line edit on the root page, which the filter turns into a field that commits on
  // focus loss.
  auto* field = m_frame->activeChild()->currentPage()->findChild<QLineEdit*>();
  QVERIFY(field);
  field->setFocus();
  QTRY_VERIFY(field->hasFocus());
  CommitOnFocusOut commit;
  field->installEventFilter(&commit);
  trigger("actionEditUndo");
  field->removeEventFilter(&commit);
  // Matching the second-to-last state exactly proves the undo reverted the sort and that the
  // filter's byte flip did not land.
  expectState(states.size() - 2);
  trigger("actionEditRedo");
  expectState(states.size() - 1);

  tree->setFocus();
  // Counts down from states.size() - 2 to 0; with five states that is 3, 2, 1, 0, one Ctrl+Z each.
  for (std::size_t i = states.size() - 1; i-- > 0;) {   // Ctrl+Z, as the user presses it
    QTest::keySequence(m_frame.get(), QKeySequence("Ctrl+Z"));
    expectState(i);
  }
  // Action states change only when updateCommandStates runs, so it is called before each enabled
  // check.
  m_frame->updateCommandStates();
  QVERIFY(!m_frame->findChild<QAction*>("actionEditUndo")->isEnabled());
  for (std::size_t i = 1; i < states.size(); ++i) {
    trigger("actionEditRedo");
    expectState(i);
  }
  m_frame->updateCommandStates();
  QVERIFY(!m_frame->findChild<QAction*>("actionEditRedo")->isEnabled());

  // A new change after an undo drops what could be redone.
  trigger("actionEditUndo");
  // A new command after an undo clears the redo history.
  tree->addCallRecord(NewCall::Group);
  m_frame->updateCommandStates();
  QVERIFY(!m_frame->findChild<QAction*>("actionEditRedo")->isEnabled());
  // The snapshot follows the image.
  QCOMPARE(m_env.readFile(snapshotOf("radio.dpg")), codeplugFileBytes(CodeplugImage));
}

void TstDocument::recentFileList() {
  QStringList paths;
  for (int i = 1; i <= 5; ++i) {
    // Prepending keeps paths[0] as the newest of the five files opened.
    paths.prepend(m_env.writeCodeplug(QString("r%1.dpg").arg(i), makeSampleV6k()));
    QVERIFY(m_frame->openDocumentFile(paths.first()));
  }
  const QStringList newestFour = paths.mid(0, 4);
  QCOMPARE(m_frame->recentFiles()->entries(), newestFour);
  QCOMPARE(QSettings().value("Recent File List/File1").toString(), newestFour[0]);
  QCOMPARE(QSettings().value("Recent File List/File4").toString(), newestFour[3]);
  // Only four entries are kept, under the keys File1 to File4.
  QVERIFY(!QSettings().contains("Recent File List/File5"));
  QVERIFY(m_frame->findChild<QAction*>("actionRecentFile4"));

  // Cleared so that closing the windows asks nothing.
  ModifiedFlag = 0;
  m_frame->mdiArea()->closeAllSubWindows();
  QTRY_VERIFY(m_frame->documents().isEmpty());
  // The second-newest file is deleted, so opening it from the list fails with File Error #1 and
  // its entry is dropped.
  QFile::remove(newestFour[1]);
  ModalAnswerer answer;
  answer.message(kFileError1);
  m_frame->findChild<QAction*>("actionRecentFile2")->trigger();
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QCOMPARE(m_frame->recentFiles()->entries(), (QStringList{newestFour[0], newestFour[2], newestFour[3]}));

  m_frame->findChild<QAction*>("actionRecentFile1")->trigger();
  QVERIFY(onlyDocument());
  QCOMPARE(onlyDocument()->pathName(), newestFour[0]);
}

void TstDocument::commandStatesFollowTheDocument() {
  // Refreshes the action states before reading one.
  auto enabled = [this](const char* name) {
    m_frame->updateCommandStates();
    return m_frame->findChild<QAction*>(name)->isEnabled();
  };
  QVERIFY(enabled("actionFileOpen"));
  QVERIFY(enabled("actionDeviceRead"));
  QVERIFY(!enabled("actionDeviceWrite"));
  QVERIFY(!enabled("actionDeviceClone"));
  QVERIFY(!enabled("actionFileSave"));
  QVERIFY(!enabled("actionFileSaveAs"));
  QVERIFY(!enabled("actionFilePrintPreview"));
  QVERIFY(enabled("actionToolsSystemSetup"));

  QVERIFY(openFile(m_env.writeCodeplug("radio.dpg", makeSampleV6k())));
  QVERIFY(enabled("actionDeviceWrite"));
  QVERIFY(enabled("actionDeviceClone"));
  QVERIFY(enabled("actionFileSave"));
  QVERIFY(enabled("actionFilePrintPreview"));
  PrintingActive = 1;
  // A printing run disables Print Preview; the flag is restored afterwards.
  QVERIFY(!enabled("actionFilePrintPreview"));
  PrintingActive = 0;
}


void TstDocument::saveCommitsTheFieldBeingEditedFirst() {
  const QString path = m_env.writeCodeplug("radio.dpg", makeSampleV6k());
  QVERIFY(openFile(path));
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  CChildFrame* child = m_frame->activeChild();
  auto* field = child->findChild<QLineEdit*>();
  QVERIFY(field);
  field->setFocus();
  QTRY_VERIFY(field->hasFocus());
  CommitOnFocusOut commit;
  field->installEventFilter(&commit);
  // Computed before the save: the filter's flip of channel 0's power, plus fresh checksums.
  const ImageBytes expected = [] {
    ImageBytes image = CodeplugImage;
    image[channelOffset(0) + kChPower] ^= 0x01;
    return withChecksums(image);
  }();

  // The save must move the focus off the field first, so the filter commits exactly once before
  // the image is written; the focus ends on the tree.
  trigger("actionFileSave");
  field->removeEventFilter(&commit);
  QCOMPARE(commit.commits, 1);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child->tree()));
  QCOMPARE(m_env.readFile(path), codeplugFileBytes(expected));
  QCOMPARE(ModifiedFlag.load(), 0);
}

// The status bar's pane and the window's title name the open codeplug and
// mark unsaved changes; opening the open file again only shows its window.
void TstDocument::theOpenCodeplugIsNamedAndMarkedWhileChanged() {
  const QString path = m_env.writeCodeplug("radio.dpg", makeSampleV6k());
  QVERIFY(openFile(path));
  auto* pane = m_frame->findChild<QLabel*>("documentLabel");
  // The title ends in "[*]", which Qt replaces with the modified mark; the pane instead appends "
  // *" while the image is changed.
  QMdiSubWindow* sub = m_frame->mdiArea()->subWindowList().first();
  QCOMPARE(pane->text(), QString("radio.dpg"));
  QCOMPARE(sub->windowTitle(), QString("radio.dpg[*]"));
  QVERIFY(!sub->isWindowModified());

  editImage();
  QCOMPARE(pane->text(), QString("radio.dpg *"));
  QVERIFY(sub->isWindowModified());

  // Opening the file that is already open shows its window again: no message and no second
  // sub-window.
  ModalAnswerer again;   // no "in use" message: the window is simply shown
  again.fileDialog(path);
  trigger("actionFileOpen");
  QVERIFY2(again.done() && again.failures().isEmpty(), qPrintable(again.report()));
  QCOMPARE(m_frame->mdiArea()->subWindowList(), QList<QMdiSubWindow*>{sub});
  QCOMPARE(pane->text(), QString("radio.dpg *"));

  trigger("actionFileSave");
  QCOMPARE(pane->text(), QString("radio.dpg"));
  QVERIFY(!sub->isWindowModified());
  sub->close();
  // QTRY waits for the deferred close; the pane then shows no name.
  QTRY_COMPARE(pane->text(), QString());
}

// Ctrl+Z in a box with typing undoes the typing; in a box without, it is
// Edit > Undo of the window.
void TstDocument::undoKeysInABoxUndoItsTypingElseTheWindowsEdits() {
  QVERIFY(openFile(m_env.writeCodeplug("radio.dpg", makeSampleV6k())));
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  CChildFrame* child = m_frame->activeChild();
  NavigationTree* tree = child->tree();
  tree->setCurrentItem(tree->node(NavigationTree::NodeKind::General));
  auto* general = qobject_cast<GeneralSettingsPage*>(child->currentPage());
  QVERIFY(general);
  // The line edit of the AnalogTot box on the General page.
  QLineEdit* tot = general->numericBox(NumericField::AnalogTot)->lineEdit();
  tot->setFocus();
  QTRY_VERIFY(tot->hasFocus());
  const ImageBytes before = CodeplugImage;
  tot->selectAll();
  QTest::keyClicks(tot, "90");
  QTest::keyClick(tot, Qt::Key_Return);
  // Entering 90 and pressing Return commits; the byte at kAnalogTot then reads 9.
  QCOMPARE(CodeplugImage[kAnalogTot], 9);

  // Typing "0" and pressing Ctrl+Z undoes only the typing: the text is back to "90" and the image
  // is unchanged.
  QTest::keyClicks(tot, "0");   // typing: the box's own undo takes it
  QTest::keyClick(tot, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(tot->text(), QString("90"));
  QCOMPARE(CodeplugImage[kAnalogTot], 9);

  m_frame->updateCommandStates();   // as the refresh after the edit does
  // With nothing typed, Ctrl+Z runs the window's Undo and restores the earlier byte. QTRY waits in
  // case the command runs later.
  QTest::keyClick(tot, Qt::Key_Z, Qt::ControlModifier);   // nothing typed: the window's undo
  QTRY_COMPARE(CodeplugImage[kAnalogTot], before[kAnalogTot]);
  m_frame->updateCommandStates();
  // Ctrl+Y goes to whichever widget has the focus after the undo and redoes the edit.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  QTRY_COMPARE(CodeplugImage[kAnalogTot], 9);
}

// A save refreshes the image's checksums; a commit that changes nothing
// afterwards must not become an undo step that only takes them back.
void TstDocument::anEditThatChangesNothingAfterASaveIsNoUndoStep() {
  const ImageBytes original = makeSampleV6k();
  QVERIFY(openFile(m_env.writeCodeplug("radio.dpg", original)));
  editImage();
  // The save rewrites the checksums inside CodeplugImage.
  trigger("actionFileSave");
  // A commit that leaves the bytes as they are must not become an undo step that only reverts
  // those checksums. The Undo below must instead reach the power edit.
  MarkModified();   // a field committed again with the value it had
  trigger("actionEditUndo");
  QCOMPARE(CodeplugImage[channelOffset(0) + kChPower], original[channelOffset(0) + kChPower]);
}

KELTRA_TEST_MAIN(TstDocument)

#include "tst_document.moc"
