// What the main window tells the user about an edit, driven with real keys:
// why a typed value was refused (status bar, both languages, image
// untouched), which node an undo or redo changed, one undo step for a
// drop-down list searched by typing, and the lists that have no member and
// so are not stored.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "CChildFrame.h"
#include "GeneralSettingsPage.h"
#include "NavigationTree.h"
#include "CMainFrame.h"
#include "CodeplugFile.h"
#include "MainFrameFixture.h"
#include "ModalAnswerer.h"
#include "MemberListPage.h"
#include "MemoryMap.h"
#include "NumericArrowBox.h"
#include "Records.h"
#include "SampleCodeplugs.h"
#include "StepEdit.h"
#include "TestEnvironment.h"

using Kind = NavigationTree::NodeKind;
// Each test opens a sample codeplug through the open dialog into a fresh main frame, selects tree
// nodes as a click would, and then sends real key clicks to whatever widget has focus. The results
// are checked against the global CodeplugImage bytes, the status bar, the tree items and the page
// shown. The frame is rebuilt in init and closed in cleanup, so every test function and every data
// row starts with no file open. The metatype declaration lets the NodeKind column be added to data
// rows and read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TstFeedback : public QObject {
  Q_OBJECT
 public:
  // The environment owns the test directory: writeCodeplug places files there and path resolves
  // them, which is how the empty-list test reads the saved file back.
  explicit TstFeedback(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init();
  void cleanup();

  void aRefusedEntrySaysWhy_data();
  void aRefusedEntrySaysWhy();
  void undoAndRedoShowTheNodeTheyChanged();
  void aDropDownSearchedByTypingIsOneUndoStep();
  void anEmptyListIsGreyedAndNamedWhenSaved();
  void f6MovesBetweenTheTreeAndThePage();

 private:
  CChildFrame* open(const ImageBytes& image);
  QWidget* select(Kind kind, int record = 0);
  QLineEdit* field(const QString& name) const;
  // Command states are refreshed first so that shortcuts such as Ctrl+Z and Ctrl+Y are enabled
  // according to the latest edit; the key goes to the current focus widget, so the preceding
  // select or setFocus decides where it lands.
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    m_frame->updateCommandStates();   // as the refresh after an edit does
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  }
  // This assumes a child frame is active, that is, that open succeeded.
  QTreeWidgetItem* current() const { return m_frame->activeChild()->tree()->currentItem(); }

  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
};

void TstFeedback::init() { m_frame = showMainFrame("feedback"); }

void TstFeedback::cleanup() { closeMainFrame(m_frame); }

// It returns null when the frame does not become active in time, and callers turn that into a
// failed QVERIFY; the file is always written as radio.dpg.
CChildFrame* TstFeedback::open(const ImageBytes& image) {
  openThroughDialog(*m_frame, m_env.writeCodeplug("radio.dpg", image));
  m_frame->activateWindow();
  if (!QTest::qWaitForWindowActive(m_frame.get())) return nullptr;
  return m_frame->activeChild();
}

// Selects a node as a click would and returns the page shown: a fixed node,
// or with `record` that record's node in the group `kind`.
QWidget* TstFeedback::select(Kind kind, int record) {
  NavigationTree* tree = m_frame->activeChild()->tree();
  QTreeWidgetItem* item = tree->node(kind);
  // With record 0 the group or fixed node itself is selected; otherwise the last child whose
  // record number matches wins, and if none matches the group node stays selected.
  if (record > 0) {
    const QTreeWidgetItem* group = item;
    for (int i = 0; group && i < group->childCount(); ++i)
      if (NavigationTree::recordNumberOf(group->child(i)) == record) item = group->child(i);
  }
  // Focusing the tree first leaves it as the focus widget, so a following key() such as Ctrl+G is
  // sent to the tree.
  tree->setFocus();
  tree->setCurrentItem(item);
  return m_frame->activeChild()->currentPage();
}

// The text box of a page field by name; "tot" and "radioId" are the
// General page's.
QLineEdit* TstFeedback::field(const QString& name) const {
  QWidget* page = m_frame->activeChild()->currentPage();
  // The casts hold only while the General page is shown, so "tot" and "radioId" must be asked for
  // after selecting Kind::General.
  if (name == "tot") return static_cast<GeneralSettingsPage*>(page)->numericBox(NumericField::AnalogTot)->lineEdit();
  if (name == "radioId") return static_cast<GeneralSettingsPage*>(page)->radioIdEdit();
  // A step edit found by name yields its inner line edit; otherwise a plain line edit with that
  // object name is returned, or null, which the caller reports with the field name.
  if (auto* step = page->findChild<CStepEdit*>(name)) return step->edit();
  return page->findChild<QLineEdit*>(name);
}

// Language 0 rows expect English text and 1 rows Chinese; v6m picks the V6M sample instead of the
// V6k one. Reasons are compared exactly, including the two trailing spaces of the band message.
void TstFeedback::aRefusedEntrySaysWhy_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<bool>("v6m");
  QTest::addColumn<Kind>("node");
  QTest::addColumn<int>("record");
  QTest::addColumn<QString>("fieldName");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("pasted");   // typed keys go through the box's key filter, a paste does not
  QTest::addColumn<QString>("reason");
  QTest::addColumn<bool>("boxed");    // told in a message box (every frequency refusal), not the status bar
  QTest::newRow("TOT off its steps") << 0 << false << Kind::General << 0 << "tot" << "125" << false
                                     << "TOT (sec): 10 to 600 in steps of 10, or ∞" << false;
  QTest::newRow("TOT, Chinese") << 1 << false << Kind::General << 0 << "tot" << "125" << false
                                << "模拟 TOT (sec)：10 到 600，步长 10，或 ∞" << false;
  QTest::newRow("frequency off the grids") << 0 << true << Kind::Channels << 1 << "rxFrequency" << "403.001" << false
                                           << "403.001: not on the 5 kHz or 6.25 kHz grid; nearest 403.000000 or "
                                              "403.005000"
                                           << true;
  QTest::newRow("frequency, Chinese") << 1 << true << Kind::Channels << 1 << "txFrequency" << "403.004" << false
                                      << "403.004：不在 5 kHz 或 6.25 kHz 步进上；最接近的是 403.000000 或 403.005000"
                                      << true;
  QTest::newRow("frequency above the band") << 0 << false << Kind::Channels << 1 << "rxFrequency" << "480" << false
                                            << "Please enter a number between 403 and 470  " << true;
  QTest::newRow("frequency emptied") << 0 << false << Kind::Channels << 1 << "rxFrequency" << "" << false
                                     << "Frequency (MHz): 403 to 470" << true;
  QTest::newRow("Call ID 0") << 0 << false << Kind::Contacts << 1 << "callId" << "0" << false
                             << "Call ID: 1 to 9999999, not 1000000, 2000000 ... 9000000; * only after the first "
                                "three digits"
                             << false;
  QTest::newRow("frequency with a decimal comma") << 0 << false << Kind::Channels << 1 << "rxFrequency" << "404,5" << true
                                                 << "404,5: use a point as the decimal mark: 404.5" << true;
  QTest::newRow("frequency with a decimal comma, Chinese")
      << 1 << false << Kind::Channels << 1 << "txFrequency" << "404,5" << true << "404,5：请用点 (.) 作小数点：404.5"
      << true;
  QTest::newRow("Radio ID 0") << 0 << false << Kind::General << 0 << "radioId" << "0" << false << "Radio ID: 1 to 9999999"
                              << false;
}

// Select-all and Backspace empty the box first, so the typed or pasted text is its whole content
// when Return is pressed.
void TstFeedback::aRefusedEntrySaysWhy() {
  QFETCH(int, language);
  QFETCH(bool, v6m);
  QFETCH(Kind, node);
  QFETCH(int, record);
  QFETCH(QString, fieldName);
  QFETCH(QString, typed);
  QFETCH(bool, pasted);
  QFETCH(QString, reason);
  QFETCH(bool, boxed);
  // The language is set before the file is opened, ahead of every message the row checks.
  LanguageFlag = language;
  QVERIFY(open(v6m ? makeSampleV6M() : makeSampleV6k()));
  select(node, record);
  QLineEdit* box = field(fieldName);
  QVERIFY2(box, qPrintable(fieldName));
  // Taken before any key so the final comparison proves that the refused entry wrote nothing.
  const ImageBytes before = CodeplugImage;
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Backspace);
  if (pasted) {
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(box, typed);
  }
  // The answerer is set up before Return because Return is what raises the message box; when boxed
  // it expects the reason text, and its result is checked in both cases.
  ModalAnswerer answers;
  if (boxed) answers.message(reason);
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY2(answers.waitDone(3000) && answers.failures().isEmpty(), qPrintable(answers.report()));
  // A boxed refusal must leave the status bar empty, and an unboxed one must show exactly the
  // reason.
  QCOMPARE(m_frame->statusBar()->currentMessage(), boxed ? QString() : reason);
  QVERIFY(CodeplugImage == before);
}

// Each undo and redo selects the node of the record it changed, with its
// page, wherever the user is.
void TstFeedback::undoAndRedoShowTheNodeTheyChanged() {
  const ImageBytes original = makeSampleV6k();
  QVERIFY(open(original));
  select(Kind::General);
  QLineEdit* tot = field("tot");
  tot->setFocus();
  QTest::keyClick(tot, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(tot, "90");
  QTest::keyClick(tot, Qt::Key_Return);
  // The stored byte is the seconds divided by ten: typing 90 stores 9.
  QCOMPARE(CodeplugImage[kAnalogTot], 9);

  select(Kind::Channels, 2);
  auto* level = m_frame->activeChild()->currentPage()->findChild<QComboBox*>("squelchLevel");
  QVERIFY(level);
  level->setFocus();
  // Down from index 0 and Up from any other index always change the level; record 2 sits at
  // channelOffset(1), so the offsets are zero-based.
  QTest::keyClick(level, level->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
  const std::size_t levelByte = channelOffset(1) + kChSquelchBurst;
  const std::uint8_t changedLevel = CodeplugImage[levelByte];
  QVERIFY(changedLevel != original[levelByte]);

  // Moving to another node makes the undo itself bring back channel 2 and its analog page.
  select(Kind::Contacts, 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  // QTRY polls until the byte is restored, since the undo need not take effect inside the key
  // click.
  QTRY_COMPARE(CodeplugImage[levelByte], original[levelByte]);
  QCOMPARE(NavigationTree::kindOf(current()), Kind::Channel);
  QCOMPARE(NavigationTree::recordNumberOf(current()), 2);
  QCOMPARE(m_frame->activeChild()->currentPage()->metaObject()->className(), "AnalogChannelPage");

  // The second undo reverses the earlier TOT edit, so undo runs newest first.
  key(Qt::Key_Z, Qt::ControlModifier);
  QTRY_COMPARE(CodeplugImage[kAnalogTot], original[kAnalogTot]);
  QCOMPARE(NavigationTree::kindOf(current()), Kind::General);
  QVERIFY(qobject_cast<GeneralSettingsPage*>(m_frame->activeChild()->currentPage()));

  // Redo replays in the original order: first TOT back to 9 and the General node, then the squelch
  // level and channel 2.
  select(Kind::Contacts);
  key(Qt::Key_Y, Qt::ControlModifier);
  QTRY_COMPARE(CodeplugImage[kAnalogTot], 9);
  QCOMPARE(NavigationTree::kindOf(current()), Kind::General);
  key(Qt::Key_Y, Qt::ControlModifier);
  QTRY_COMPARE(CodeplugImage[levelByte], changedLevel);
  QCOMPARE(NavigationTree::recordNumberOf(current()), 2);
}

// Typing "151.4" into the closed tone list passes other tones on the way;
// the list commits each, and one undo takes the whole search back.
void TstFeedback::aDropDownSearchedByTypingIsOneUndoStep() {
  QVERIFY(open(makeSampleV6k()));
  QWidget* page = select(Kind::Channels, 1);
  auto* type = page->findChild<QComboBox*>("rxSquelchType");
  auto* tone = page->findChild<QComboBox*>("rxTplFrequency");
  QVERIFY(type && tone);
  type->setFocus();
  // The snapshot is taken after the type change, so the undo below must reverse only the tone
  // search.
  QTest::keyClick(type, Qt::Key_Down);   // CSQ -> TPL
  QCOMPARE(type->currentText(), QString("TPL"));
  const ImageBytes withTpl = CodeplugImage;

  tone->setFocus();
  // Typing into the closed list steps through matching tones; the image differs afterwards, and a
  // single Ctrl+Z must restore withTpl exactly.
  QTest::keyClicks(tone, "151.4");
  QCOMPARE(tone->currentText(), QString("151.4"));
  QVERIFY(CodeplugImage != withTpl);
  key(Qt::Key_Z, Qt::ControlModifier);
  QTRY_VERIFY(CodeplugImage == withTpl);
  key(Qt::Key_Y, Qt::ControlModifier);
  // The combo is looked up again from the page shown after the redo instead of reusing the pointer
  // held from before.
  QTRY_COMPARE(static_cast<QComboBox*>(m_frame->activeChild()->currentPage()->findChild<QComboBox*>("rxTplFrequency"))
                   ->currentText(),
               QString("151.4"));
}

// A list added and left without members: greyed in the tree, the page says
// it is not stored, and Save names it; a member makes it a list like any.
void TstFeedback::anEmptyListIsGreyedAndNamedWhenSaved() {
  QVERIFY(open(makeSampleV6k()));
  select(Kind::RxGroupLists);
  // Ctrl+G goes to the tree, focused on the group, and adds a list that appears as record 2.
  key(Qt::Key_G, Qt::ControlModifier);
  select(Kind::RxGroupLists, 2);
  QTreeWidgetItem* added = current();
  QCOMPARE(NavigationTree::recordNumberOf(added), 2);
  // A set foreground role is what marks the item as greyed.
  QVERIFY(added->data(0, Qt::ForegroundRole).isValid());
  QCOMPARE(added->toolTip(0), QString("No members: not stored until it has one"));
  auto* page = qobject_cast<MemberListPage*>(m_frame->activeChild()->currentPage());
  QVERIFY(page);
  QVERIFY(page->emptyNote()->isVisible());

  // Save reports the empty list by its name and group in the status bar.
  key(Qt::Key_S, Qt::ControlModifier);
  QTRY_COMPARE(m_frame->statusBar()->currentMessage(), QString("Empty lists left out: List02 (Rx Group Lists)"));
  ImageBytes saved{};
  // The file is read back from disk, so the checks apply to what Save wrote rather than to the
  // in-memory image.
  QCOMPARE(readCodeplugFile(m_env.path("radio.dpg").toStdString(), saved), FileStatus::Ok);
  QVERIFY(recordInUse(saved, RecordTable::RxGroupLists, 0));
  QVERIFY(recordInUse(saved, RecordTable::RxGroupLists, 2));

  page->availableBox()->setFocus();
  // Space presses the Add button; once the list has a member, the note hides and the tree item
  // loses its colour and tooltip.
  QTest::keyClick(page->addButton(), Qt::Key_Space);
  QVERIFY(!page->emptyNote()->isVisible());
  QVERIFY(!current()->data(0, Qt::ForegroundRole).isValid());
  QCOMPARE(current()->toolTip(0), QString());
}

void TstFeedback::f6MovesBetweenTheTreeAndThePage() {
  QVERIFY(open(makeSampleV6k()));
  auto* general = qobject_cast<GeneralSettingsPage*>(select(Kind::General));
  QVERIFY(general);
  // From the tree, F6 moves focus into the page, landing on the password edit; after a Tab inside
  // the page, F6 returns to the tree.
  key(Qt::Key_F6);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(general->passwordEdit()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  key(Qt::Key_F6);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_frame->activeChild()->tree()));
}

// The macro supplies main, building the test environment that the constructor takes.
KELTRA_TEST_MAIN(TstFeedback)

#include "tst_feedback.moc"
