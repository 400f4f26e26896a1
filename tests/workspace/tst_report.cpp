// File > Print Preview and Print of a codeplug window: the preview shows the
// report's pages, keeps its command disabled while it is open and gives it
// back after it closes. With KELTRA_SCREENSHOT_DIR set, the open preview is
// saved there as report-preview-en.png / -zh.png.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QtTest>
#include <memory>

#include "CMainFrame.h"
#include "CSarvik_CPSApp.h"
#include "CodeplugImage.h"
#include "Records.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

class TstReport : public QObject {
  Q_OBJECT
 public:
  explicit TstReport(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();
  void previewDisablesItsCommandWhileOpen_data();
  void previewDisablesItsCommandWhileOpen();

 private:
  QAction* action(const char* name) const { return m_frame->findChild<QAction*>(name); }
  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
};

void TstReport::init() {
  resetProcessState("4343");
  m_frame = std::make_unique<CMainFrame>();
  m_frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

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
  QCOMPARE(PrintingActive, 1);
  m_frame->updateCommandStates();
  QVERIFY(!preview->isEnabled());
  QVERIFY(action("actionFilePrint")->isEnabled());
  auto* pagesShown = dialog->findChild<QPrintPreviewWidget*>();
  QVERIFY(pagesShown);
  QTRY_COMPARE(pagesShown->pageCount(), pages);
  if (const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR"); !dir.isEmpty() && calls < 0) {
    dialog->resize(900, 1000);
    pagesShown->fitInView();
    QTest::qWait(100);
    dialog->grab().save(QString("%1/report-preview-%2.png").arg(QString::fromLocal8Bit(dir), language ? "zh" : "en"));
  }

  dialog->reject();
  QTRY_COMPARE(PrintingActive, 0);
  QTRY_VERIFY(preview->isEnabled());
  QVERIFY(!m_frame->findChild<QPrintPreviewDialog*>("ReportPreview") ||
          !m_frame->findChild<QPrintPreviewDialog*>("ReportPreview")->isVisible());
}

int main(int argc, char** argv) {
  TestEnvironment env;
  QApplication app(argc, argv);
  CSarvik_CPSApp::applySettingsIdentity();
  TstReport test(env);
  return QTest::qExec(&test, argc, argv);
}

#include "tst_report.moc"
