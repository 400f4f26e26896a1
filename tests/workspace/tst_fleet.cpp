// Device > Program Several Radios and Tools > Check Connection against
// several keltra-radio-sim radios over pseudo-terminals: each radio gets the
// Radio ID of the ID file (read back with keltra-cli read), a radio with a
// stuck byte fails its verify while the others pass, the log holds one line
// per radio, a bad ID file is refused before any write, failed radios are
// retried alone, and a transfer's error box opens Check Connection.
//
// With KELTRA_SCREENSHOT_DIR set, `screenshots` saves both windows and an
// error box in both languages (QT_SCALE_FACTOR=2 for 200 %; the names then
// end in -200).
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "CCheckConnectionDlg.h"
#include "CMainFrame.h"
#include "CProgramRadiosDlg.h"
#include "CSerialCommDlg.h"
#include "CodeplugFile.h"
#include "MemoryMap.h"
#include "ModalAnswerer.h"
#include "PortDiscovery.h"
#include "SampleCodeplugs.h"
#include "SimRadio.h"
#include "SystemSetup.h"
#include "TestEnvironment.h"

namespace {
constexpr int kRunMs = 90000;
using IdBytes = std::array<std::uint8_t, 4>;

// The Radio ID bytes of the radio on `device`, read with keltra-cli read.
IdBytes readBackRadioId(const TestEnvironment& env, const QString& device) {
  const QString out = env.path("readback.dpg");
  QFile::remove(out);
  QProcess cli;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", env.dataHome());
  cli.setProcessEnvironment(environment);
  cli.start(KELTRA_CLI, {"read", "--port", device, "-o", out});
  if (!cli.waitForFinished(kRunMs) || cli.exitCode() != 0) return {0xEE, 0xEE, 0xEE, 0xEE};
  ImageBytes memory{};
  if (readCodeplugFile(out.toStdString(), memory) != FileStatus::Ok) return {0xEE, 0xEE, 0xEE, 0xEE};
  IdBytes id{};
  std::copy_n(memory.begin() + kRadioId, kRadioIdSize, id.begin());
  return id;
}

QString cell(const CProgramRadiosDlg& dialog, int row, int column) {
  const QTableWidgetItem* item = dialog.radioList()->item(row, column);
  return item ? item->text() : QStringLiteral("(none)");
}

template <class T>
T* child(QWidget& parent, const char* name) {
  T* widget = parent.findChild<T*>(name);
  if (!widget) qWarning("no child %s", name);
  return widget;
}

// Closes the Check Connection dialog once its checks are done.
void closeWhenChecked(QPointer<CCheckConnectionDlg> dialog) {
  if (!dialog) return;
  if (dialog->checking()) {
    QTimer::singleShot(50, [dialog] { closeWhenChecked(dialog); });
    return;
  }
  dialog->reject();
}
}  // namespace

class TstFleet : public QObject {
  Q_OBJECT
 public:
  explicit TstFleet(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();
  void radioIdsFromAFileWithVerifyAndLog();
  void badIdFilesAreRefusedBeforeAnyWrite();
  void failedRadiosAreRetriedAlone();
  void ownRadioIsWrittenAndAnUntickedRadioLeftOut();
  void sharedSerialsAndIdFileFaultsShowBeforeStart();
  void closingTheWindowStopsEveryRadioAndSaysWhatItHolds();
  void checkConnectionListsTheFindings_data();
  void checkConnectionListsTheFindings();
  void transferErrorBoxOpensCheckConnection();
  void screenshots();

 private:
  // A V6k radio (serial 7K0000000N, Radio ID N times 1111111) and `extra`.
  std::unique_ptr<SimRadio> radio(int n, const QStringList& extra = {}) {
    return std::make_unique<SimRadio>(
        QStringList{m_codeplug, "--serial", QString("7K0000000%1").arg(n), "--radio-id", QString::number(1111111 * n)} +
        extra);
  }
  // The dialog on its own (a file as the codeplug), once the radios answered.
  std::unique_ptr<CProgramRadiosDlg> openDialog() {
    auto dialog = std::make_unique<CProgramRadiosDlg>(m_frame.get(), std::nullopt, QString());
    dialog->show();
    child<QLineEdit>(*dialog, "codeplugFile")->setText(m_codeplug);
    child<QRadioButton>(*dialog, "useCodeplugFile")->setChecked(true);
    return dialog;
  }
  void useIdFile(CProgramRadiosDlg& dialog, const QByteArray& text) {
    const QString path = m_env.writeFile("ids.csv", text);
    child<QRadioButton>(dialog, "planFromFile")->setChecked(true);
    auto* edit = child<QLineEdit>(dialog, "radioIdFile");
    edit->setText(path);
    emit edit->editingFinished();   // as when the user leaves the box
  }
  static QStringList column(const CProgramRadiosDlg& dialog, int column) {
    QStringList cells;
    for (int row = 0; row < dialog.radioList()->rowCount(); ++row) cells << cell(dialog, row, column);
    return cells;
  }

  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
  QString m_codeplug;
};

void TstFleet::init() {
  resetProcessState("78");
  AutoPortSelect = 1;
  SelectedPort.clear();
  CSerialCommDlg::resetConfirmedForTests();
  setVerifyAfterWrite(false);
  m_codeplug = m_env.writeCodeplug("fleet.dpg", makeSampleV6k());
  m_frame = std::make_unique<CMainFrame>();
  m_frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void TstFleet::cleanup() {
  m_frame->mdiArea()->closeAllSubWindows();
  m_frame.reset();
  LanguageFlag = 0;
  qunsetenv("KELTRA_CPS_PORTS");
}

void TstFleet::radioIdsFromAFileWithVerifyAndLog() {
  auto first = radio(1), second = radio(2), third = radio(3, {"--stick", "0x267:9"});
  QVERIFY(first->started() && second->started() && third->started());
  SimRadio::useOnly({first.get(), second.get(), third.get()});
  setVerifyAfterWrite(true);   // the dialog starts with the setting

  auto dialog = openDialog();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  QCOMPARE(dialog->radioList()->rowCount(), 3);
  const QStringList expectedRow{third->device(), "V6K-U2-470", "7K00000003", "3333333"};
  for (int column = 0; column < 4; ++column) QCOMPARE(cell(*dialog, 2, column), expectedRow[column]);
  QVERIFY(child<QCheckBox>(*dialog, "verifyAfterWrite")->isChecked());

  useIdFile(*dialog, "Serial Number,Radio ID\n7K00000002,502\n7K00000001,501\n7K00000003,503\n");
  child<QCheckBox>(*dialog, "writeLog")->setChecked(true);
  const QString log = m_env.path("log.csv");
  child<QLineEdit>(*dialog, "logFile")->setText(log);
  QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
  QVERIFY(dialog->busy());
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);

  QCOMPARE(cell(*dialog, 0, CProgramRadiosDlg::ColumnResult), QString("Write verified (0x0200–0x131F)"));
  QCOMPARE(cell(*dialog, 1, CProgramRadiosDlg::ColumnResult), QString("Write verified (0x0200–0x131F)"));
  QCOMPARE(cell(*dialog, 2, CProgramRadiosDlg::ColumnResult),
           QString("Verify Error The radio accepted the write, but reading it back gives other bytes at 0x0267. "
                   "Rows that differ (written -> read back): [Analog Settings] Analog TOT (sec): 60 -> 90"));
  for (int row = 0; row < 3; ++row)
    QCOMPARE(cell(*dialog, row, CProgramRadiosDlg::ColumnNewRadioId), QString("50%1").arg(row + 1));
  QCOMPARE(child<QLabel>(*dialog, "status")->text(), QString("2 of 3 radio(s) programmed; 1 failed."));
  QVERIFY(child<QPushButton>(*dialog, "retryButton")->isEnabled());

  const QList<QByteArray> lines = TestEnvironment::readFile(log).split('\n');
  QCOMPARE(lines.size(), 5);   // the header, three radios and the end of the last line
  QCOMPARE(lines[0], QByteArray("Time,Port,Serial Number,Model,Radio ID Before,Radio ID After,Result,Verified"));
  QVERIFY2(lines[1].endsWith("," + first->device().toUtf8() + ",7K00000001,V6K-U2-470,1111111,501,ok,yes"), lines[1]);
  QVERIFY2(lines[2].endsWith("," + second->device().toUtf8() + ",7K00000002,V6K-U2-470,2222222,502,ok,yes"), lines[2]);
  QVERIFY2(lines[3].contains("," + third->device().toUtf8() + ",7K00000003,V6K-U2-470,3333333,503,ok,\"no: Verify Error"),
           lines[3]);
  QCOMPARE(lines[4], QByteArray());
  dialog.reset();

  QCOMPARE(readBackRadioId(m_env, first->device()), (IdBytes{0x00, 0x00, 0x50, 0x10}));
  QCOMPARE(readBackRadioId(m_env, second->device()), (IdBytes{0x00, 0x00, 0x50, 0x20}));
  QCOMPARE(readBackRadioId(m_env, third->device()), (IdBytes{0x00, 0x00, 0x50, 0x30}));
}

// Closing the window during a run stops each radio after the block in hand;
// the window stays, each row and log line say what the radio now holds.
void TstFleet::closingTheWindowStopsEveryRadioAndSaysWhatItHolds() {
  auto first = radio(1), second = radio(2);
  QVERIFY(first->started() && second->started());
  SimRadio::useOnly({first.get(), second.get()});
  auto dialog = openDialog();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  child<QCheckBox>(*dialog, "writeLog")->setChecked(true);
  const QString log = m_env.path("stopped-log.csv");
  child<QLineEdit>(*dialog, "logFile")->setText(log);
  QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
  QVERIFY(dialog->busy());
  QTest::qWait(2500);   // the radios answered, the clones under way
  QVERIFY(!dialog->close());
  QCOMPARE(child<QLabel>(*dialog, "status")->text(), QString("Stopping after the block in hand..."));
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  QVERIFY(dialog->isVisible());
  const QRegularExpression stopped("^Stopped at your request\\. (Nothing was written|The radio now holds part)");
  for (int row = 0; row < 2; ++row)
    QVERIFY2(stopped.match(cell(*dialog, row, CProgramRadiosDlg::ColumnResult)).hasMatch(),
             qPrintable(cell(*dialog, row, CProgramRadiosDlg::ColumnResult)));
  const QList<QByteArray> lines = TestEnvironment::readFile(log).split('\n');
  QCOMPARE(lines.size(), 4);   // the header, two radios and the end of the last line
  for (int row = 1; row <= 2; ++row) QVERIFY2(lines[row].contains(",Stopped at your request. "), lines[row]);
  QVERIFY(child<QPushButton>(*dialog, "retryButton")->isEnabled());
}

// A faulty ID file is refused with its line before any radio is asked; a
// radio missing from the file is named once the radios have answered; in
// both cases every radio keeps its own Radio ID.
void TstFleet::badIdFilesAreRefusedBeforeAnyWrite() {
  auto first = radio(1), second = radio(2);
  QVERIFY(first->started() && second->started());
  SimRadio::useOnly({first.get(), second.get()});
  auto dialog = openDialog();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);

  const struct {
    QByteArray file;
    QString message;   // after the file's path
  } cases[] = {
      {"Serial Number,Radio ID\n7K00000001,501\n7K00000002,501\n",
       " is refused; no radio was written.\r\n\r\nline 3: Radio ID 501 is also on line 2"},
      {"Serial Number,Radio ID\n7K00000001,501\n7K00000001,502\n",
       " is refused; no radio was written.\r\n\r\nline 3: serial number 7K00000001 is also on line 2"},
      {"Serial Number,Radio ID\n7K00000001,501,9\n",
       " is refused; no radio was written.\r\n\r\nline 2: expected 2 cells (Serial Number,Radio ID), found 3"},
      {"Serial Number,Radio ID\n7K00000001,12345678\n",
       " is refused; no radio was written.\r\n\r\nline 2: Radio ID 12345678 is out of range (1 to 9999999)"},
  };
  for (const auto& c : cases) {
    useIdFile(*dialog, c.file);
    ModalAnswerer answers;
    answers.message("The Radio ID file " + m_env.path("ids.csv") + c.message);
    QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
    QVERIFY2(answers.waitDone() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QVERIFY(!dialog->busy());
  }

  // An ID file over the limit of every input is not read; a log that is
  // another file is not added to.
  useIdFile(*dialog, "Serial Number,Radio ID\n");
  std::filesystem::resize_file(m_env.path("ids.csv").toStdString(), (std::uintmax_t{32} << 20) + 1);
  {
    ModalAnswerer tooLarge;
    tooLarge.message("Cannot read the Radio ID file " + m_env.path("ids.csv") +
                     ":\r\nit is larger than 32 MiB, the limit of any input");
    QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
    QVERIFY2(tooLarge.waitDone() && tooLarge.failures().isEmpty(), qPrintable(tooLarge.report()));
  }
  useIdFile(*dialog, "Serial Number,Radio ID\n7K00000001,501\n7K00000002,502\n");
  const QString foreign = m_env.writeFile("contacts.csv", "Name,Phone\nAnna,555\n");
  child<QCheckBox>(*dialog, "writeLog")->setChecked(true);
  child<QLineEdit>(*dialog, "logFile")->setText(foreign);
  {
    ModalAnswerer notALog;
    notALog.message("The programming log was not written:\r\ncannot write " + foreign +
                    ": its first line is not the header of a programming log (Time,Port,Serial Number,...)");
    QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
    QVERIFY2(notALog.waitDone() && notALog.failures().isEmpty(), qPrintable(notALog.report()));
  }
  QCOMPARE(TestEnvironment::readFile(foreign), QByteArray("Name,Phone\nAnna,555\n"));
  child<QCheckBox>(*dialog, "writeLog")->setChecked(false);

  useIdFile(*dialog, "Serial Number,Radio ID\n7K00000001,501\n");
  ModalAnswerer answers;
  answers.message("The Radio IDs do not fit the radios; no radio was written.\r\n\r\n"
                  "no Radio ID for serial number 7K00000002 (on " + second->device() + ")");
  QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
  QVERIFY2(answers.waitDone(kRunMs) && answers.failures().isEmpty(), qPrintable(answers.report()));
  QTRY_VERIFY(!dialog->busy());
  QCOMPARE(cell(*dialog, 0, CProgramRadiosDlg::ColumnResult), QString());
  dialog.reset();

  QCOMPARE(readBackRadioId(m_env, first->device()), (IdBytes{0x11, 0x11, 0x11, 0x10}));
  QCOMPARE(readBackRadioId(m_env, second->device()), (IdBytes{0x22, 0x22, 0x22, 0x20}));
}

// A radio of another model fails without touching the other, and its row
// says so while the other is still being programmed; the overall bar counts
// the radios finished. Retry Failed runs it alone (IDs counting up keep each
// radio's place): the radio that succeeded is not even there any more, so a
// retry that asked it anything would fail it. The log gets one more line.
void TstFleet::failedRadiosAreRetriedAlone() {
  const QString goodSaved = m_env.path("good-saved.dpg");
  auto good = radio(1, {"--save", goodSaved});
  SimRadio other({m_env.writeCodeplug("v6m.dpg", makeSampleV6M())});
  QVERIFY(good->started() && other.started());
  SimRadio::useOnly({good.get(), &other});
  auto dialog = openDialog();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  child<QRadioButton>(*dialog, "planCountUp")->setChecked(true);
  child<QLineEdit>(*dialog, "radioIdStart")->setText("700");
  QCOMPARE(cell(*dialog, 1, CProgramRadiosDlg::ColumnNewRadioId), QString("701"));
  const QString log = m_env.path("retry-log.csv");
  child<QCheckBox>(*dialog, "writeLog")->setChecked(true);
  child<QLineEdit>(*dialog, "logFile")->setText(log);

  const QString modelError = "Write Error #7 Unable to clone. Source and destination model number do not match.";
  QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(cell(*dialog, 1, CProgramRadiosDlg::ColumnResult), modelError, kRunMs);
  QVERIFY(dialog->busy());
  QCOMPARE(dialog->overallBar()->text(), QString("1 of 2 radio(s) finished"));
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  QCOMPARE(cell(*dialog, 0, CProgramRadiosDlg::ColumnResult), QString("Programmed"));
  QCOMPARE(cell(*dialog, 1, CProgramRadiosDlg::ColumnResult), modelError);
  QCOMPARE(dialog->overallBar()->value(), 100);
  QCOMPARE(dialog->overallBar()->text(), QString("2 of 2 radio(s) finished"));

  QVERIFY(good->stop());
  QTest::mouseClick(child<QPushButton>(*dialog, "retryButton"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  QCOMPARE(cell(*dialog, 0, CProgramRadiosDlg::ColumnResult), QString("Programmed"));
  QCOMPARE(cell(*dialog, 1, CProgramRadiosDlg::ColumnResult), modelError);
  QCOMPARE(child<QLabel>(*dialog, "status")->text(), QString("0 of 1 radio(s) programmed; 1 failed."));
  QCOMPARE(dialog->overallBar()->value(), 100);
  QCOMPARE(dialog->overallBar()->text(), QString("1 of 1 radio(s) finished"));
  const QList<QByteArray> lines = TestEnvironment::readFile(log).split('\n');
  QCOMPARE(lines.size(), 5);   // header, two radios, the retried one
  QVERIFY2(lines[1].endsWith(",7K00000001,V6K-U2-470,1111111,700,ok,"), lines[1]);
  QVERIFY2(lines[3].contains("," + other.device().toUtf8() + ","), lines[3]);
  QVERIFY2(lines[3].endsWith("," + modelError.toUtf8() + ","), lines[3]);
  dialog.reset();
  ImageBytes saved{};
  QCOMPARE(readCodeplugFile(goodSaved.toStdString(), saved), FileStatus::Ok);
  QCOMPARE((IdBytes{saved[kRadioId], saved[kRadioId + 1], saved[kRadioId + 2], saved[kRadioId + 3]}),
           (IdBytes{0x00, 0x00, 0x70, 0x00}));
}

// The radio the codeplug came from is written in the run (the plan says so
// before Start) and takes the plan's Radio ID; a radio unticked is left out
// of the plan (the IDs count over the others) and is not written.
void TstFleet::ownRadioIsWrittenAndAnUntickedRadioLeftOut() {
  auto first = radio(1), own = radio(2, {"--serial", "7K00012345"}), third = radio(3);
  QVERIFY(first->started() && own->started() && third->started());
  SimRadio::useOnly({first.get(), third.get(), own.get()});
  auto dialog = openDialog();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  child<QRadioButton>(*dialog, "planCountUp")->setChecked(true);
  child<QLineEdit>(*dialog, "radioIdStart")->setText("700");
  QTableWidgetItem* tick = dialog->radioList()->item(1, CProgramRadiosDlg::ColumnPort);
  QCOMPARE(tick->checkState(), Qt::Checked);
  tick->setCheckState(Qt::Unchecked);
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnSerial), QStringList({"7K00000001", "7K00000003", "7K00012345"}));
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnNewRadioId), QStringList({"700", "", "701"}));
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnTransfer),
           QStringList({"Clone", "Left out", "Write (the codeplug's own radio)"}));

  QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnResult), QStringList({"Programmed", "", "Programmed"}));
  QCOMPARE(child<QLabel>(*dialog, "status")->text(), QString("2 of 2 radio(s) programmed; 0 failed."));
  QCOMPARE(dialog->overallBar()->text(), QString("2 of 2 radio(s) finished"));
  QVERIFY(!child<QPushButton>(*dialog, "retryButton")->isEnabled());
  dialog.reset();
  QCOMPARE(readBackRadioId(m_env, first->device()), (IdBytes{0x00, 0x00, 0x70, 0x00}));
  QCOMPARE(readBackRadioId(m_env, third->device()), (IdBytes{0x33, 0x33, 0x33, 0x30}));
  QCOMPARE(readBackRadioId(m_env, own->device()), (IdBytes{0x00, 0x00, 0x70, 0x10}));
}

// What keeps a run from starting shows in the list as soon as it is known:
// two radios with one serial number in their Result column (Start refuses
// them and writes nothing; unticking one clears it), a faulty Radio ID file
// with its line and reason, and a radio the file lacks, in the New Radio ID
// column.
void TstFleet::sharedSerialsAndIdFileFaultsShowBeforeStart() {
  auto first = radio(1), twin = radio(2, {"--serial", "7K00000001"}), third = radio(3);
  QVERIFY(first->started() && twin->started() && third->started());
  SimRadio::useOnly({first.get(), twin.get(), third.get()});
  auto dialog = openDialog();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kRunMs);
  const QString shared =
      "the radios on " + first->device() + " and " + twin->device() + " report the same serial number 7K00000001";
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnResult), QStringList({shared, shared, ""}));

  useIdFile(*dialog, "Serial Number,Radio ID\n7K00000001,501\n7K00000003,501\n");
  const QString duplicateId = "ids.csv: line 3: Radio ID 501 is also on line 2";
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnNewRadioId), QStringList({duplicateId, duplicateId, duplicateId}));
  useIdFile(*dialog, "Serial Number,Radio ID\n7K00000001,501\n");
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnNewRadioId),
           QStringList({"501", "501", "no Radio ID for serial number 7K00000003 (on " + third->device() + ")"}));
  useIdFile(*dialog, "Serial Number,Radio ID\n7K00000001,501\n7K00000003,503\n");
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnNewRadioId), QStringList({"501", "501", "503"}));

  ModalAnswerer answers;
  answers.message("Radios report the same serial number; no radio was written.\r\n\r\n" + shared);
  QTest::mouseClick(child<QPushButton>(*dialog, "startButton"), Qt::LeftButton);
  QVERIFY2(answers.waitDone(kRunMs) && answers.failures().isEmpty(), qPrintable(answers.report()));
  QTRY_VERIFY(!dialog->busy());
  dialog->radioList()->item(1, CProgramRadiosDlg::ColumnPort)->setCheckState(Qt::Unchecked);
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnResult), QStringList({"", "", ""}));
  QCOMPARE(column(*dialog, CProgramRadiosDlg::ColumnNewRadioId), QStringList({"501", "", "503"}));
  dialog.reset();
  QCOMPARE(readBackRadioId(m_env, first->device()), (IdBytes{0x11, 0x11, 0x11, 0x10}));
  QCOMPARE(readBackRadioId(m_env, twin->device()), (IdBytes{0x22, 0x22, 0x22, 0x20}));
  QCOMPARE(readBackRadioId(m_env, third->device()), (IdBytes{0x33, 0x33, 0x33, 0x30}));
}

void TstFleet::checkConnectionListsTheFindings_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("radioRow");   // result, check, found (after the port)
  QTest::newRow("en") << 0 << "ok|Radio|the radio answers on %1; firmware FW7.77";
  QTest::newRow("zh") << 1 << "正常|对讲机|对讲机在 %1 上应答；固件 FW7.77";
}

void TstFleet::checkConnectionListsTheFindings() {
  QFETCH(int, language);
  QFETCH(QString, radioRow);
  auto sim = radio(1, {"--firmware", "FW777"});
  QVERIFY(sim->started());
  SimRadio::useOnly({sim.get()});
  LanguageFlag = language;
  CCheckConnectionDlg dialog(m_frame.get());
  dialog.show();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.checking(), kRunMs);
  QTableWidget* table = dialog.findings();
  const int last = table->rowCount() - 1;
  QVERIFY(last >= 0);
  const QStringList expected = radioRow.arg(sim->device()).split('|');
  for (int column = 0; column < 3; ++column) QCOMPARE(table->item(last, column)->text(), expected[column]);
  QCOMPARE(table->item(last, 3)->text(), QString());
}

// Read with no cable: the box says so and its Check Connection button opens
// the doctor's findings.
void TstFleet::transferErrorBoxOpensCheckConnection() {
  qputenv("KELTRA_CPS_PORTS", m_env.path("no-such-port").toLocal8Bit());
  bool opened = false;
  ModalAnswerer answers;
  answers.widget("QMessageBox", [](QWidget* box) {
    QCOMPARE(exactMessageText(box), QString("No device detected. Please check the connection and try again."));
    auto* button = box->findChild<QPushButton*>("actionButton");
    QVERIFY(button);
    QCOMPARE(button->text(), QString("Check Connection..."));
    QTimer::singleShot(0, button, &QPushButton::click);
  });
  answers.widget("CCheckConnectionDlg", [&opened](QWidget* w) {
    opened = true;
    closeWhenChecked(qobject_cast<CCheckConnectionDlg*>(w));
  });
  m_frame->findChild<QAction*>("actionDeviceRead")->trigger();
  QVERIFY2(answers.waitDone(kRunMs) && answers.failures().isEmpty(), qPrintable(answers.report()));
  QVERIFY(opened);
  QTRY_VERIFY(!QApplication::activeModalWidget());
}

// Not a check: PNGs for a person to look at.
void TstFleet::screenshots() {
  const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR");
  if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
  const QString scale = qgetenv("QT_SCALE_FACTOR") == "2" ? "-200" : "";
  // Five radios: the codeplug's own (written), one of another model (it
  // fails), one left out.
  auto first = radio(1), second = radio(2), own = radio(3, {"--serial", "7K00012345"}), fifth = radio(5);
  SimRadio other({m_env.writeCodeplug("v6m.dpg", makeSampleV6M())});
  QVERIFY(first->started() && second->started() && own->started() && other.started() && fifth->started());
  SimRadio::useOnly({first.get(), second.get(), own.get(), &other, fifth.get()});
  for (int language : {0, 1}) {
    LanguageFlag = language;
    const QString suffix = QString("-%1%2.png").arg(language ? "zh" : "en", scale);
    {
      CProgramRadiosDlg dialog(m_frame.get(), makeSampleV6k(), "keltra-v6k-demo.dpg");
      dialog.show();
      QTRY_VERIFY_WITH_TIMEOUT(!dialog.busy(), kRunMs);
      child<QRadioButton>(dialog, "planCountUp")->setChecked(true);
      child<QLineEdit>(dialog, "radioIdStart")->setText("1001");
      child<QCheckBox>(dialog, "verifyAfterWrite")->setChecked(true);
      dialog.radioList()->item(4, CProgramRadiosDlg::ColumnPort)->setCheckState(Qt::Unchecked);
      QVERIFY(dialog.grab().save(QString(dir) + "/program-radios-ready" + suffix));
      QTest::mouseClick(child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
      QTest::qWait(2500);
      QVERIFY(dialog.grab().save(QString(dir) + "/program-radios-running" + suffix));
      QTRY_VERIFY_WITH_TIMEOUT(!dialog.busy(), kRunMs);
      QVERIFY(dialog.grab().save(QString(dir) + "/program-radios-done" + suffix));
    }
    {
      SimRadio::useOnly({first.get()});   // one radio's checks: the window without a scroll bar
      CCheckConnectionDlg dialog(m_frame.get());
      dialog.show();
      QTRY_VERIFY_WITH_TIMEOUT(!dialog.checking(), kRunMs);
      QVERIFY(dialog.grab().save(QString(dir) + "/check-connection" + suffix));
    }
    ModalAnswerer answers;
    answers.widget("QMessageBox", [&](QWidget* box) {
      box->grab().save(QString(dir) + "/error-box-check-connection" + suffix);
      qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    qputenv("KELTRA_CPS_PORTS", m_env.path("no-such-port").toLocal8Bit());
    m_frame->findChild<QAction*>("actionDeviceRead")->trigger();
    QVERIFY2(answers.waitDone(kRunMs), qPrintable(answers.report()));
    SimRadio::useOnly({first.get(), second.get(), own.get(), &other, fifth.get()});
  }
}

KELTRA_TEST_MAIN(TstFleet)

#include "tst_fleet.moc"
