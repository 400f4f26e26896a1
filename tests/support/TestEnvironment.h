// A widget test's own world: temporary folders for the persisted settings
// (XDG_CONFIG_HOME), the snapshots (XDG_RUNTIME_DIR) and the read backups
// (XDG_DATA_HOME), and a scratch
// folder for codeplug files. Create it before the QApplication. A message
// box that no ModalAnswerer answers fails the running test at once.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <type_traits>

#include "CodeplugImage.h"

class TestEnvironment;

// The test object of a Qt test program, named in its file by
// KELTRA_TEST_MAIN(Class). Every Qt test program runs the one main() of
// QtTestMain.cpp, which makes the test's TestEnvironment and the application
// first, so nothing the test does stays in the home or temporary folder.
std::unique_ptr<QObject> makeTestObject(TestEnvironment& environment);

// A test class takes the environment in its constructor or has none.
template <class Test>
std::unique_ptr<QObject> makeTestObjectOf(TestEnvironment& environment) {
  if constexpr (std::is_constructible_v<Test, TestEnvironment&>)
    return std::make_unique<Test>(environment);
  else
    return std::make_unique<Test>();
}

#define KELTRA_TEST_MAIN(Test) \
  std::unique_ptr<QObject> makeTestObject(TestEnvironment& environment) { return makeTestObjectOf<Test>(environment); }

class TestEnvironment {
 public:
  TestEnvironment();
  QString scratch() const { return m_scratch.path(); }
  QString path(const QString& name) const { return m_scratch.filePath(name); }
  QString dataHome() const { return m_data.path(); }

  QString writeFile(const QString& name, const QByteArray& bytes) const;
  // A codeplug file as Save writes it (header by the model byte).
  QString writeCodeplug(const QString& name, const ImageBytes& image) const;
  static QByteArray readFile(const QString& path);

 private:
  QTemporaryDir m_config;
  QTemporaryDir m_runtime;
  QTemporaryDir m_data;
  QTemporaryDir m_scratch;
};

QByteArray codeplugFileBytes(const ImageBytes& image);
// The value of a row of `keltra-cli show` (English), or "(no row)".
std::string shownRow(const ImageBytes& image, const std::string& title, const std::string& label);
// Empties the snapshot folder between test functions.
void clearSnapshotFolder();
// Puts the process-wide values and the image back to their start-up state
// and empties the snapshot folder, for the start of a test function.
void resetProcessState(const char* instanceTag);
