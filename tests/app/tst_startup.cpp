// Start-up: the language dialog, the command-line open, the running-copy
// test with the snapshot folder, the settings identity and the help files.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "LanguageDialog.h"
#include "CMainFrame.h"
#include "KeltraApplication.h"
#include "OpenDocument.h"
#include "CommandLine.h"
#include "Help.h"
#include "ModalAnswerer.h"
#include "RunningCopyLock.h"
#include "SampleCodeplugs.h"
#include "Snapshot.h"
#include "SystemSetup.h"
#include "TestEnvironment.h"

namespace {
const QString kEnglishTitle = "Keltra Digital Radio V6k/V6M CPS";
const QString kChineseTitle = QString::fromUtf8("Keltra数字对讲机V6k/V6M用户编程软件");

// Wraps a path in double quotes, as a path with spaces can arrive as one argument; commandLinePath
// drops the quotes again, as its "quoted path" row shows.
QString quoted(const QString& path) { return '"' + path + '"'; }
}  // namespace

// Each test starts the program, or one step of its start, from the global state init resets; a
// started application is kept in m_app so cleanup closes and destroys it even when a check fails
// midway.
class TstStartup : public QObject {
  Q_OBJECT
 public:
  explicit TstStartup(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();

  void languageDialogResult_data();
  void languageDialogResult();
  void languageDialogFollowsTheSystemLanguage();
  void alwaysStartInThisLanguage_data();
  void alwaysStartInThisLanguage();
  void storedLanguageStartsWithoutTheDialogAndOpensTheFile();
  void commandLinePath_data();
  void commandLinePath();
  void startRequestOfTheArguments_data();
  void startRequestOfTheArguments();
  void helpAndVersionAnswerWithoutStarting_data();
  void helpAndVersionAnswerWithoutStarting();
  void commandLineOpensTheFileWithTheFullChecks_data();
  void commandLineOpensTheFileWithTheFullChecks();
  void firstCopyEmptiesTheSnapshotFolder();
  void laterCopyKeepsTheSnapshots();
  void settingsIdentity();
  void helpFilesByLanguage();
  void helpWithoutADesktopHandler();

 private:
  std::unique_ptr<KeltraApplication> start(const QStringList& arguments);
  // Writes the sample files the tests open; held by reference, so it must outlive the test object.
  TestEnvironment& m_env;
  std::unique_ptr<KeltraApplication> m_app;
};

// Runs before every test and row: no start language is stored, the global flags and codeplug image
// return to zero, and KELTRA_CPS_LANGUAGE presets English so a start takes its language from the
// environment instead of asking; tests that need otherwise change these afterwards.
void TstStartup::init() {
  KeltraApplication::applySettingsIdentity();   // as every start does: the settings the start reads
  setStartLanguage(std::nullopt);
  LanguageFlag = 0;
  ModifiedFlag = 0;
  CodeplugImage.fill(0);
  qputenv("KELTRA_CPS_LANGUAGE", "en");
  qunsetenv("KELTRA_CPS_SCREENSHOT");
}

// The modified flag is cleared before the document windows close, so closing them meets no unsaved
// codeplug; the snapshot folder is emptied last so the next test's first-copy checks start from
// nothing.
void TstStartup::cleanup() {
  if (m_app && m_app->mainFrame()) {
    ModifiedFlag = 0;
    m_app->mainFrame()->mdiArea()->closeAllSubWindows();
  }
  m_app.reset();
  clearSnapshotFolder();
}

// Returns null when InitInstance reports failure, so callers check the pointer before use.
std::unique_ptr<KeltraApplication> TstStartup::start(const QStringList& arguments) {
  auto app = std::make_unique<KeltraApplication>();
  if (!app->InitInstance(arguments)) return nullptr;
  return app;
}

// Only the English button gives 0; Chinese, Escape and the close box all give 1, so any way out
// other than English means Chinese.
void TstStartup::languageDialogResult_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("languageFlag");
  QTest::newRow("English") << "english" << 0;
  QTest::newRow("Chinese") << "chinese" << 1;
  QTest::newRow("Escape") << "escape" << 1;
  QTest::newRow("close box") << "close" << 1;
}

void TstStartup::languageDialogResult() {
  QFETCH(QString, how);
  QFETCH(int, languageFlag);
  // The handler acts on the LanguageDialog once askLanguage shows it; done() confirms it ran and
  // failures() gathers checks that failed inside it.
  ModalAnswerer answer;
  answer.widget("LanguageDialog", [how](QWidget* w) {
    auto* dialog = qobject_cast<LanguageDialog*>(w);
    if (how == "english") dialog->englishButton()->click();
    else if (how == "chinese") dialog->chineseButton()->click();
    else if (how == "escape") QTest::keyClick(dialog, Qt::Key_Escape);
    else dialog->close();
  });
  QCOMPARE(askLanguage(), languageFlag);
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
}

void TstStartup::languageDialogFollowsTheSystemLanguage() {
  // The constructor's flag picks the button texts, false English and true Chinese; the
  // release-date label is checked only on the Chinese dialog.
  LanguageDialog english(false);
  QCOMPARE(english.englishButton()->text(), QString("English"));
  QCOMPARE(english.chineseButton()->text(), QString("Chinese"));
  LanguageDialog chinese(true);
  QCOMPARE(chinese.englishButton()->text(), QString::fromUtf8("英文"));
  QCOMPARE(chinese.chineseButton()->text(), QString::fromUtf8("中文"));
  bool releaseDateShown = false;
  for (QLabel* label : chinese.findChildren<QLabel*>())
    releaseDateShown |= label->text() == QString::fromUtf8("发布日期 : 2017年03月");
  QVERIFY(releaseDateShown);

  // The title band: light blue (0xB0, 0xBF, 0xFF) beside the picture.
  english.adjustSize();
  const QImage picture = english.grab().toImage();
  bool bandSeen = false;
  for (int y = 0; y < 40 && !bandSeen; y += 3)
    for (int x = picture.width() / 2; x < picture.width() && !bandSeen; x += 7)
      bandSeen = picture.pixelColor(x, y) == QColor(0xB0, 0xBF, 0xFF);
  QVERIFY(bandSeen);
}

// The Escape row shows that leaving without a language button stores nothing, even with the box
// ticked.
void TstStartup::alwaysStartInThisLanguage_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("always");
  QTest::addColumn<int>("stored");   // -1: none, asked at every start
  QTest::newRow("English, unticked") << "english" << false << -1;
  QTest::newRow("English, ticked") << "english" << true << 0;
  QTest::newRow("Chinese, ticked") << "chinese" << true << 1;
  QTest::newRow("Escape, ticked") << "escape" << true << -1;
}

// "Always start in this language" is unticked at first; ticked, the button
// pressed becomes the language of every start.
void TstStartup::alwaysStartInThisLanguage() {
  QFETCH(QString, how);
  QFETCH(bool, always);
  QFETCH(int, stored);
  ModalAnswerer answer;
  answer.widget("LanguageDialog", [how, always](QWidget* w) {
    auto* dialog = qobject_cast<LanguageDialog*>(w);
    QVERIFY(!dialog->alwaysBox()->isChecked());
    QCOMPARE(dialog->alwaysBox()->text(), QString("Always start in this language"));
    // The tick is set before the press, since the press ends the dialog and the stored language is
    // read only afterwards.
    dialog->alwaysBox()->setChecked(always);
    if (how == "english") dialog->englishButton()->click();
    else if (how == "chinese") dialog->chineseButton()->click();
    else QTest::keyClick(dialog, Qt::Key_Escape);
  });
  askLanguage();
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  // value_or(-1) turns "nothing stored" into the -1 the rows use.
  QCOMPARE(startLanguage().value_or(-1), stored);
}

// A start with a stored language shows no language dialog; a second copy
// started with a file opens it (another copy's snapshot of it is no bar).
void TstStartup::storedLanguageStartsWithoutTheDialogAndOpensTheFile() {
  // With the environment language gone the stored English choice alone decides; the shared lock
  // plus a snapshot of the same file name make this start a second running copy.
  qunsetenv("KELTRA_CPS_LANGUAGE");
  setStartLanguage(0);
  const QString path = m_env.writeCodeplug("second.dpg", makeSampleV6M());
  RunningCopyLock firstCopy;
  QVERIFY(firstCopy.acquire(runningCopyLockPath()));
  firstCopy.share();
  QVERIFY(writeSnapshot(snapshotFolder() + "second.dpg", makeSampleV6M()));
  // It registers no handlers, so any dialog during the start counts as a failure; the 100 ms wait
  // lets a dialog posted late in the start appear.
  ModalAnswerer nothingAsked;   // a language dialog would be closed as unexpected (and give Chinese)
  m_app = std::make_unique<KeltraApplication>();
  QVERIFY(m_app->InitInstance({path}));
  QTest::qWait(100);
  QVERIFY2(nothingAsked.failures().isEmpty(), qPrintable(nothingAsked.report()));
  QCOMPARE(LanguageFlag.load(), 0);
  QVERIFY(!m_app->firstRunningCopy());
  QCOMPARE(m_app->mainFrame()->activeDocument()->title(), QString("second.dpg"));
  setStartLanguage(std::nullopt);
}

// Arguments are joined with single spaces and every double quote is dropped: "/tmp/a" and "b.dpg"
// become "/tmp/a b.dpg", and a lone pair of quotes gives an empty path, as no arguments do.
void TstStartup::commandLinePath_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("path");
  QTest::newRow("nothing") << QStringList{} << QString();
  QTest::newRow("quoted path") << QStringList{"\"/tmp/a b/radio.dpg\""} << "/tmp/a b/radio.dpg";
  QTest::newRow("only quotes") << QStringList{"\"\""} << QString();
  QTest::newRow("split by the shell") << QStringList{"/tmp/a", "b.dpg"} << "/tmp/a b.dpg";
  QTest::newRow("quote inside") << QStringList{"/tmp/x\"y.dpg"} << "/tmp/xy.dpg";
}

void TstStartup::commandLinePath() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, path);
  // The leading :: is needed because inside this slot the bare name finds the test function of the
  // same name.
  QCOMPARE(::commandLinePath(arguments), path);
}

// Only the exact words --help, -h and --version change the request; --helpful.dpg is a file, and a
// toolkit option with its value before --version does not hide it.
void TstStartup::startRequestOfTheArguments_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("request");
  const int run = int(StartRequest::Run), help = int(StartRequest::Help), version = int(StartRequest::Version);
  QTest::newRow("nothing") << QStringList{} << run;
  QTest::newRow("a file") << QStringList{"/tmp/radio.dpg"} << run;
  QTest::newRow("a file like an option") << QStringList{"--helpful.dpg"} << run;
  QTest::newRow("--help") << QStringList{"--help"} << help;
  QTest::newRow("-h") << QStringList{"-h"} << help;
  QTest::newRow("--version") << QStringList{"--version"} << version;
  QTest::newRow("after a toolkit option") << QStringList{"-platform", "offscreen", "--version"} << version;
}

void TstStartup::startRequestOfTheArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(int, request);
  QCOMPARE(int(startRequest(arguments)), request);
}

// The program itself: the answer is on stdout, and no application object is
// made (a platform that cannot start would end the run otherwise).
void TstStartup::helpAndVersionAnswerWithoutStarting_data() {
  QTest::addColumn<QString>("platform");
  QTest::addColumn<QString>("argument");
  QTest::addColumn<QString>("firstLine");
  // Each request runs on a platform that starts and on one that cannot, and both must answer
  // alike.
  for (const QString platform : {"offscreen", "no-such-platform"}) {
    // Adjacent literal concatenation joins "keltra-cps " with KELTRA_PROJECT_VERSION, so that
    // macro must be a string literal.
    QTest::addRow("--version, %s", qPrintable(platform)) << platform << "--version" << "keltra-cps " KELTRA_PROJECT_VERSION;
    QTest::addRow("--help, %s", qPrintable(platform)) << platform << "--help" << "usage: keltra-cps [FILE]";
    QTest::addRow("-h, %s", qPrintable(platform)) << platform << "-h" << "usage: keltra-cps [FILE]";
  }
}

void TstStartup::helpAndVersionAnswerWithoutStarting() {
  QFETCH(QString, platform);
  QFETCH(QString, argument);
  QFETCH(QString, firstLine);
  // Runs the built program as a child with only the platform changed; it must end by itself within
  // 30 seconds with exit code 0 and an empty stderr.
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", platform);
  program.setProcessEnvironment(environment);
  program.start(KELTRA_CPS, {argument});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
  const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n');
  QCOMPARE(lines.first(), firstLine);
  if (argument != "--version") {
    QVERIFY(lines.contains("  -h, --help  print this help and exit"));
    QVERIFY(lines.contains("  --version   print the version and exit"));
  }
}

// Rows cover a good file, the same file while another copy holds a snapshot of its name, two
// records back to back (error #2) and a file cut to 100 bytes (error #1); messages must match
// exactly, line breaks and trailing space included.
void TstStartup::commandLineOpensTheFileWithTheFullChecks_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("staleSnapshot");
  QTest::addColumn<QString>("message");  // empty: the file opens

  const QByteArray good = codeplugFileBytes(makeSampleV6k());
  QTest::newRow("opens") << "en" << good << false << QString();
  QTest::newRow("no in-use test") << "en" << good << true << QString();
  QTest::newRow("two records, English")
      << "en" << good + good << false << "File Error #2 \r\n\r\nCannot open the file; invalid file format. ";
  QTest::newRow("two records, Chinese")
      << "zh" << good + good << false << QString::fromUtf8("文件错误 #2 \r\n\r\n不能打开此文件，无效的文件格式. ");
  QTest::newRow("100 bytes, Chinese")
      << "zh" << good.left(100) << false
      << QString::fromUtf8("文件错误 #1 \r\n\r\n不能打开此文件; codeplug数据可能丢失或者无效. ");
}

void TstStartup::commandLineOpensTheFileWithTheFullChecks() {
  QFETCH(QString, language);
  QFETCH(QByteArray, content);
  QFETCH(bool, staleSnapshot);
  QFETCH(QString, message);

  qputenv("KELTRA_CPS_LANGUAGE", language.toLatin1());
  const QString path = m_env.writeFile("radio with spaces.dpg", content);
  ModalAnswerer answer;
  if (!message.isEmpty()) answer.message(message);
  // Another running copy holds the file's snapshot: only File > Open looks.
  RunningCopyLock otherCopy;
  // otherCopy lives outside the if so its lock is held through InitInstance; only the
  // stale-snapshot row therefore starts as a later copy.
  if (staleSnapshot) {
    QVERIFY(otherCopy.acquire(runningCopyLockPath()));
    otherCopy.share();
    QVERIFY(writeSnapshot(snapshotFolder() + "radio with spaces.dpg", makeSampleV6M()));
  }
  m_app = std::make_unique<KeltraApplication>();
  // The quoted path is one argument with spaces, so the open relies on commandLinePath dropping
  // the quotes.
  QVERIFY(m_app->InitInstance({quoted(path)}));
  QCOMPARE(m_app->firstRunningCopy(), !staleSnapshot);
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));

  CMainFrame* frame = m_app->mainFrame();
  QCOMPARE(LanguageFlag.load(), language == "zh" ? 1 : 0);
  QCOMPARE(frame->windowTitle(), language == "zh" ? kChineseTitle : kEnglishTitle);
  QVERIFY(frame->isVisible());
  // After the start InstanceTag holds the main frame's native window id in decimal.
  QCOMPARE(QString::fromStdString(InstanceTag), QString::number(frame->winId()));
  // A failed open leaves no document; a good one becomes active and fills the global CodeplugImage
  // with the V6k sample.
  QCOMPARE(frame->documents().size(), message.isEmpty() ? 1 : 0);
  if (message.isEmpty()) {
    QCOMPARE(frame->activeDocument()->title(), QString("radio with spaces.dpg"));
    QVERIFY(CodeplugImage == makeSampleV6k());
  }
}

// A left-over subfolder and an old snapshot go in first; the first copy must remove both yet keep
// the folder, the emptiness check counting hidden and system entries too, and it must leave its
// lock file in the base folder.
void TstStartup::firstCopyEmptiesTheSnapshotFolder() {
  const QString folder = QString::fromStdString(snapshotFolder());
  QVERIFY(QDir().mkpath(folder + "/left-over"));
  QVERIFY(writeSnapshot(snapshotFolder() + "old.dpg", makeSampleV6k()));
  m_app = start({});
  QVERIFY(m_app);
  QVERIFY(m_app->firstRunningCopy());
  QVERIFY(QFileInfo(folder).isDir());
  QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
  QVERIFY(QFileInfo::exists(QString::fromStdString(snapshotBaseFolder()) + "keltra-cps.lock"));
  QVERIFY(m_app->mainFrame()->documents().isEmpty());
}

// The lock and the application both end with this block, so the next start finds no other copy.
void TstStartup::laterCopyKeepsTheSnapshots() {
  {
    RunningCopyLock running;  // another copy of the program
    QVERIFY(running.acquire(runningCopyLockPath()));
    running.share();
    QVERIFY(writeSnapshot(snapshotFolder() + "theirs.dpg", makeSampleV6k()));
    m_app = start({});
    QVERIFY(m_app);
    QVERIFY(!m_app->firstRunningCopy());
    QVERIFY(QFileInfo::exists(QString::fromStdString(snapshotFolder()) + "theirs.dpg"));
    m_app.reset();
  }
  // Once no copy runs, the next one is the first again.
  m_app = start({});
  QVERIFY(m_app->firstRunningCopy());
  // Being first again, this start empties the folder, taking the other copy's theirs.dpg with it.
  QVERIFY(!QFileInfo::exists(QString::fromStdString(snapshotFolder()) + "theirs.dpg"));
}

// A default QSettings takes its organization and application names from the application object, so
// these show what the start set.
void TstStartup::settingsIdentity() {
  m_app = start({});
  QSettings settings;
  QCOMPARE(settings.organizationName(), QString("Local AppWizard-Generated Applications"));
  QCOMPARE(settings.applicationName(), kEnglishTitle);
}

// Language 0 maps to help_en-us.html and 1 to help_en-cn.html; both must exist and be non-empty.
void TstStartup::helpFilesByLanguage() {
  const QString english = findHelpFile(0);
  const QString chinese = findHelpFile(1);
  QCOMPARE(QFileInfo(english).fileName(), QString("help_en-us.html"));
  QCOMPARE(QFileInfo(chinese).fileName(), QString("help_en-cn.html"));
  QVERIFY(QFileInfo(english).size() > 0);
  QVERIFY(QFileInfo(chinese).size() > 0);
}

// Where the desktop names no program for HTML, Help shows the guide in the
// program's own window, in the language of the run.
void TstStartup::helpWithoutADesktopHandler() {
  // openHelp hands back the same window for the second language and changes its source;
  // topLevelWidgets also lists hidden windows, so the last check passes only once the closed
  // window is destroyed.
  if (desktopOpensHtml()) QSKIP("this desktop has a handler for HTML");
  QTextBrowser* window = openHelp(0);
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->source().fileName(), QString("help_en-us.html"));
  QVERIFY(window->toPlainText().contains("Keltra Digital Radio V6k/V6M CPS"));
  QCOMPARE(openHelp(1), window);   // the same window, raised again
  QCOMPARE(window->source().fileName(), QString("help_en-cn.html"));
  QVERIFY(window->toPlainText().contains(QString::fromUtf8("Keltra数字对讲机V6k/V6M用户编程软件")));
  window->close();
  QTRY_VERIFY(!QApplication::topLevelWidgets().contains(window));
}

KELTRA_TEST_MAIN(TstStartup)

#include "tst_startup.moc"
