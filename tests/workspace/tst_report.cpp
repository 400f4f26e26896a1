// File > Print Preview and Print of a codeplug window: the preview shows the
// report's pages, keeps its command disabled while it is open and gives it
// back after it closes; printed to a PDF file, the report goes through the
// safe writer. With KELTRA_SCREENSHOT_DIR set, the open preview is saved
// there as report-preview-en.png / -zh.png.
#include <sys/stat.h>

#include <QAction>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QtTest>
#include <memory>

#include "CMainFrame.h"
#include "CodeplugImage.h"
#include "ModalAnswerer.h"
#include "Records.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

// The environment is held by reference, so it must outlive the test object. It writes the codeplug
// files and gives the scratch paths.
class TstReport : public QObject {
  Q_OBJECT
 public:
  explicit TstReport(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();
  void previewDisablesItsCommandWhileOpen_data();
  void previewDisablesItsCommandWhileOpen();
  void printToAPdfFileGoesThroughTheSafeWriter_data();
  void printToAPdfFileGoesThroughTheSafeWriter();

 private:
  // Looks an action up by object name. It returns null when there is no such action, and the tests
  // use the result directly.
  QAction* action(const char* name) const { return m_frame->findChild<QAction*>(name); }
  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
};

// A new main frame is made for every test and shown until exposed, so preview and print have a
// real window.
void TstReport::init() {
  resetProcessState("4343");
  m_frame = std::make_unique<CMainFrame>();
  m_frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

// The modified flag is cleared before the sub-windows close. The frame is then destroyed, and
// English is restored for the next test.
void TstReport::cleanup() {
  ModifiedFlag = 0;
  m_frame->mdiArea()->closeAllSubWindows();
  m_frame.reset();
  LanguageFlag = 0;
}

void TstReport::previewDisablesItsCommandWhileOpen_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<int>("calls");
  QTest::addColumn<int>("pages");
  // A call count of -1 adds no calls (the loop at 380 does not run), and the sample's report has 6
  // pages. 60 extra group calls make it 7 pages.
  QTest::newRow("sample, English") << 0 << -1 << 6;
  QTest::newRow("sample, Chinese") << 1 << -1 << 6;
  QTest::newRow("60 calls, 5 channels") << 0 << 60 << 7;
}

void TstReport::previewDisablesItsCommandWhileOpen() {
  QFETCH(int, language);
  QFETCH(int, calls);
  QFETCH(int, pages);
  LanguageFlag = language;
  ImageBytes image = makeSampleV6M();   // 6 calls, 5 channels
  for (int i = 0; i < calls; ++i) writeNewCall(image, i, NewCall::Group);
  QVERIFY(m_frame->openWithChecks(m_env.writeCodeplug("report.dpg", image), OpenVariant::CommandLine));
  m_frame->updateCommandStates();
  QAction* preview = action("actionFilePrintPreview");
  QVERIFY(preview->isEnabled());

  preview->trigger();
  auto* dialog = m_frame->findChild<QPrintPreviewDialog*>("ReportPreview");
  QVERIFY(dialog);
  QTRY_VERIFY(dialog->isVisible());
  QCOMPARE(dialog->windowTitle(), language ? QString("打印预览") : QString("Print Preview"));   // no accelerator mark
  // While the preview is open, PrintingActive is 1: Print Preview is disabled and Print stays
  // enabled.
  QCOMPARE(PrintingActive, 1);
  m_frame->updateCommandStates();
  QVERIFY(!preview->isEnabled());
  QVERIFY(action("actionFilePrint")->isEnabled());
  auto* pagesShown = dialog->findChild<QPrintPreviewWidget*>();
  QVERIFY(pagesShown);
  // QTRY waits because the preview widget may lay out its pages after the dialog first shows.
  QTRY_COMPARE(pagesShown->pageCount(), pages);
  // Only the sample rows (calls < 0) are grabbed, once per language.
  if (const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR"); !dir.isEmpty() && calls < 0) {
    dialog->resize(900, 1000);
    pagesShown->fitInView();
    QTest::qWait(100);
    dialog->grab().save(QString("%1/report-preview-%2.png").arg(QString::fromLocal8Bit(dir), language ? "zh" : "en"));
  }

  // Rejecting the dialog must bring PrintingActive back to 0 and re-enable the command. Afterwards
  // the dialog is either deleted or hidden.
  dialog->reject();
  QTRY_COMPARE(PrintingActive, 0);
  QTRY_VERIFY(preview->isEnabled());
  QVERIFY(!m_frame->findChild<QPrintPreviewDialog*>("ReportPreview") ||
          !m_frame->findChild<QPrintPreviewDialog*>("ReportPreview")->isVisible());
}

// Eight rows: three targets by each of two routes, plus a folder and a Chinese row. A "%1" in a
// reason is replaced by the codeplug's path.
void TstReport::printToAPdfFileGoesThroughTheSafeWriter_data() {
  QTest::addColumn<bool>("fromPreview");
  QTest::addColumn<QString>("target");   // "codeplug" for the codeplug's own file
  QTest::addColumn<QString>("reason");   // empty: written
  QTest::addColumn<int>("language");
  for (const bool fromPreview : {false, true}) {
    const char* via = fromPreview ? "preview, " : "print, ";
    QTest::newRow(QByteArray(via) + "a new file") << fromPreview << "report.pdf" << "" << 0;
    QTest::newRow(QByteArray(via) + "the codeplug") << fromPreview << "codeplug" << "it is the input file %1" << 0;
    QTest::newRow(QByteArray(via) + "a FIFO") << fromPreview << "fifo.pdf" << "not a regular file" << 0;
  }
  QTest::newRow("print, a folder") << false << "folder.pdf" << "Is a directory" << 0;
  QTest::newRow("print, the codeplug, Chinese") << false << "codeplug" << "它就是输入文件 %1" << 1;
}

void TstReport::printToAPdfFileGoesThroughTheSafeWriter() {
  QFETCH(bool, fromPreview);
  QFETCH(QString, target);
  QFETCH(QString, reason);
  QFETCH(int, language);
  LanguageFlag = language;
  QTemporaryDir folder(m_env.path("print-XXXXXX"));
  // The codeplug is written inside the temporary folder, given relative to the scratch directory.
  // That way the folder ends up holding only radio.dpg and the target.
  const QString codeplug = m_env.writeCodeplug(QDir(m_env.scratch()).relativeFilePath(folder.filePath("radio.dpg")),
                                               makeSampleV6M());
  QVERIFY(m_frame->openWithChecks(codeplug, OpenVariant::CommandLine));
  const QString output = target == "codeplug" ? codeplug : folder.filePath(target);
  // A FIFO (mode 0600) or a directory is made at the output path before printing. The other rows
  // leave the path free, or point it at the codeplug itself.
  if (target.startsWith("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
  if (target.startsWith("folder")) QVERIFY(QDir(folder.path()).mkdir(target));

  m_frame->updateCommandStates();
  QAction* print = action("actionFilePrint");
  ModalAnswerer answer;
  if (fromPreview) {   // the preview's own Print button
    action("actionFilePrintPreview")->trigger();
    auto* dialog = m_frame->findChild<QPrintPreviewDialog*>("ReportPreview");
    QVERIFY(dialog);
    answer.leaveAlone(dialog);
    QTRY_VERIFY(dialog->isVisible());
    const QList<QAction*> actions = dialog->findChildren<QAction*>();
    const auto found = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "Print"; });
    QVERIFY(found != actions.end());
    // From the preview, the trigger is the preview's own action whose text is "Print", not the
    // frame's command.
    print = *found;
  }
  // The print dialog's "Print to File (PDF)" with `output` as its file.
  answer.widget("QPrintDialog", [output](QWidget* w) {
    QPrinter* printer = qobject_cast<QPrintDialog*>(w)->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(output);
    static_cast<QDialog*>(w)->done(QDialog::Accepted);
  });
  if (!reason.isEmpty()) {
    const QString why = reason.arg(codeplug);
    // The expected refusal names the output and the reason. For example, the codeplug row expects
    // "cannot write <codeplug path>: it is the input file <codeplug path>".
    answer.message(language == 0 ? "The report was not written.\r\n\r\ncannot write " + output + ": " + why
                                 : QString::fromUtf8("报告未写入。\r\n\r\n无法写入 ") + output +
                                       QString::fromUtf8("：") + why);
  }
  print->trigger();
  QVERIFY2(answer.waitDone() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QTRY_COMPARE(PrintingActive, 0);   // the preview closes after its print

  // The codeplug's bytes must be unchanged on every row, including when the output path is the
  // codeplug itself.
  QCOMPARE(TestEnvironment::readFile(codeplug), codeplugFileBytes(makeSampleV6M()));
  if (reason.isEmpty()) QVERIFY(TestEnvironment::readFile(output).startsWith("%PDF-"));
  QCOMPARE(QFileInfo(output).isDir(), target.startsWith("folder"));
  QStringList expected = target == "codeplug" ? QStringList{"radio.dpg"} : QStringList{target, "radio.dpg"};
  expected.sort();
  // The folder must hold only the entries expected, with nothing left behind. A new file gives
  // {radio.dpg, report.pdf}. The codeplug row gives {radio.dpg} alone.
  QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), expected);
}

KELTRA_TEST_MAIN(TstReport)

#include "tst_report.moc"
