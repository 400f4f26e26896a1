// Where an installed program finds its data: the help guide and the demo
// codeplugs under <prefix>/share/keltra-cps, found from <prefix>/bin for any
// prefix, and the folder File > Open starts in.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "Help.h"
#include "InstallFolders.h"
#include "TestEnvironment.h"

class TstInstallFolders : public QObject {
  Q_OBJECT
 public:
  explicit TstInstallFolders(TestEnvironment& env) : m_env(env) {}

 private slots:
  void installedTreeIsFoundFromTheProgramFolder();
  void openStartFolder_data();
  void openStartFolder();

 private:
  TestEnvironment& m_env;
};

namespace {
void touch(const QString& path) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("x");
}
}  // namespace

// A tree laid out as `cmake --install --prefix PREFIX` lays it out; the
// program in PREFIX/bin takes the installed guide before the source tree's.
void TstInstallFolders::installedTreeIsFoundFromTheProgramFolder() {
  QTemporaryDir prefix(m_env.path("prefix-XXXXXX"));
  QVERIFY(prefix.isValid());
  touch(prefix.filePath("share/keltra-cps/help/help_en-us.html"));
  touch(prefix.filePath("share/keltra-cps/help/help_en-cn.html"));
  touch(prefix.filePath("share/keltra-cps/samples/keltra-v6k-demo.dpg"));
  const QString bin = prefix.filePath("bin");
  QVERIFY(QDir().mkpath(bin));

  QCOMPARE(findHelpFile(0, bin), prefix.filePath("share/keltra-cps/help/help_en-us.html"));
  QCOMPARE(findHelpFile(1, bin), prefix.filePath("share/keltra-cps/help/help_en-cn.html"));
  QCOMPARE(demoCodeplugFolder(bin), prefix.filePath("share/keltra-cps/samples"));

  // Without an installed tree the build falls back to the source tree.
  QVERIFY(QDir(prefix.filePath("share")).removeRecursively());
  QVERIFY(findHelpFile(0, bin).endsWith("/docs/help/help_en-us.html"));
  QVERIFY(demoCodeplugFolder(bin).endsWith("/samples"));
  QVERIFY(!demoCodeplugFolder(bin).startsWith(prefix.path()));
}

void TstInstallFolders::openStartFolder_data() {
  QTest::addColumn<QString>("current");
  QTest::addColumn<QString>("demo");
  QTest::addColumn<QString>("expected");
  const QString demo = "/usr/share/keltra-cps/samples";
  QTest::newRow("menu start in home") << "/home/alice" << demo << demo;
  QTest::newRow("home with a trailing slash") << "/home/alice/" << demo << demo;
  QTest::newRow("file manager start in root") << "/" << demo << demo;
  QTest::newRow("terminal in a work folder") << "/home/alice/radios" << demo << "/home/alice/radios";
  QTest::newRow("no demo folder") << "/home/alice" << "" << "/home/alice";
}

void TstInstallFolders::openStartFolder() {
  QFETCH(QString, current);
  QFETCH(QString, demo);
  QFETCH(QString, expected);
  QCOMPARE(::openStartFolder(current, "/home/alice", demo), expected);
}

KELTRA_TEST_MAIN(TstInstallFolders)
#include "tst_installfolders.moc"
