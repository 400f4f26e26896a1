// The transfer dialog and the port dialogs, offscreen, against
// keltra-radio-sim over pseudo-terminals. Every message box is answered by
// ModalAnswerer, which checks its exact text.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>
#include <QTreeWidget>
#include <algorithm>

#include "CDevicesDlg.h"
#include "CProgressBar.h"
#include "CProgressEx.h"
#include "CSerialCommDlg.h"
#include "CodeplugFile.h"
#include "MemoryMap.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "PortDiscovery.h"
#include "RadioMessages.h"
#include "SampleCodeplugs.h"
#include "SerialTrace.h"
#include "SimProcess.h"
#include "SystemSetup.h"
#include "TestEnvironment.h"

namespace {
// Turns the UTF-8 bytes from BiText::text() into a QString, so expected texts compare directly
// with what the dialogs and message boxes show.
QString text(const BiText& t) { return QString::fromUtf8(t.text()); }

// The transfer dialog itself is modal while it runs: let it be.
void expectProgressDialog(ModalAnswerer& answers) {
  // Registers an answer for the CProgressBar window that does nothing, so the transfer runs to its
  // own end and its result comes back from exec().
  answers.widget("CProgressBar", [](QWidget*) {});
}

void usePorts(const std::vector<const SimProcess*>& sims) {
  // Joins each simulator's device path with ':', e.g. devices A and B give "A:B"; one simulator
  // gives its path alone, with no separator. Setting the variable to "" instead, as the no-cable
  // tests do, leaves no ports at all.
  std::string list;
  for (const SimProcess* sim : sims) list += (list.empty() ? "" : ":") + sim->device();
  qputenv(kPortsEnvironment, QByteArray::fromStdString(list));
}

int runTransferDialog(int kind) {
  // TransferKind has to be set before the dialog is built and run; the tests then expect it back
  // at 0 once exec() returns, whatever the outcome.
  TransferKind = kind;
  CProgressBar dialog;
  return dialog.exec();
}

// Pictures of the dialogs for a person to look at: saved into
// KELTRA_SCREENSHOT_DIR when it is set.
void saveShot(QWidget* w, const QString& name) {
  // The grab is checked even when no directory is set, so each test that calls this also checks
  // that the dialog renders offscreen.
  const QImage picture = w->grab().toImage();
  QVERIFY(!picture.isNull());
  const QString dir = qEnvironmentVariable("KELTRA_SCREENSHOT_DIR");
  if (!dir.isEmpty()) QVERIFY(picture.save(dir + "/" + name + ".png"));
}

// The transfer dialog is left running and photographed once its caption
// shows progress past 0% under `prefix`; polled, so a slow machine only waits longer.
void expectProgressDialogShot(ModalAnswerer& answers, const QString& prefix, const QString& name, QString* caption) {
  // The timer is a child of the dialog, so it is deleted with it and its timeout cannot fire after
  // the dialog is gone.
  answers.widget("CProgressBar", [prefix, name, caption](QWidget* w) {
    QPointer<CProgressBar> dialog(qobject_cast<CProgressBar*>(w));
    auto* poll = new QTimer(w);
    QObject::connect(poll, &QTimer::timeout, [dialog, poll, prefix, name, caption] {
      const QString now = dialog->bar()->caption();
      // Skips captions under another prefix, those not yet ending in "%", and the 0% one: "Reading
      // 0%" and "Reading 12" wait, "Reading 37%" is taken.
      if (!now.startsWith(prefix) || !now.endsWith("%") || now == prefix + "0%") return;
      // Stopping at once keeps a single picture and a single caption, the first one past 0%.
      poll->stop();
      *caption = now;
      saveShot(dialog, name);
    });
    poll->start(20);
  });
}

bool sameRange(const ImageBytes& a, const ImageBytes& b, std::size_t from, std::size_t to) {
  // Both ends are inclusive, hence to + 1: sameRange(a, b, 0x0100, 0x013F) compares 64 bytes.
  return std::equal(a.begin() + from, a.begin() + to + 1, b.begin() + from);
}
}  // namespace

class TransferDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init() before each test function; the tests change these globals and the port
  // variable, so each test starts from English, automatic port selection, no read done and no
  // confirmation remembered by CSerialCommDlg.
  void init() {
    LanguageFlag = 0;
    AutoPortSelect = 1;
    SelectedPort.clear();
    ReadDone = 0;
    qunsetenv(kPortsEnvironment);
    CSerialCommDlg::resetConfirmedForTests();
  }

  void readFillsTheImageOnlyWhenComplete() {
    ScratchDir dir;
    const ImageBytes radio = makeSampleV6k();
    QVERIFY(writeCodeplugFile(dir.path("radio.dpg"), radio));
    SimProcess sim({dir.path("radio.dpg"), "--firmware", "FW123"});
    QVERIFY(sim.started());
    usePorts({&sim});
    // Filling with 0xAB first shows which bytes the read wrote: any byte still 0xAB afterwards was
    // left alone.
    CodeplugImage.fill(0xAB);

    ModalAnswerer answers;
    QString midCaption;
    expectProgressDialogShot(answers, "Reading ", "progress-read-en", &midCaption);
    QCOMPARE(runTransferDialog(kTransferRead), int(QDialog::Accepted));
    QVERIFY2(!midCaption.isEmpty(), "the read showed no progress caption");
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QCOMPARE(ReadDone.load(), 1);
    QCOMPARE(TransferKind.load(), 0);
    QVERIFY(sameRange(CodeplugImage, radio, 0x0100, 0x013F));
    // Five bytes are compared, without the terminator: the firmware text given to the simulator
    // replaces the radio's bytes at 0x0140..0x0144.
    QVERIFY(std::equal(CodeplugImage.begin() + 0x140, CodeplugImage.begin() + 0x145, "FW123"));
    QVERIFY(sameRange(CodeplugImage, radio, 0x0145, 0x131F));
    QVERIFY(sameRange(CodeplugImage, radio, 0x1E00, 0x1FFF));
    // The first 0x100 bytes must keep the fill, so the read never writes below 0x0100.
    QVERIFY(std::all_of(CodeplugImage.begin(), CodeplugImage.begin() + 0x100, [](auto b) { return b == 0xAB; }));
  }

  // Also the application's serial trace (KELTRA_CPS_TRACE) of that read.
  void failedReadLeavesTheImageUntouched() {
    // The simulator stops answering after block 20, so the read ends in a time-out partway
    // through.
    SimProcess sim({"--silent-after-block", "20"});
    QVERIFY(sim.started());
    usePorts({&sim});
    CodeplugImage.fill(0x5C);
    const ImageBytes before = CodeplugImage;
    ScratchDir dir;
    const QString tracePath = QString::fromStdString(dir.path("line.trace"));
    // The trace variable is set only around this one run and cleared right after exec() returns,
    // so no other test writes a trace.
    qputenv(kTraceEnvironment, tracePath.toLocal8Bit());

    ModalAnswerer answers;
    expectProgressDialog(answers);
    answers.message(text(ReadErrors::k1B));
    QCOMPARE(runTransferDialog(kTransferRead), int(QDialog::Rejected));
    qunsetenv(kTraceEnvironment);
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QCOMPARE(ReadDone.load(), 0);
    QCOMPARE(TransferKind.load(), 0);
    QVERIFY(CodeplugImage == before);

    QFile trace(tracePath);
    QVERIFY(trace.open(QIODevice::ReadOnly));
    QStringList events;
    for (const QString& line : QString::fromUtf8(trace.readAll()).split('\n', Qt::SkipEmptyParts))
      events << line.mid(11);
    QVERIFY(events.size() > 40);
    QCOMPARE(events.first(), "open " + QString::fromStdString(sim.device()));
    // The first bytes sent are the status query, and replies are traced too.
    const qsizetype firstSent = events.indexOf(QRegularExpression("> .*"));
    // The index must be above 0 because the "open" line comes first; on failure the first six
    // events are printed.
    QVERIFY2(firstSent > 0 && events[firstSent] == "> 02 71 92 03 03", qPrintable(events.mid(0, 6).join(" | ")));
    // A reply may arrive in several chunks, a line each: the first starts the frame.
    const qsizetype firstReceived = events.indexOf(QRegularExpression("< .*"));
    QVERIFY2(firstReceived > firstSent && events[firstReceived].startsWith("< 02"),
             qPrintable(events.mid(0, 6).join(" | ")));
    // A silent radio must end the trace with exactly these three lines, in this order.
    QCOMPARE(events.mid(events.size() - 3),
             QStringList({"time-out: no reply within 1500 ms", "error: Read Error #1 ", "close"}));
  }

  void failedWriteShowsItsErrorAfterTheDialog() {
    // LanguageFlag 1 selects the Chinese texts, so both the caption prefix and the expected
    // message are the Chinese ones.
    LanguageFlag = 1;
    SimProcess sim({"--silent-after-block", "30"});
    QVERIFY(sim.started());
    usePorts({&sim});
    CodeplugImage = makeSampleV6k();

    ModalAnswerer answers;
    QString midCaption;
    expectProgressDialogShot(answers, QString::fromUtf8("正在写 "), "progress-write-zh", &midCaption);
    // Blocks 16 to 30 were taken: the message says what the radio holds.
    answers.message(text(WriteErrors::k1) + QString::fromUtf8("\r\n\r\n对讲机现在只存有新写频数据的一部分（已写入 "
                                                              "0x0200-0x03DF，共 0x0200-0x13FF）：请再次写入。"));
    QCOMPARE(runTransferDialog(kTransferWrite), int(QDialog::Rejected));
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QVERIFY2(!midCaption.isEmpty(), "the write showed no progress caption");
    QCOMPARE(TransferKind.load(), 0);
  }

  // Closing the window during a write stops it after the block in hand: the
  // operation line says so, and the message what the radio then holds.
  void closingTheWindowStopsTheWriteAtASafePoint() {
    SimProcess sim({});
    QVERIFY(sim.started());
    usePorts({&sim});
    CodeplugImage = makeSampleV6k();

    ModalAnswerer answers;
    QString operation;
    // The pointer is guarded here because this handler closes the dialog itself; each 5 ms tick
    // checks for exactly "Writing 20%".
    answers.widget("CProgressBar", [&operation](QWidget* w) {
      QPointer<CProgressBar> dialog(qobject_cast<CProgressBar*>(w));
      auto* poll = new QTimer(w);
      QObject::connect(poll, &QTimer::timeout, [dialog, poll, &operation] {
        if (!dialog || dialog->bar()->caption() != "Writing 20%") return;
        poll->stop();
        dialog->close();
        // The operation text is read after close(), so it shows what the dialog displays once the
        // stop has been asked for.
        operation = dialog->operationText();
      });
      poll->start(5);
    });
    QString message;
    // Any message box is accepted with OK and its text kept, because the point where the write
    // stops varies by a block or two; the pattern below allows each possible end.
    answers.anyMessage(QMessageBox::Ok, &message);
    QCOMPARE(runTransferDialog(kTransferWrite), int(QDialog::Rejected));
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QCOMPARE(operation, QString("Stopping after the block in hand..."));
    // 20% shows after blocks 45 and 46 (the 30th and 31st); a block or two
    // more may be in hand when the close comes.
    const QRegularExpression stopped(
        "^Stopped at your request\\.\r\n\r\nThe radio now holds part of the new codeplug \\(0x0200-0x05(BF|DF|FF|1F) "
        "of 0x0200-0x13FF written\\): write it again\\.$");
    QVERIFY2(stopped.match(message).hasMatch(), qPrintable(message));
    QCOMPARE(TransferKind.load(), 0);
  }

  // Verify after write: after the write the bar runs again, over the
  // read-back, under "Verifying"; the radio held what was sent.
  void writeWithVerifyShowsTheVerifyPhase() {
    SimProcess sim({});
    QVERIFY(sim.started());
    usePorts({&sim});
    CodeplugImage = makeSampleV6k();

    ModalAnswerer answers;
    QString midCaption;
    expectProgressDialogShot(answers, "Verifying ", "progress-verify-en", &midCaption);
    // The dialog is built here rather than through runTransferDialog so that setVerify(true) can
    // be called before exec() and its state read after it returns.
    TransferKind = kTransferWrite;
    CProgressBar dialog;
    dialog.setVerify(true);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QVERIFY2(!midCaption.isEmpty(), "the verify showed no progress caption");
    QCOMPARE(dialog.operationText(), QString("Verifying the write..."));
    QCOMPARE(dialog.bar()->caption(), QString("Verifying 100%"));
    // What a screen reader gets of the bar: the operation and the caption.
    QCOMPARE(dialog.bar()->accessibleName(), QString("Verifying the write..."));
    QCOMPARE(dialog.bar()->accessibleDescription(), QString("Verifying 100%"));
    // The verify outcome must say the read-back matched what was written.
    QCOMPARE(dialog.verifyOutcome().status, VerifyStatus::Verified);
  }

  // The box of System Configuration: off until chosen, stored by OK only,
  // shown as stored at the next opening.
  void verifyAfterWriteIsStoredByOk() {
    SimProcess sim({});
    QVERIFY(sim.started());
    usePorts({&sim});
    // Removing the stored value makes the box start unchecked whatever an earlier run saved.
    QSettings().remove("Settings/VerifyAfterWrite");
    LanguageFlag = 1;
    auto box = [](QWidget* w) { return qobject_cast<CSerialCommDlg*>(w)->verifyBox(); };

    ModalAnswerer answers;
    // The three answers are used in order, one per runSystemSetup call below: check then Cancel,
    // check then OK, and a last look at the stored state.
    answers.widget("CSerialCommDlg", [box](QWidget* w) {
      QCOMPARE(box(w)->text(), QString::fromUtf8("写入后校验"));
      QVERIFY(!box(w)->isChecked());
      box(w)->setChecked(true);
      qobject_cast<QDialog*>(w)->reject();
    });
    answers.widget("CSerialCommDlg", [box](QWidget* w) {
      QVERIFY(!box(w)->isChecked());
      box(w)->setChecked(true);
      qobject_cast<QDialog*>(w)->accept();
    });
    answers.widget("CSerialCommDlg", [box](QWidget* w) {
      QVERIFY(box(w)->isChecked());
      qobject_cast<QDialog*>(w)->reject();
    });
    runSystemSetup(nullptr);
    // The first opening ended with Cancel, so ticking the box stored nothing.
    QVERIFY(!verifyAfterWrite());
    runSystemSetup(nullptr);
    QVERIFY(verifyAfterWrite());
    // OK writes the choice to the settings as well as to what verifyAfterWrite() returns.
    QCOMPARE(QSettings().value("Settings/VerifyAfterWrite").toBool(), true);
    runSystemSetup(nullptr);
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QVERIFY(verifyAfterWrite());
  }

  void captionBarPicture() {
    CProgressEx bar;
    bar.resize(300, 24);
    // With caption mode on and a value of 50, the filled part takes the left half of the 300-pixel
    // bar, which the scan below covers.
    bar.setCaptionMode(true);
    bar.setValue(50);
    bar.setCaption("Reading 50%");
    saveShot(&bar, "caption-bar-50");
    // Over the filled half the caption takes the highlighted-text colour.
    const QImage picture = bar.grab().toImage();
    const QColor highlightedText = bar.palette().color(QPalette::HighlightedText);
    bool found = false;
    // x stays below 150, inside the filled half, and one pixel of border is skipped on each side;
    // one pixel in the highlighted-text colour is enough.
    for (int x = 1; x < 150 && !found; ++x)
      for (int y = 1; y < 23 && !found; ++y) found = picture.pixelColor(x, y) == highlightedText;
    QVERIFY(found);
  }

  // Connected Devices asks each radio who it is and shows model, serial
  // number and Radio ID beside its port; a radio that answers with a fault
  // shows the fault's title. Pictures of it and of System Configuration.
  void portDialogPictures() {
    SimProcess first({});
    SimProcess second({"--serial", "7K00000002", "--radio-id", "2222222"});
    SimProcess disabled({"--disabled"});
    QVERIFY(first.started() && second.started() && disabled.started());
    // The third simulator answers with a fault, so its row shows the fault title with empty serial
    // and Radio ID.
    usePorts({&first, &second, &disabled});
    for (int language : {0, 1}) {
      LanguageFlag = language;
      const QString suffix = language ? "zh" : "en";
      CDevicesDlg devices;
      devices.show();
      QVERIFY(devices.asking());
      // The asking runs while the event loop turns; QTRY keeps it turning and waits up to 30 s for
      // it to end.
      QTRY_VERIFY_WITH_TIMEOUT(!devices.asking(), 30000);
      QStringList rows;
      for (int row = 0; row < devices.list()->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = devices.list()->topLevelItem(row);
        rows << QStringList{item->text(CDevicesDlg::ColumnModel), item->text(CDevicesDlg::ColumnSerial),
                            item->text(CDevicesDlg::ColumnRadioId)}
                    .join('|');
      }
      const QString disabledTitle = language ? QString::fromUtf8("读取错误 #12") : QString("Read Error #12");
      // The first simulator has no --serial, so its row shows the serial the simulator starts
      // with; the disabled one ends with two empty columns.
      QCOMPARE(rows, QStringList({"V6K-U2-470|7K00012345|1234567", "V6K-U2-470|7K00000002|2222222",
                                  disabledTitle + "||"}));
      saveShot(&devices, "connected-devices-" + suffix);
      CSerialCommDlg config;
      config.show();
      saveShot(&config, "system-configuration-" + suffix);
      // Each language is built with only its own text filled in, so the window title must match
      // that text alone.
      QCOMPARE(config.windowTitle(), text(language ? BiText{"", "系统配置"} : BiText{"System Configuration", ""}));
    }
  }

  // Each row gives a language, a transfer kind, the simulator's arguments and the one message the
  // transfer must end with.
  void connectPhaseMessages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QString>("expected");
    const BiText* disabled = &ReadErrors::k12;
    QTest::newRow("disabled en") << 0 << int(kTransferRead) << QStringList{"--disabled"}
                                 << QString::fromUtf8(disabled->en);
    QTest::newRow("disabled zh") << 1 << int(kTransferRead) << QStringList{"--disabled"}
                                 << QString::fromUtf8(disabled->zh);
    QTest::newRow("silent") << 0 << int(kTransferRead) << QStringList{"--ignore", "92:99"}
                            << QString::fromUtf8(CommErrors::k1.en);
    QTest::newRow("battery low") << 0 << int(kTransferWrite) << QStringList{"--battery", "1"}
                                 << QString::fromUtf8(WriteErrors::k8.en);
    QTest::newRow("write to another radio") << 0 << int(kTransferWrite) << QStringList{"--serial", "7K00099999"}
                                            << QString::fromUtf8(WriteErrors::k5.en);
    // A clone needs no simulator arguments to fail here: the simulator's own serial gives the
    // same-radio message.
    QTest::newRow("clone to the same radio") << 0 << int(kTransferClone) << QStringList{}
                                             << QString::fromUtf8(WriteErrors::k7Serial.en);
    QTest::newRow("clone to another model zh") << 1 << int(kTransferClone) << QStringList{"--model", "OTHER"}
                                               << QString::fromUtf8(WriteErrors::k7Model.zh);
  }

  void connectPhaseMessages() {
    QFETCH(int, language);
    QFETCH(int, kind);
    QFETCH(QStringList, simArgs);
    QFETCH(QString, expected);
    std::vector<std::string> args;
    // SimProcess takes std::string arguments, so the QStringList from the row is converted first.
    for (const QString& a : simArgs) args.push_back(a.toStdString());
    SimProcess sim(args);
    QVERIFY(sim.started());
    usePorts({&sim});
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();

    ModalAnswerer answers;
    // Only this message box is answered; no progress-dialog answer is registered for these rows.
    answers.message(expected);
    QCOMPARE(runTransferDialog(kind), int(QDialog::Rejected));
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QCOMPARE(TransferKind.load(), 0);
  }

  void noCableGivesTheNoDeviceMessage() {
    // An empty port list stands for no cable at all.
    qputenv(kPortsEnvironment, "");
    for (int language : {0, 1}) {
      LanguageFlag = language;
      ModalAnswerer answers;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      answers.widget("QMessageBox", [&icon](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QCOMPARE(exactMessageText(box), text(kNoDeviceDetected));
        icon = box->icon();
        box->accept();
      });
      QCOMPARE(runTransferDialog(kTransferRead), int(QDialog::Rejected));
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
      // The icon differs by language: Information for English, Critical for Chinese.
      QCOMPARE(icon, language == 0 ? QMessageBox::Information : QMessageBox::Critical);
      QCOMPARE(TransferKind.load(), 0);
    }
  }

  void severalCablesLetTheUserChoose() {
    SimProcess first({});
    SimProcess second({"--disabled"});
    QVERIFY(first.started() && second.started());
    // The four blocks share these two simulators and run in order: the third picks the second line
    // and the fourth checks that this choice is remembered.
    usePorts({&first, &second});

    // Cancel ends the connect without a message.
    {
      ModalAnswerer answers;
      answers.widget("CDevicesDlg", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
      QCOMPARE(runTransferDialog(kTransferRead), int(QDialog::Rejected));
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
      QCOMPARE(TransferKind.load(), 0);
    }
    // The first cable is chosen from the start, so Enter reads it; while no
    // line is selected OK waits.
    {
      ModalAnswerer answers;
      answers.widget("CDevicesDlg", [](QWidget* w) {
        auto* dialog = qobject_cast<CDevicesDlg*>(w);
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QCOMPARE(dialog->list()->indexOfTopLevelItem(dialog->list()->currentItem()), 0);
        QVERIFY(ok->isEnabled());
        dialog->list()->clearSelection();
        QVERIFY(!ok->isEnabled());
        dialog->list()->setCurrentItem(dialog->list()->topLevelItem(0));
        QVERIFY(ok->isEnabled());
        QTest::keyClick(dialog->list(), Qt::Key_Return);
      });
      expectProgressDialog(answers);
      const int result = runTransferDialog(kTransferRead);
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
      QCOMPARE(result, int(QDialog::Accepted));
      QCOMPARE(ReadDone.load(), 1);
      // init() only runs between test functions, so the read flag is cleared here before the next
      // block.
      ReadDone = 0;
    }
    // Choosing the second cable talks to the second radio (the disabled one).
    {
      ModalAnswerer answers;
      answers.widget("CDevicesDlg", [](QWidget* w) {
        auto* dialog = qobject_cast<CDevicesDlg*>(w);
        QCOMPARE(dialog->list()->topLevelItemCount(), 2);
        // The second line must name the port that EnumeratePorts lists second.
        QCOMPARE(dialog->list()->topLevelItem(1)->text(CDevicesDlg::ColumnPort), QString::fromStdString(portNameOfPath(1)));
        dialog->list()->setCurrentItem(dialog->list()->topLevelItem(1));
        dialog->accept();
      });
      answers.message(text(ReadErrors::k12));
      QCOMPARE(runTransferDialog(kTransferRead), int(QDialog::Rejected));
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
      // Picking a cable in this dialog leaves automatic selection on.
      QCOMPARE(AutoPortSelect, 1);
    }
    // The cable chosen last is chosen again.
    {
      ModalAnswerer answers;
      answers.widget("CDevicesDlg", [](QWidget* w) {
        QTreeWidget* list = qobject_cast<CDevicesDlg*>(w)->list();
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 1);
        qobject_cast<QDialog*>(w)->reject();
      });
      QCOMPARE(runTransferDialog(kTransferRead), int(QDialog::Rejected));
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    }
  }

  void systemConfigurationFixesThePort() {
    SimProcess first({});
    SimProcess second({});
    QVERIFY(first.started() && second.started());
    usePorts({&first, &second});
    // The port list shows device names without their first five characters, so the same cut is
    // made here.
    const QString secondName = QString::fromStdString(second.device().substr(5));

    // Cancel without an earlier OK: automatic selection.
    {
      ModalAnswerer answers;
      answers.widget("CSerialCommDlg", [](QWidget* w) {
        auto* dialog = qobject_cast<CSerialCommDlg*>(w);
        // While the dialog is open AutoPortSelect reads 0 and the first port is shown.
        QCOMPARE(AutoPortSelect, 0);
        QCOMPARE(dialog->portList()->currentIndex(), 0);
        dialog->reject();
      });
      runSystemSetup(nullptr);
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
      // Cancel with no earlier OK puts automatic selection back.
      QCOMPARE(AutoPortSelect, 1);
    }
    // OK fixes the chosen port; the next opening preselects it.
    {
      ModalAnswerer answers;
      answers.widget("CSerialCommDlg", [secondName](QWidget* w) {
        auto* dialog = qobject_cast<CSerialCommDlg*>(w);
        dialog->portList()->setCurrentText(secondName);
        dialog->accept();
      });
      answers.widget("CSerialCommDlg", [secondName](QWidget* w) {
        auto* dialog = qobject_cast<CSerialCommDlg*>(w);
        QCOMPARE(dialog->portList()->currentText(), secondName);
        dialog->reject();
      });
      runSystemSetup(nullptr);
      // OK turns automatic selection off and stores the chosen name in SelectedPort.
      QCOMPARE(AutoPortSelect, 0);
      QCOMPARE(QString::fromStdString(SelectedPort), secondName);
      runSystemSetup(nullptr);
      QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
      QCOMPARE(AutoPortSelect, 0);   // after an OK, Cancel keeps the fixed port
    }
  }

  void systemSetupWithoutCable() {
    qputenv(kPortsEnvironment, "");
    ModalAnswerer answers;
    // With no port at all, setup shows the no-device message and no dialog of its own.
    answers.message(text(kNoDeviceDetected));
    runSystemSetup(nullptr);
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
  }

 private:
  static std::string portNameOfPath(int index) {
    std::vector<SSerInfo> ports;
    // EnumeratePorts fills the list; at() throws when the index is past its end instead of reading
    // past it.
    EnumeratePorts(ports);
    return ports.at(static_cast<std::size_t>(index)).portName;
  }
};

KELTRA_TEST_MAIN(TransferDialogTest)
#include "tst_transferdialog.moc"
