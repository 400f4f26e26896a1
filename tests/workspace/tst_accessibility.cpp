// What a screen reader gets: every control a user can reach on every page
// and in every dialog, in both languages, has an accessible name (as the
// accessibility interface reports it), grid cells included; a field is named
// by its label with its group in front; the page names itself by its title;
// the status bar names itself by its message.
#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "AccessibleNames.h"
#include "BackupsDialog.h"
#include "CChildFrame.h"
#include "CDevicesDlg.h"
#include "LanguageDialog.h"
#include "GeneralSettingsPage.h"
#include "NavigationTree.h"
#include "CMainFrame.h"
#include "CPasswordDlg.h"
#include "StandbyCurrentDialog.h"
#include "CSerialCommDlg.h"
#include "CodeplugImage.h"
#include "CompareWindow.h"
#include "MemoryMap.h"
#include "ModalAnswerer.h"
#include "NumericArrowBox.h"
#include "PageView.h"
#include "PortDiscovery.h"
#include "ReadBackup.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

namespace {

QString accessibleName(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

QString describe(QWidget* w) {
  return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The controls under `top` that Tab or a click can reach and that have no
// name; the cells of grids too.
QStringList unnamedControls(QWidget* top) {
  QStringList unnamed;
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(top)) continue;
    if (accessibleName(w).isEmpty()) unnamed << describe(w);
    auto* table = qobject_cast<QTableWidget*>(w);
    for (int r = 0; table && r < table->rowCount(); ++r) {
      for (int c = 0; c < table->columnCount(); ++c) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
        QAccessibleInterface* cell = iface && iface->tableInterface() ? iface->tableInterface()->cellAt(r, c) : nullptr;
        if (cell && cell->text(QAccessible::Name).trimmed().isEmpty())
          unnamed << QStringLiteral("%1 cell %2,%3").arg(describe(w)).arg(r).arg(c);
      }
    }
  }
  return unnamed;
}

using Open = std::function<void()>;

}  // namespace

class TstAccessibility : public QObject {
  Q_OBJECT
 public:
  explicit TstAccessibility(TestEnvironment& env) : m_env(env) {}

 private slots:
  // Windows shown before any main window are named too.
  void initTestCase() { nameFieldsOfEveryWindow(); }
  void init() { resetProcessState("access"); }
  void cleanup() { LanguageFlag = 0; }

  void everyControlOfEveryPageHasAName_data();
  void everyControlOfEveryPageHasAName();
  void everyControlOfEveryDialogHasAName_data();
  void everyControlOfEveryDialogHasAName();
  void fieldsAreNamedByTheirLabelAndGroup();
  void messagesReachTheInterface();

 private:
  TestEnvironment& m_env;
};

void TstAccessibility::everyControlOfEveryPageHasAName_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<bool>("v6m");
  QTest::newRow("V6k, English") << 0 << false;
  QTest::newRow("V6k, Chinese") << 1 << false;
  QTest::newRow("V6M, English") << 0 << true;
  QTest::newRow("V6M, Chinese") << 1 << true;
}

void TstAccessibility::everyControlOfEveryPageHasAName() {
  QFETCH(int, language);
  QFETCH(bool, v6m);
  LanguageFlag = language;
  CodeplugImage = v6m ? makeSampleV6M() : makeSampleV6k();
  CChildFrame frame(nullptr);
  frame.resize(1280, 900);
  frame.show();
  QStringList unnamed;
  if (accessibleName(frame.tree()).isEmpty()) unnamed << "the tree";
  for (CPageView* page : frame.pages()) {
    page->initialUpdate();
    for (const QString& control : unnamedControls(page))
      unnamed << QStringLiteral("%1: %2").arg(QString::fromLatin1(page->metaObject()->className()), control);
    if (accessibleName(page) != page->titleText())
      unnamed << QStringLiteral("%1 is not named by its title").arg(page->metaObject()->className());
  }
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
}

void TstAccessibility::everyControlOfEveryDialogHasAName_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<Open>("open");
  const QList<std::pair<const char*, Open>> dialogs = {
      {"Language", [] { askLanguage(nullptr); }},
      {"Codeplug Password",
       [] {
         ImageBytes image = makeSampleV6k();
         image[kPassword] = 'k';
         passwordGate(nullptr, image);
       }},
      {"Optimization of Standby Current", [] { StandbyCurrentDialog(nullptr).exec(); }},
      {"Connected Devices", [] { CDevicesDlg(nullptr).exec(); }},
      {"System Configuration", [] { CSerialCommDlg(nullptr).exec(); }},
      {"About", [] { CMainFrame().onAbout(); }},
      {"Compare",
       [] {
         CompareWindow({}, compareCodeplugs(makeSampleV6k(), {}, makeSampleV6M(), {}, LanguageFlag), CompareWindow::Mode::BeforeWrite,
                       nullptr)
             .exec();
       }},
      {"Backups",
       [] {
         writeReadBackup(makeSampleV6k());
         BackupsDialog(backupRoot(), true, nullptr).exec();
       }},
  };
  for (int language : {0, 1})
    for (const auto& [name, open] : dialogs)
      QTest::addRow("%s, %s", name, language ? "Chinese" : "English") << language << open;
}

void TstAccessibility::everyControlOfEveryDialogHasAName() {
  QFETCH(int, language);
  QFETCH(Open, open);
  LanguageFlag = language;
  // One cable, so that the port lists have an entry.
  qputenv(kPortsEnvironment, m_env.writeFile("ttyUSB7", {}).toUtf8());
  QStringList unnamed{"the dialog did not show"};
  ModalAnswerer answer;
  answer.widget("QDialog", [&unnamed](QWidget* dialog) {
    unnamed = unnamedControls(dialog);
    if (accessibleName(dialog).isEmpty()) unnamed << "the dialog has no title";
    qobject_cast<QDialog*>(dialog)->reject();
  });
  open();
  qunsetenv(kPortsEnvironment);
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
}

// The names as `show` writes the rows, the arrows and the no-limit word.
void TstAccessibility::fieldsAreNamedByTheirLabelAndGroup() {
  CodeplugImage = makeSampleV6k();
  CodeplugImage[kAnalogTot] = 0;   // no limit
  CChildFrame frame(nullptr);
  frame.show();
  frame.switchToPage(GeneralSettingsPage::staticMetaObject);
  auto* general = frame.page<GeneralSettingsPage>();
  CNumericArrowBox* tot = general->numericBox(NumericField::AnalogTot);
  QCOMPARE(accessibleName(tot->lineEdit()), QString("Analog Time Out Timer / TOT (sec)"));
  QCOMPARE(accessibleName(tot->upButton()), QString("Analog Time Out Timer / TOT (sec): up"));
  QCOMPARE(tot->lineEdit()->accessibleDescription(), QString("no limit"));
  QCOMPARE(accessibleName(general->radioIdEdit()), QString("Digital Settings / Radio ID"));

  CurrentChannelNumber = 0;
  frame.tree()->setCurrentItem(frame.tree()->node(NavigationTree::NodeKind::Channels)->child(0));
  QWidget* page = frame.currentPage();
  QCOMPARE(accessibleName(page->findChild<QLineEdit*>("rxFrequency")), QString("RX / Frequency (MHz)"));
  // A drop-down list reads out its value as its name on Linux; its label
  // is the relation the buddy makes, and the name set on the widget.
  QCOMPARE(page->findChild<QWidget*>("txSquelchType")->accessibleName(), QString("TX / Squelch Type"));
  QCOMPARE(accessibleName(page), QString("Channel 1"));

  LanguageFlag = 1;
  page = frame.currentPage();
  static_cast<CPageView*>(page)->initialUpdate();
  QCOMPARE(accessibleName(page->findChild<QLineEdit*>("rxFrequency")), QString("接收 / 频率 (MHz)"));
}

// The status bar's message pane is drawn by the bar: its accessible name
// carries each message (Qt tells a listening screen reader of the change),
// and "Ready" again when the message goes.
void TstAccessibility::messagesReachTheInterface() {
  CMainFrame frame;
  frame.show();
  frame.statusBar()->showMessage("Write complete");
  QCOMPARE(accessibleName(frame.statusBar()), QString("Write complete"));
  frame.statusBar()->clearMessage();
  QCOMPARE(accessibleName(frame.statusBar()), QString("Ready"));
}

KELTRA_TEST_MAIN(TstAccessibility)

#include "tst_accessibility.moc"
