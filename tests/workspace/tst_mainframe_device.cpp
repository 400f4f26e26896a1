// Device > Read, Write and Clone through the real transfer dialog, against
// keltra-radio-sim over pseudo-terminals: the deferred start, the new
// Untitled windows, the checks after a read and the date stamp of a write.
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>
#include <QDirIterator>
#include <algorithm>
#include <memory>

#include "CChildFrame.h"
#include "DeviceInfoPage.h"
#include "CMainFrame.h"
#include "OpenDocument.h"
#include "CSerialCommDlg.h"
#include "Checksums.h"
#include "CodeplugFile.h"
#include "ModalAnswerer.h"
#include "PageView.h"
#include "ReadBackup.h"
#include "SampleCodeplugs.h"
#include "SimRadio.h"
#include "SystemSetup.h"
#include "TestEnvironment.h"

namespace {
constexpr int kTransferMs = 60000;
const QString kFileError2 = "File Error #2 \r\n\r\nCannot open the file; invalid file format. ";
const QString kCloneSameSerial =
    "Write Error #7 \r\n\r\nUnable to clone. Model Number must be the same and Serial Number must be different than archive.";

bool sameRange(const ImageBytes& a, const ImageBytes& b, std::size_t from, std::size_t to) {
  return std::equal(a.begin() + from, a.begin() + to + 1, b.begin() + from);
}

// The image carries the date stamp of a write made on `day`.
bool stampedOn(const QDate& day) {
  return CodeplugImage[kLastProgrammed] == ((day.year() + 48) & 0xFF) &&
         CodeplugImage[kLastProgrammed + 1] == day.month() && CodeplugImage[kLastProgrammed + 2] == day.day();
}

// What the radio of a write that fails midway holds, and its backup: the
// demo with one byte changed.
ImageBytes heldBeforeTheWrite() {
  ImageBytes held = makeSampleV6k();
  held[0x0A00] ^= 0x55;
  UpdateChecksums(held);
  return held;
}

// The transfer dialog runs on its own; `whileOpen` looks at the main window
// while it is up.
void expectTransferDialog(ModalAnswerer& answers, std::function<void()> whileOpen = {}) {
  answers.widget("CProgressBar", [whileOpen](QWidget*) {
    if (whileOpen) whileOpen();
  });
}
}  // namespace

class TstMainFrameDevice : public QObject {
  Q_OBJECT
 public:
  explicit TstMainFrameDevice(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();

  void readOpensUntitledWindowsStartedOncePerCommand();
  void readKeepsABackupAndSaysOnceWhenItCannot();
  void readRefusedByTheChecksKeepsTheShownCodeplug_data();
  void readRefusedByTheChecksKeepsTheShownCodeplug();
  void writeStampsTheDateAndCloneChecksTheSerial();
  void refusedWriteLeavesTheImageAsItWas();
  void systemSetupWithoutCable();
  void verifyChosenInSetupThenWriteIsVerified();
  void verifyMismatchAfterCloneNamesTheByteAndItsRow_data();
  void verifyMismatchAfterCloneNamesTheByteAndItsRow();
  void aWriteThatFailsMidwayIsWrittenAgainOrPutBack_data();
  void aWriteThatFailsMidwayIsWrittenAgainOrPutBack();
  void screenshots();

 private:
  QAction* action(const char* name) const { return m_frame->findChild<QAction*>(name); }
  std::unique_ptr<SimRadio> radioThatFailsMidway(const ImageBytes& held, QString& backupName, const QString& saveAs = {});
  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
};

void TstMainFrameDevice::init() {
  resetProcessState("77");
  AutoPortSelect = 1;
  SelectedPort.clear();
  CSerialCommDlg::resetConfirmedForTests();
  setVerifyAfterWrite(false);
  m_frame = std::make_unique<CMainFrame>();
  m_frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void TstMainFrameDevice::cleanup() {
  ModifiedFlag = 0;
  m_frame->mdiArea()->closeAllSubWindows();
  m_frame.reset();
  qunsetenv("KELTRA_CPS_PORTS");
}

void TstMainFrameDevice::readOpensUntitledWindowsStartedOncePerCommand() {
  const ImageBytes radio = makeSampleV6k();
  SimRadio sim({m_env.writeCodeplug("radio.dpg", radio), "--firmware", "FW777"});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});

  bool readEnabledDuringTransfer = true;
  ModalAnswerer answers;
  expectTransferDialog(answers, [&] { readEnabledDuringTransfer = action("actionDeviceRead")->isEnabled(); });
  action("actionDeviceRead")->trigger();
  QVERIFY(m_frame->documents().isEmpty());  // nothing runs inside the command itself
  QTRY_COMPARE_WITH_TIMEOUT(m_frame->documents().size(), 1, kTransferMs);
  QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
  QVERIFY(!readEnabledDuringTransfer);

  OpenDocument* first = m_frame->activeDocument();
  QCOMPARE(first->title(), QString("Untitled1"));
  QCOMPARE(m_frame->statusBar()->currentMessage(), QString("Read complete"));
  QCOMPARE(m_frame->findChild<QLabel*>("documentLabel")->text(), QString("Untitled1"));
  QVERIFY(first->pathName().isEmpty());
  QCOMPARE(ReadDone.load(), 0);
  QCOMPARE(TransferKind.load(), 0);
  QVERIFY(sameRange(CodeplugImage, radio, 0x0100, 0x013F));
  QVERIFY(std::equal(CodeplugImage.begin() + 0x140, CodeplugImage.begin() + 0x145, "FW777"));
  QVERIFY(sameRange(CodeplugImage, radio, 0x0145, 0x131F));
  QVERIFY(m_frame->activeChild()->currentPage()->inherits("DeviceInfoPage"));
  QTRY_VERIFY(action("actionDeviceRead")->isEnabled());
  QVERIFY(action("actionDeviceWrite")->isEnabled());

  // Two commands before the next refresh still start one transfer. The
  // edited codeplug read first is asked about before the second read
  // replaces it (one codeplug at a time); Cancel keeps it.
  CodeplugImage[channelOffset(0) + kChPower] ^= 1;
  MarkModified();
  const ImageBytes edited = CodeplugImage;
  ModalAnswerer again;
  expectTransferDialog(again);
  again.message("Save changes to Untitled1?", QMessageBox::Cancel);
  action("actionDeviceRead")->trigger();
  action("actionDeviceRead")->trigger();
  QVERIFY2(again.waitDone(kTransferMs), qPrintable(again.report()));
  QTest::qWait(300);  // room for a wrong second start to show itself
  QVERIFY2(again.failures().isEmpty(), qPrintable(again.report()));
  QCOMPARE(again.answeredCount(), 2);
  QCOMPARE(m_frame->documents().size(), 1);
  QCOMPARE(m_frame->activeDocument()->title(), QString("Untitled1"));
  QVERIFY(CodeplugImage == edited);
  QCOMPARE(ModifiedFlag.load(), 1);

  // No: the edits go, the new read shows in the one window.
  ModalAnswerer third;
  expectTransferDialog(third);
  third.message("Save changes to Untitled1?", QMessageBox::No);
  QTRY_VERIFY(action("actionDeviceRead")->isEnabled());
  const QPointer<QMdiSubWindow> replaced = m_frame->mdiArea()->activeSubWindow();
  QVERIFY(replaced);
  action("actionDeviceRead")->trigger();
  QVERIFY2(third.waitDone(kTransferMs), qPrintable(third.report()));
  QTRY_COMPARE(m_frame->activeDocument() ? m_frame->activeDocument()->title() : QString(), QString("Untitled2"));
  QVERIFY2(third.failures().isEmpty(), qPrintable(third.report()));
  // The window replaced goes after the new one showed its name, which stays.
  QTRY_VERIFY(replaced.isNull());
  QCOMPARE(m_frame->findChild<QLabel*>("documentLabel")->text(), QString("Untitled2"));
  QCOMPARE(m_frame->documents().size(), 1);
  QVERIFY(sameRange(CodeplugImage, radio, 0x0145, 0x131F));
  QCOMPARE(ModifiedFlag.load(), 0);
}

// The backup of a read is the file Save writes for it; a backup folder that
// cannot be made leaves the read as it was and one line in the status bar.
void TstMainFrameDevice::readKeepsABackupAndSaysOnceWhenItCannot() {
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6M()), "--radio-id", "7654321"});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  const QString backups = m_env.dataHome() + "/keltra-cps/backups/7M00054321";

  ModalAnswerer answers;
  expectTransferDialog(answers);
  action("actionDeviceRead")->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(m_frame->documents().size(), 1, kTransferMs);
  QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
  ImageBytes saved = CodeplugImage;
  UpdateChecksums(saved);
  QStringList files;
  for (QDirIterator it(backups, {"*.dpg"}, QDir::Files); it.hasNext();) files << it.next();
  QCOMPARE(files.size(), 1);
  QCOMPARE(TestEnvironment::readFile(files[0]), codeplugFileBytes(saved));
  QCOMPARE(m_frame->statusBar()->currentMessage(), QString("Read complete"));

  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  const QString blocked = m_env.writeFile("blocked", "x");
  qputenv("XDG_DATA_HOME", blocked.toLocal8Bit());
  ModalAnswerer again;
  expectTransferDialog(again);
  QTRY_VERIFY(action("actionDeviceRead")->isEnabled());
  const QString firstTitle = m_frame->activeDocument()->title();
  action("actionDeviceRead")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(m_frame->activeDocument() && m_frame->activeDocument()->title() != firstTitle, kTransferMs);
  QVERIFY2(again.done() && again.failures().isEmpty(), qPrintable(again.report()));
  qputenv("XDG_DATA_HOME", dataHome);
  QCOMPARE(m_frame->statusBar()->currentMessage(),
           "Backup of the codeplug read not written: " + blocked + ": not a folder");
}

void TstMainFrameDevice::readRefusedByTheChecksKeepsTheShownCodeplug_data() {
  QTest::addColumn<bool>("outOfBand");
  QTest::newRow("frequency outside the band") << true;
  QTest::newRow("password cancelled") << false;
}

void TstMainFrameDevice::readRefusedByTheChecksKeepsTheShownCodeplug() {
  QFETCH(bool, outOfBand);
  ImageBytes radio = makeSampleV6M();  // 403-425 MHz
  if (outOfBand) QVERIFY(setChannelFrequency(radio, 0, 430'000'000, false));
  else radio[kPassword] = 'p';
  SimRadio sim({m_env.writeCodeplug("radio.dpg", radio)});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});

  const ImageBytes shown = makeSampleV6k();
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("shown.dpg", shown)));

  ModalAnswerer answers;
  expectTransferDialog(answers);
  QString message;
  if (outOfBand)
    answers.anyMessage(QMessageBox::Ok, &message);
  else answers.textInput("CPasswordDlg", QString(), true);
  action("actionDeviceRead")->trigger();
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY(action("actionDeviceRead")->isEnabled());
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  if (outOfBand) {   // named, and kept as a backup marked damaged
    QStringList kept;
    for (QDirIterator it(m_env.dataHome() + "/keltra-cps/backups/7M00054321", {"*_damaged.dpg"}, QDir::Files);
         it.hasNext();)
      kept << it.next();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(message, kFileError2 + "\r\n\r\nThe radio's codeplug is damaged; these frequencies are none of its band:"
                                    "\r\nChannel 1: TX 430.000000 MHz is outside 403-425 MHz\r\n\r\n"
                                    "What the radio holds was kept as a backup marked damaged: " + kept[0]);
  }
  QCOMPARE(m_frame->documents().size(), 1);
  QCOMPARE(m_frame->activeDocument()->title(), QString("shown.dpg"));
  QVERIFY(CodeplugImage == shown);
}

// Ctrl+W reaches Write; the radio refuses the codeplug of another model:
// the image keeps every byte, the date stamp included, and nothing is said
// in the status bar.
void TstMainFrameDevice::refusedWriteLeavesTheImageAsItWas() {
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6k()), "--model", "V6K-OTHER"});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", makeSampleV6k())));
  std::fill_n(CodeplugImage.begin() + kLastProgrammed, kLastProgrammedSize, 0);
  const ImageBytes before = CodeplugImage;

  ModalAnswerer answers;
  answers.message("Write Error #6 \r\n\r\nUnable to write. Source and destination model number do not match.");
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  QTRY_VERIFY(action("actionDeviceWrite")->isEnabled());
  QTest::keySequence(m_frame.get(), QKeySequence("Ctrl+W"));
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  QVERIFY(CodeplugImage == before);
  QCOMPARE(m_frame->statusBar()->currentMessage(), QString());
}

void TstMainFrameDevice::writeStampsTheDateAndCloneChecksTheSerial() {
  const QString saved = m_env.path("after-write.dpg");
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6k()), "--save", saved});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", makeSampleV6k())));
  std::fill_n(CodeplugImage.begin() + kLastProgrammed, kLastProgrammedSize, 0);

  ModalAnswerer answers;
  expectTransferDialog(answers, [&] {
    QVERIFY(!action("actionDeviceWrite")->isEnabled());
  });
  QTRY_VERIFY(action("actionDeviceWrite")->isEnabled());
  const QDate dayBefore = QDate::currentDate();
  action("actionDeviceWrite")->trigger();
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  // The stamp is the local date of the write (either side of a midnight the test may span).
  QVERIFY(stampedOn(dayBefore) || stampedOn(QDate::currentDate()));
  QCOMPARE(m_frame->statusBar()->currentMessage(), QString("Write complete"));
  // Clone stamps the image again (the minute may have moved on), so the radio is
  // compared with the stamp the write sent.
  const ImageBytes written = CodeplugImage;

  // Cloning onto the radio the archive came from is refused by the checks
  // before the transfer dialog shows.
  ModalAnswerer clone;
  clone.message(kCloneSameSerial);
  QTRY_VERIFY(action("actionDeviceClone")->isEnabled());
  action("actionDeviceClone")->trigger();
  QVERIFY2(clone.waitDone(kTransferMs), qPrintable(clone.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceClone")->isEnabled(), kTransferMs);
  QVERIFY2(clone.failures().isEmpty(), qPrintable(clone.report()));

  QVERIFY(sim.stop());
  ImageBytes inRadio{};
  QCOMPARE(readCodeplugFile(saved.toStdString(), inRadio), FileStatus::Ok);
  QVERIFY(sameRange(inRadio, written, kLastProgrammed, kLastProgrammed + kLastProgrammedSize - 1));
}

void TstMainFrameDevice::systemSetupWithoutCable() {
  qputenv("KELTRA_CPS_PORTS", "");
  ModalAnswerer answers;
  answers.message("No device detected. Please check the connection and try again.");
  action("actionToolsSystemSetup")->trigger();
  QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
}

// Tools > System Setup turns "Verify after write" on; Write then reads the
// codeplug back and says so in the status bar.
void TstMainFrameDevice::verifyChosenInSetupThenWriteIsVerified() {
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6k())});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", makeSampleV6k())));

  ModalAnswerer setup;
  setup.widget("CSerialCommDlg", [](QWidget* w) {
    auto* dialog = qobject_cast<CSerialCommDlg*>(w);
    QVERIFY(!dialog->verifyBox()->isChecked());
    dialog->verifyBox()->setChecked(true);
    dialog->accept();
  });
  action("actionToolsSystemSetup")->trigger();
  QVERIFY2(setup.done() && setup.failures().isEmpty(), qPrintable(setup.report()));

  ModalAnswerer answers;
  expectTransferDialog(answers);
  QTRY_VERIFY(action("actionDeviceWrite")->isEnabled());
  action("actionDeviceWrite")->trigger();
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  QCOMPARE(m_frame->statusBar()->currentMessage(), QString("Write verified (0x0200–0x131F)"));
}

void TstMainFrameDevice::verifyMismatchAfterCloneNamesTheByteAndItsRow_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("status");
  QTest::newRow("en") << 0
                      << "Verify Error \r\n\r\nThe radio accepted the write, but reading it back gives other bytes "
                         "at 0x0267.\r\n\r\nRows that differ (written -> read back):\r\n[Analog Settings]\r\n"
                         "Analog TOT (sec): 60 -> 90"
                      << "Write not verified";
  QTest::newRow("zh") << 1
                      << QString::fromUtf8("校验错误 \r\n\r\n对讲机已接受写入, 但读回的数据不同, 位置: 0x0267."
                                           "\r\n\r\n不同的行 (写入 -> 读回):\r\n[模拟设置]\r\n模拟 TOT (sec): 60 -> 90")
                      << QString::fromUtf8("写入未通过校验");
}

// A radio that keeps one byte whatever is written there: it takes the
// clone, the read-back names the byte and its row, and the open codeplug
// still takes the date stamp of the transfer the radio accepted.
void TstMainFrameDevice::verifyMismatchAfterCloneNamesTheByteAndItsRow() {
  QFETCH(int, language);
  QFETCH(QString, message);
  QFETCH(QString, status);
  setVerifyAfterWrite(true);
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6k()), "--serial", "7K00099999", "--radio-id", "7654321",
                "--stick", "0x267:9"});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", makeSampleV6k())));
  std::fill_n(CodeplugImage.begin() + kLastProgrammed, kLastProgrammedSize, 0);
  LanguageFlag = language;

  ModalAnswerer answers;
  expectTransferDialog(answers);
  answers.message(message);
  QTRY_VERIFY(action("actionDeviceClone")->isEnabled());
  const QDate dayBefore = QDate::currentDate();
  action("actionDeviceClone")->trigger();
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceClone")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  QCOMPARE(m_frame->statusBar()->currentMessage(), status);
  QVERIFY(stampedOn(dayBefore) || stampedOn(QDate::currentDate()));
}

void TstMainFrameDevice::aWriteThatFailsMidwayIsWrittenAgainOrPutBack_data() {
  QTest::addColumn<bool>("writeBack");
  QTest::newRow("write again") << false;
  QTest::newRow("write back the backup") << true;
}

// A simulated radio holding `held`, with a backup of it, whose replies to
// its 30th to 32nd block of a write are lost; the codeplug window holds the
// demo as archive.dpg. Null when the radio did not start.
std::unique_ptr<SimRadio> TstMainFrameDevice::radioThatFailsMidway(const ImageBytes& held, QString& backupName,
                                                                   const QString& saveAs) {
  const BackupResult backup = writeReadBackup(held);
  if (!backup.ok()) return nullptr;
  backupName = QString::fromStdString(backup.path).section('/', -1).section('.', 0, 0);
  QStringList arguments{m_env.writeCodeplug("radio.dpg", held), "--lose", "01:30:3"};
  if (!saveAs.isEmpty()) arguments << "--save" << saveAs;
  auto sim = std::make_unique<SimRadio>(arguments);
  if (!sim->started() || !m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", makeSampleV6k())))
    return nullptr;
  SimRadio::useOnly({sim.get()});
  return sim;
}

// The radio's replies to its 30th to 32nd block are lost: the write fails
// with 29 blocks taken, says so, and offers to write again or to write back
// the radio's backup; either leaves the radio holding a whole codeplug.
void TstMainFrameDevice::aWriteThatFailsMidwayIsWrittenAgainOrPutBack() {
  QFETCH(bool, writeBack);
  const ImageBytes held = heldBeforeTheWrite();
  QString backupName;
  const QString saved = m_env.path("radio-after.dpg");
  const std::unique_ptr<SimRadio> sim = radioThatFailsMidway(held, backupName, saved);
  QVERIFY(sim);

  ModalAnswerer answers;
  expectTransferDialog(answers);
  answers.message("Write Error #1 \r\n\r\nUnable to write; connection timed out. Please try again. \r\n\r\n"
                  "The radio now holds part of the new codeplug (0x0200-0x059F of 0x0200-0x13FF written): "
                  "write it again.\r\n\r\nOr write back what the radio held when it was last read (" +
                      backupName + ").",
                  writeBack ? QMessageBox::Reset : QMessageBox::Retry);
  expectTransferDialog(answers);
  if (writeBack)
    answers.message("The radio holds what it held when it was last read (" + backupName + ") again.");
  QTRY_VERIFY(action("actionDeviceWrite")->isEnabled());
  action("actionDeviceWrite")->trigger();
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  QCOMPARE(m_frame->statusBar()->currentMessage(), writeBack ? QString() : QString("Write complete"));

  QVERIFY(sim->stop());
  ImageBytes inRadio{};
  QCOMPARE(readCodeplugFile(saved.toStdString(), inRadio), FileStatus::Ok);
  const ImageBytes& expected = writeBack ? held : CodeplugImage;
  QVERIFY(sameRange(inRadio, expected, 0x0300, 0x13FF));
}

// Not a check: the message of a write that failed midway, with its Write
// Again and Write Back the Backup buttons, as PNG in both languages
// (KELTRA_SCREENSHOT_DIR).
void TstMainFrameDevice::screenshots() {
  const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR");
  if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
  for (int language : {0, 1}) {
    LanguageFlag = language;
    QString backupName;
    const std::unique_ptr<SimRadio> sim = radioThatFailsMidway(heldBeforeTheWrite(), backupName);
    QVERIFY(sim);
    ModalAnswerer answers;
    expectTransferDialog(answers);
    answers.widget("QMessageBox", [&](QWidget* box) {
      const QString file = QString("%1/write-failed-midway-%2.png").arg(QString(dir), language ? "zh" : "en");
      QVERIFY2(box->grab().save(file), qPrintable(file));
      qobject_cast<QMessageBox*>(box)->button(QMessageBox::Close)->click();
    });
    QTRY_VERIFY(action("actionDeviceWrite")->isEnabled());
    action("actionDeviceWrite")->trigger();
    QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
    QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
    QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
    m_frame->mdiArea()->closeAllSubWindows();
  }
  LanguageFlag = 0;
}

KELTRA_TEST_MAIN(TstMainFrameDevice)

#include "tst_mainframe_device.moc"
