/*
 * Keeps four user choices in QSettings under fixed keys, reading and writing each through a
 * default-constructed QSettings object. runSystemSetup opens the configuration dialog only when a
 * port is found.
 */
#include "SystemSetup.h"

#include <QSettings>

#include "CSerialCommDlg.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PortDiscovery.h"

namespace {
constexpr const char* kVerifyAfterWriteKey = "Settings/VerifyAfterWrite";
constexpr const char* kShowChangesKey = "Settings/ShowChangesBeforeWriting";
constexpr const char* kBackUpKey = "Settings/BackUpBeforeWriting";
constexpr const char* kStartLanguageKey = "Settings/StartLanguage";
}  // namespace

// An unset key yields false, so each of the three boxes stays off until an OK stores it.
bool verifyAfterWrite() { return QSettings().value(kVerifyAfterWriteKey, false).toBool(); }

void setVerifyAfterWrite(bool on) { QSettings().setValue(kVerifyAfterWriteKey, on); }

bool showChangesBeforeWriting() { return QSettings().value(kShowChangesKey, false).toBool(); }

void setShowChangesBeforeWriting(bool on) { QSettings().setValue(kShowChangesKey, on); }

bool backUpBeforeWriting() { return QSettings().value(kBackUpKey, false).toBool(); }

void setBackUpBeforeWriting(bool on) { QSettings().setValue(kBackUpKey, on); }

std::optional<int> startLanguage() {
  bool ok = false;
  // A stored value that is not a number, or any number other than 0 or 1, counts as no choice, so
  // the language is asked.
  const int language = QSettings().value(kStartLanguageKey).toInt(&ok);
  if (ok && (language == 0 || language == 1)) return language;
  return std::nullopt;
}

void setStartLanguage(std::optional<int> language) {
  // No language removes the key rather than storing a marker, and startLanguage then reads that as
  // none.
  if (language) QSettings().setValue(kStartLanguageKey, *language);
  else QSettings().remove(kStartLanguageKey);
}

void runSystemSetup(QWidget* parent) {
  std::vector<SSerInfo> ports;
  // A false result from EnumeratePorts ends the command with the no-device message instead of
  // opening the dialog, which enumerates the ports again itself.
  if (!EnumeratePorts(ports)) {
    showMessage(parent, kNoDeviceDetected, QMessageBox::Information);
    return;
  }
  CSerialCommDlg dialog(parent);
  dialog.exec();
}
