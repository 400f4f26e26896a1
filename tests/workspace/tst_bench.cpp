// The bench commands against keltra-radio-sim over pseudo-terminals:
// Compare with Radio lists what `keltra-cli diff --radio` prints and opens a
// line's page on its field; Show changes before writing reads the radio
// first and only Write writes; Device > Backups lists the kept reads, opens
// one as a new untitled codeplug and writes it back; Compare with File says
// "No differences." plainly and copies the lines.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>
#include <ctime>
#include <memory>

#include "BackupsDialog.h"
#include "CChildFrame.h"
#include "CDevicesDlg.h"
#include "LanguageDialog.h"
#include "CMainFrame.h"
#include "OpenDocument.h"
#include "CSerialCommDlg.h"
#include "CodeplugFile.h"
#include "CompareWindow.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "MainFrameFixture.h"
#include "MemoryMap.h"
#include "ModalAnswerer.h"
#include "PageView.h"
#include "ReadBackup.h"
#include "SampleCodeplugs.h"
#include "SimRadio.h"
#include "SystemSetup.h"
#include "TestEnvironment.h"

namespace {
constexpr int kTransferMs = 60000;

// The sample V6k with Analog TOT 90 s and Channel 1 receiving on 404 MHz.
ImageBytes editedSample() {
  ImageBytes image = makeSampleV6k();
  image[kAnalogTot] = 9;
  setChannelFrequency(image, 0, 404'000'000, true);
  return image;
}

QStringList listed(const CompareWindow* window) {
  QStringList lines;
  for (int i = 0; i < window->list()->count(); ++i) lines << window->list()->item(i)->text();
  return lines;
}

void expectTransferDialog(ModalAnswerer& answers) { answers.widget("CProgressBar", [](QWidget*) {}); }

QString cliPath() {
  // keltra-cli is built beside the simulator: <build>/src/cli and <build>/src/tools/radio-sim.
  return QFileInfo(QStringLiteral(KELTRA_RADIO_SIM)).dir().absoluteFilePath("../../cli/keltra-cli");
}

std::time_t localTime(int hour, int minute, int second) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 12;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  when.tm_isdst = -1;
  return std::mktime(&when);
}

QStringList backupFiles(const QString& dataHome) {
  QStringList files;
  for (QDirIterator it(dataHome + "/keltra-cps/backups", {"*.dpg"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();)
    files << it.next();
  return files;
}
}  // namespace

class TstBench : public QObject {
  Q_OBJECT
 public:
  explicit TstBench(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();

  void compareWithRadioListsTheRowsOfDiffRadio();
  void compareWithFileSaysNoDifferencesAndCopies_data();
  void compareWithFileSaysNoDifferencesAndCopies();
  void showChangesBeforeWritingShowsThenWrites_data();
  void showChangesBeforeWritingShowsThenWrites();
  void backupBeforeWritingKeepsTheRadiosCodeplug();
  void aDamagedRadioIsKeptPreviewedAndOverwritten();
  void backupsListedByRadioNewestFirst();
  void systemConfigurationKeepsTheStartLanguage();
  void backupOpensUntitledAndWritesBack();
  void screenshots();

 private:
  QAction* action(const char* name) const { return m_frame->findChild<QAction*>(name); }
  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
};

void TstBench::init() {
  m_frame = showMainFrame("88");
  AutoPortSelect = 1;
  SelectedPort.clear();
  CSerialCommDlg::resetConfirmedForTests();
  QDir(m_env.dataHome() + "/keltra-cps").removeRecursively();
}

void TstBench::cleanup() {
  closeMainFrame(m_frame);
  qunsetenv("KELTRA_CPS_PORTS");
}

// The radio holds the sample; the open codeplug has two rows changed. The
// window lists the rows `keltra-cli diff archive.dpg --radio` prints, the
// read leaves its backup, and Enter on a row shows its page with the
// row's field focused.
void TstBench::compareWithRadioListsTheRowsOfDiffRadio() {
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6k())});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  const QString archive = m_env.writeCodeplug("archive.dpg", editedSample());
  QVERIFY(m_frame->openDocumentFile(archive));

  ModalAnswerer answers;
  expectTransferDialog(answers);
  triggerAction(*m_frame, "actionDeviceCompareWithRadio");
  QVERIFY(!action("actionDeviceRead")->isEnabled() || !m_frame->compareWindow());
  QTRY_VERIFY_WITH_TIMEOUT(m_frame->compareWindow(), kTransferMs);
  QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
  CompareWindow* window = m_frame->compareWindow();
  const QStringList expected{"[Analog Settings]", "Analog TOT (sec): 90 -> 60", "[Channels / Channel 1]",
                             "RX / Frequency (MHz): 404.000000 -> 403.525000"};
  QCOMPARE(listed(window), expected);
  QCOMPARE(window->heading()->text(), QString("Differences from archive.dpg to the radio (old -> new):"));
  QCOMPARE(window->summary()->text(), QString("4 lines. Enter or a double-click opens a line's page."));
  QCOMPARE(backupFiles(m_env.dataHome()).size(), 1);
  QVERIFY(CodeplugImage == editedSample());

  // The command line reads the same radio and prints the same lines.
  QProcess cli;
  cli.start(cliPath(), {"diff", archive, "--radio", "--port", sim.device()});
  QVERIFY2(cli.waitForFinished(kTransferMs), qPrintable(cliPath()));
  QCOMPARE(cli.exitCode(), 1);
  QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), expected.join('\n') + '\n');

  // Return and the keypad's Enter open the line's page on its field, and
  // the window steps off the field.
  struct Jump {
    int row;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* field;   // the accessible name of the field focused
  };
  for (const Jump& jump : {Jump{3, Qt::Key_Return, Qt::NoModifier, "RX / Frequency (MHz)"},
                           Jump{3, Qt::Key_Enter, Qt::KeypadModifier, "RX / Frequency (MHz)"},
                           Jump{1, Qt::Key_Enter, Qt::KeypadModifier, "Analog Time Out Timer / TOT (sec)"}}) {
    m_frame->activeChild()->focusTree();
    window->list()->setCurrentRow(jump.row);
    QTest::keyClick(window->list(), jump.key, jump.modifiers);
    QVERIFY(window->isVisible());   // Enter opens the page, never presses a button
    QWidget* focused = m_frame->focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->accessibleName(), QString(jump.field));
    const QRect field(focused->mapToGlobal(QPoint(0, 0)), focused->size());
    QVERIFY2(!window->frameGeometry().intersects(field), qPrintable(jump.field));
  }
  QCOMPARE(m_frame->activeChild()->currentPage()->titleText(), QString("General Settings"));
}

void TstBench::compareWithFileSaysNoDifferencesAndCopies_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<bool>("same");
  QTest::addColumn<QString>("summary");
  QTest::addColumn<QString>("copied");
  QTest::newRow("same, en") << 0 << true << "No differences." << "";
  QTest::newRow("same, zh") << 1 << true << QString::fromUtf8("没有差别。") << "";
  QTest::newRow("differs, zh") << 1 << false << QString::fromUtf8("共 4 行。按回车键或双击打开该行所在的页面。")
                               << QString::fromUtf8("[模拟设置]\n模拟 TOT (sec): 60 -> 90\n[信道 / 信道 1]\n"
                                                    "接收 / 频率 (MHz): 403.525000 -> 404.000000\n");
}

void TstBench::compareWithFileSaysNoDifferencesAndCopies() {
  QFETCH(int, language);
  QFETCH(bool, same);
  QFETCH(QString, summary);
  QFETCH(QString, copied);
  LanguageFlag = language;
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("mine.dpg", makeSampleV6k())));
  const QString other = m_env.writeCodeplug("other.dpg", same ? makeSampleV6k() : editedSample());

  ModalAnswerer answers;
  answers.fileDialog(other);
  triggerAction(*m_frame, "actionFileCompareWithFile");
  QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
  CompareWindow* window = m_frame->compareWindow();
  QVERIFY(window);
  QCOMPARE(window->summary()->text(), summary);
  QCOMPARE(window->list()->isVisibleTo(window), !same);
  QCOMPARE(window->copyButton()->isEnabled(), !same);
  QApplication::clipboard()->clear();
  if (!same) window->copyButton()->click();
  QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TstBench::showChangesBeforeWritingShowsThenWrites_data() {
  QTest::addColumn<bool>("write");
  QTest::newRow("Cancel") << false;
  QTest::newRow("Write") << true;
}

// With "Show changes before writing" on, Write reads the radio first (its
// backup kept) and shows what the write changes, radio -> codeplug. Cancel
// leaves every byte of the radio and of the open codeplug as it was; Write
// sends the codeplug to the radio read, without asking for the cable again.
void TstBench::showChangesBeforeWritingShowsThenWrites() {
  QFETCH(bool, write);
  QVERIFY(!showChangesBeforeWriting());   // off until chosen
  ModalAnswerer setup;
  setup.widget("CSerialCommDlg", [](QWidget* w) {
    auto* dialog = qobject_cast<CSerialCommDlg*>(w);
    QVERIFY(!dialog->showChangesBox()->isChecked());
    dialog->showChangesBox()->setChecked(true);
    dialog->accept();
  });
  const ImageBytes radio = makeSampleV6k();
  const QString saved = m_env.path("radio-after.dpg");
  QFile::remove(saved);
  SimRadio sim({m_env.writeCodeplug("radio.dpg", radio), "--save", saved});
  QVERIFY(sim.started());
  // Two cables: the one chosen for the read is the one written.
  SimRadio other({m_env.writeCodeplug("other.dpg", makeSampleV6M())});
  QVERIFY(other.started());
  SimRadio::useOnly({&other, &sim});
  triggerAction(*m_frame, "actionToolsSystemSetup");
  QVERIFY2(setup.done() && setup.failures().isEmpty(), qPrintable(setup.report()));
  QVERIFY(showChangesBeforeWriting());
  AutoPortSelect = 1;   // OK fixed the first port; the cable is to be asked for

  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", editedSample())));
  const ImageBytes before = CodeplugImage;
  QStringList previewed;
  QString heading;
  ModalAnswerer answers;
  answers.widget("CDevicesDlg", [](QWidget* w) {
    auto* devices = qobject_cast<CDevicesDlg*>(w);
    devices->list()->setCurrentItem(devices->list()->topLevelItem(1));
    devices->accept();
  });
  expectTransferDialog(answers);
  answers.widget("CompareWindow", [&](QWidget* w) {
    auto* window = qobject_cast<CompareWindow*>(w);
    previewed = listed(window);
    heading = window->heading()->text();
    if (write) window->writeButton()->click();
    else QTest::keyClick(window, Qt::Key_Escape);
  });
  if (write) expectTransferDialog(answers);
  triggerAction(*m_frame, "actionDeviceWrite");
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  QCOMPARE(previewed, QStringList({"[Analog Settings]", "Analog TOT (sec): 60 -> 90", "[Channels / Channel 1]",
                                   "RX / Frequency (MHz): 403.525000 -> 404.000000"}));
  QCOMPARE(heading, QString("The write changes the radio's codeplug so (radio -> archive.dpg):"));
  QCOMPARE(backupFiles(m_env.dataHome()).size(), 1);
  QCOMPARE(m_frame->statusBar()->currentMessage(), write ? QString("Write complete") : QString());
  if (!write) {
    QVERIFY(CodeplugImage == before);
    QVERIFY(!m_frame->activeDocument()->isModified());
  }

  QVERIFY(sim.stop());
  ImageBytes inRadio{};
  QCOMPARE(readCodeplugFile(saved.toStdString(), inRadio), FileStatus::Ok);
  if (write) {
    QCOMPARE(shownRow(inRadio, "Analog Settings", "Analog TOT (sec)"), std::string("90"));
    QCOMPARE(shownRow(inRadio, "Channels / Channel 1", "RX / Frequency (MHz)"), std::string("404.000000"));
  } else {
    QVERIFY(inRadio == radio);
  }
}

// "Back up the radio before writing": Clone reads the target radio first and
// keeps what it held, password and all, before the clone replaces it.
void TstBench::backupBeforeWritingKeepsTheRadiosCodeplug() {
  setBackUpBeforeWriting(true);
  ImageBytes target = makeSampleV6k();
  target[kPassword] = 'p';   // a radio whose codeplug has a password is backed up all the same
  SimRadio sim({m_env.writeCodeplug("radio.dpg", target), "--serial", "7K00099999"});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", editedSample())));

  ModalAnswerer answers;
  expectTransferDialog(answers);
  expectTransferDialog(answers);
  triggerAction(*m_frame, "actionDeviceClone");
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_COMPARE_WITH_TIMEOUT(m_frame->statusBar()->currentMessage(), QString("Clone complete"), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
  const QStringList files = backupFiles(m_env.dataHome());
  QCOMPARE(files.size(), 1);
  QVERIFY2(files[0].contains("/backups/7K00099999/"), qPrintable(files[0]));
  ImageBytes kept{};
  QCOMPARE(readCodeplugFile(files[0].toStdString(), kept), FileStatus::Ok);
  QCOMPARE(kept[kPassword], std::uint8_t('p'));
  QCOMPARE(shownRow(kept, "Analog Settings", "Analog TOT (sec)"), std::string("60"));
}

void TstBench::backupsListedByRadioNewestFirst() {
  const std::string root = (m_env.dataHome() + "/keltra-cps/backups").toStdString();
  ImageBytes renumbered = makeSampleV6k();
  QCOMPARE(commitRadioId(renumbered, "7654321").value_or(""), std::string("7654321"));
  QVERIFY(writeReadBackupAt(root, makeSampleV6k(), localTime(18, 5, 33)).ok());
  QVERIFY(writeReadBackupAt(root, makeSampleV6M(), localTime(18, 6, 0)).ok());
  QVERIFY(writeReadBackupAt(root, renumbered, localTime(18, 7, 0)).ok());
  QVERIFY(writeReadBackupAt(root, renumbered, localTime(18, 7, 0)).ok());   // the same second again

  for (int language : {0, 1}) {
    LanguageFlag = language;
    BackupsDialog dialog(root, false, nullptr);
    QStringList shown;
    for (int g = 0; g < dialog.tree()->topLevelItemCount(); ++g) {
      const QTreeWidgetItem* group = dialog.tree()->topLevelItem(g);
      shown << group->text(0);
      for (int i = 0; i < group->childCount(); ++i)
        shown << "  " + group->child(i)->text(0) + " | " + group->child(i)->text(1) + " | " + group->child(i)->text(2);
    }
    const QString serial = language == 0 ? "Serial Number " : QString::fromUtf8("序列号 ");
    QCOMPARE(shown, QStringList({serial + "7K00012345", "  2026-12-12 18:07:00 (2) | V6K-U2-470 | 7654321",
                                 "  2026-12-12 18:07:00 | V6K-U2-470 | 7654321",
                                 "  2026-12-12 18:05:33 | V6K-U2-470 | 1234567", serial + "7M00054321",
                                 "  2026-12-12 18:06:00 | V6M-U1-425 | 7654321"}));
    QVERIFY(!dialog.button(BackupsDialog::Action::Compare)->isEnabled());   // nothing open to compare with
    QVERIFY(dialog.button(BackupsDialog::Action::Open)->isEnabled());
  }
}

// The start language: asked at every start until chosen; OK stores the
// choice, Cancel keeps the stored one.
void TstBench::systemConfigurationKeepsTheStartLanguage() {
  struct Step {
    int pick;        // Ask at start, English, Chinese
    bool ok;
    int stored;      // -1: none
  };
  for (const Step& step : {Step{2, true, 1}, Step{1, false, 1}, Step{0, true, -1}}) {
    CSerialCommDlg dialog;
    QCOMPARE(dialog.languageList()->count(), 3);
    QCOMPARE(dialog.languageList()->itemText(0), QString("Ask at start"));
    QCOMPARE(dialog.languageList()->currentIndex(), startLanguage() ? *startLanguage() + 1 : 0);
    QVERIFY(!dialog.backUpBox()->isChecked());
    dialog.languageList()->setCurrentIndex(step.pick);
    if (step.ok) dialog.accept();
    else dialog.reject();
    QCOMPARE(startLanguage().value_or(-1), step.stored);
  }
}

// A backup opens as a new untitled codeplug (the file stays as it was) and
// Write to Radio puts it back onto the radio it came from.
void TstBench::backupOpensUntitledAndWritesBack() {
  const std::string root = (m_env.dataHome() + "/keltra-cps/backups").toStdString();
  const ImageBytes kept = editedSample();
  const BackupResult backup = writeReadBackupAt(root, kept, localTime(9, 0, 0));
  QVERIFY(backup.ok());
  const QByteArray backupBytes = TestEnvironment::readFile(QString::fromStdString(backup.path));
  const QString saved = m_env.path("radio-after.dpg");
  QFile::remove(saved);
  SimRadio sim({m_env.writeCodeplug("radio.dpg", makeSampleV6k()), "--save", saved});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});

  auto chooseInBackups = [&](BackupsDialog::Action act) {
    return [act, path = QString::fromStdString(backup.path)](QWidget* w) {
      auto* dialog = qobject_cast<BackupsDialog*>(w);
      QVERIFY(dialog->selectPath(path));
      dialog->button(act)->click();
    };
  };
  ModalAnswerer open;
  open.widget("BackupsDialog", chooseInBackups(BackupsDialog::Action::Open));
  triggerAction(*m_frame, "actionDeviceBackups");
  QVERIFY2(open.done() && open.failures().isEmpty(), qPrintable(open.report()));
  OpenDocument* doc = m_frame->activeDocument();
  QVERIFY(doc);
  QCOMPARE(doc->title(), QString("Untitled1"));
  QVERIFY(doc->pathName().isEmpty());   // Save asks for a name
  QCOMPARE(shownRow(CodeplugImage, "Analog Settings", "Analog TOT (sec)"), std::string("90"));

  // With it open, the same backup compares equal to it.
  ModalAnswerer compare;
  compare.widget("BackupsDialog", chooseInBackups(BackupsDialog::Action::Compare));
  triggerAction(*m_frame, "actionDeviceBackups");
  QVERIFY2(compare.done() && compare.failures().isEmpty(), qPrintable(compare.report()));
  QVERIFY(m_frame->compareWindow());
  QCOMPARE(m_frame->compareWindow()->summary()->text(), QString("No differences."));

  ModalAnswerer write;
  write.widget("BackupsDialog", chooseInBackups(BackupsDialog::Action::Write));
  expectTransferDialog(write);
  triggerAction(*m_frame, "actionDeviceBackups");
  QVERIFY2(write.waitDone(kTransferMs), qPrintable(write.report()));
  QTRY_COMPARE_WITH_TIMEOUT(m_frame->statusBar()->currentMessage(), QString("Write complete"), kTransferMs);
  QVERIFY2(write.failures().isEmpty(), qPrintable(write.report()));
  QCOMPARE(m_frame->activeDocument()->title(), QString("Untitled2"));
  QVERIFY(sim.stop());
  ImageBytes inRadio{};
  QCOMPARE(readCodeplugFile(saved.toStdString(), inRadio), FileStatus::Ok);
  QCOMPARE(shownRow(inRadio, "Analog Settings", "Analog TOT (sec)"), std::string("90"));
  QCOMPARE(shownRow(inRadio, "Channels / Channel 1", "RX / Frequency (MHz)"), std::string("404.000000"));
  QCOMPARE(TestEnvironment::readFile(QString::fromStdString(backup.path)), backupBytes);
}

// With KELTRA_SCREENSHOT_DIR set: the compare window (differences, none,
// before a write), the backups, System Configuration and the language
// dialog as PNG in both languages (-200 with QT_SCALE_FACTOR=2).
void TstBench::screenshots() {
  const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR");
  if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
  const QString scale = qgetenv("QT_SCALE_FACTOR") == "2" ? "-200" : "";
  const std::string root = (m_env.dataHome() + "/keltra-cps/backups").toStdString();
  QVERIFY(writeReadBackupAt(root, makeSampleV6k(), localTime(18, 5, 33)).ok());
  QVERIFY(writeReadBackupAt(root, makeSampleV6M(), localTime(18, 6, 0)).ok());
  QVERIFY(writeReadBackupAt(root, editedSample(), localTime(18, 7, 0)).ok());
  qputenv("KELTRA_CPS_PORTS", m_env.writeFile("ttyUSB0", {}).toUtf8());
  const auto save = [&](QWidget& window, const QString& name, int language) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QString file = QString("%1/%2-%3%4.png").arg(QString(dir), name, language ? "zh" : "en", scale);
    QVERIFY2(window.grab().save(file), qPrintable(file));
    window.close();
  };
  for (int language : {0, 1}) {
    LanguageFlag = language;
    const ImageBytes sample = makeSampleV6k();
    CompareWindow differences(CompareWindow::differencesHeading("keltra-v6k-demo.dpg", CompareWindow::radioName()),
                              compareCodeplugs(sample, {}, makeSampleV6M(), {}, language), CompareWindow::Mode::View);
    save(differences, "compare", language);
    CompareWindow none(CompareWindow::differencesHeading("Untitled1", "keltra-v6k-demo.dpg"),
                       compareCodeplugs(sample, {}, sample, {}, language), CompareWindow::Mode::View);
    save(none, "compare-none", language);
    CompareWindow beforeWrite(CompareWindow::beforeWriteHeading("keltra-v6k-demo.dpg"),
                              compareCodeplugs(sample, {}, editedSample(), {}, language),
                              CompareWindow::Mode::BeforeWrite);
    save(beforeWrite, "compare-before-write", language);
    BackupsDialog backups(root, true);
    // The folder as a user's own home shows it, not the test's scratch folder.
    auto* folder = backups.findChild<QLabel*>("backupFolder");
    folder->setText(folder->text().replace(m_env.dataHome(), "/home/alice/.local/share"));
    save(backups, "backups", language);
    CSerialCommDlg setup;
    save(setup, "system-configuration", language);
    LanguageDialog flash(language == 1);
    save(flash, "language-dialog", language);
  }
  LanguageFlag = 0;
}

// A radio whose channel 1 holds FF FF FF as its receive frequency: a write
// with "Show changes before writing" keeps what it holds as a backup marked
// damaged, names the frequency, previews the write with it, and overwrites
// the radio.
void TstBench::aDamagedRadioIsKeptPreviewedAndOverwritten() {
  setShowChangesBeforeWriting(true);
  ImageBytes damaged = makeSampleV6k();
  std::fill_n(damaged.begin() + kChannelTable + kChRxFrequency, 3, 0xFF);
  const QString saved = m_env.path("radio-after.dpg");
  SimRadio sim({m_env.writeCodeplug("radio.dpg", damaged), "--save", saved});
  QVERIFY(sim.started());
  SimRadio::useOnly({&sim});
  QVERIFY(m_frame->openDocumentFile(m_env.writeCodeplug("archive.dpg", editedSample())));

  QString message;
  QString heading;
  ModalAnswerer answers;
  expectTransferDialog(answers);
  answers.anyMessage(QMessageBox::Ok, &message);
  answers.widget("CompareWindow", [&](QWidget* w) {
    auto* window = qobject_cast<CompareWindow*>(w);
    heading = window->heading()->text();
    window->writeButton()->click();
  });
  expectTransferDialog(answers);
  triggerAction(*m_frame, "actionDeviceWrite");
  QVERIFY2(answers.waitDone(kTransferMs), qPrintable(answers.report()));
  QTRY_VERIFY_WITH_TIMEOUT(action("actionDeviceWrite")->isEnabled(), kTransferMs);
  QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));

  const QStringList backups = backupFiles(m_env.dataHome());
  QCOMPARE(backups.size(), 1);
  QVERIFY2(backups[0].endsWith("_damaged.dpg"), qPrintable(backups[0]));
  QCOMPARE(message, "File Error #2 \r\n\r\nCannot open the file; invalid file format. \r\n\r\n"
                    "The radio's codeplug is damaged; these frequencies are none of its band:\r\n"
                    "Channel 1: RX 1048.575938 MHz is outside 403-470 MHz\r\n\r\n"
                    "What the radio holds was kept as a backup marked damaged: " + backups[0]);
  QCOMPARE(heading, QString("The radio's codeplug is damaged; these frequencies are none of its band:\n"
                            "Channel 1: RX 1048.575938 MHz is outside 403-470 MHz\n\n"
                            "The write changes the radio's codeplug so (radio -> archive.dpg):"));
  ImageBytes kept{};
  QCOMPARE(readCodeplugFile(backups[0].toStdString(), kept), FileStatus::Ok);
  QCOMPARE(channelFrequencyFaults(kept).size(), 1u);   // what the radio held, damage and all

  QVERIFY(sim.stop());
  ImageBytes inRadio{};
  QCOMPARE(readCodeplugFile(saved.toStdString(), inRadio), FileStatus::Ok);
  QVERIFY(std::equal(inRadio.begin() + 0x0300, inRadio.begin() + 0x1400, CodeplugImage.begin() + 0x0300));
  QVERIFY(ValidateChannelFrequencies(inRadio));
}

KELTRA_TEST_MAIN(TstBench)

#include "tst_bench.moc"
