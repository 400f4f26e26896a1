// The Channels and Contacts tables driven with real keys and clicks in a
// codeplug window: a cell edit writes the bytes and shows the message the
// record's page does for the same entry, bulk edits and pastes are all or
// nothing and one Undo step each, the row number opens the record's page.
// With KELTRA_SCREENSHOT_DIR set, both tables are saved as PNG in both
// languages.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QtTest>
#include <functional>

#include "CallPage.h"
#include "ChannelsFolderPage.h"
#include "AnalogChannelPage.h"
#include "CChildFrame.h"
#include "ContactsFolderPage.h"
#include "RecordTableModel.h"
#include "RecordTablePage.h"
#include "RowNumberHeader.h"
#include <QTableView>
#include "NavigationTree.h"
#include "CallId.h"
#include "ChannelTexts.h"
#include "CodeplugImage.h"
#include "ModalAnswerer.h"
#include "SampleCodeplugs.h"
#include "StepEdit.h"
#include "TestEnvironment.h"
#include "CodeplugText.h"
#include "Records.h"
#include <QHeaderView>
#include <QSet>
#include <QStyleOptionHeader>
#include <QSettings>
#include <QMenu>

namespace {
using Kind = NavigationTree::NodeKind;

// Table columns (OverviewTable.cpp): every row `show` prints, in its order.
constexpr int kRxFrequency = 8, kTxFrequency = 17, kTxSquelchType = 18, kPowerLevel = 24, kScanList = 2;
constexpr int kCallTypeColumn = 0, kCallIdColumn = 1;
constexpr int kChannelTypeColumn = 0, kRxChannelCode = 16;

// A codeplug window in a main window (for the status bar) whose edits reach
// its history as in the program.
struct Window {
  Window() {
    frame = new CChildFrame(nullptr);
    main.setCentralWidget(frame);
    SetMarkModifiedHook([this] { frame->recordEdit(); });
    main.resize(1600, 1000);
    main.show();
    main.activateWindow();
    active = QTest::qWaitForWindowActive(&main);
  }
  ~Window() { SetMarkModifiedHook(nullptr); }
  NavigationTree* tree() const { return frame->tree(); }
  RecordTablePage* table(Kind folder) {
    tree()->setCurrentItem(tree()->node(folder));
    return qobject_cast<RecordTablePage*>(frame->currentPage());
  }
  QString status() { return main.statusBar()->currentMessage(); }
  QMainWindow main;
  CChildFrame* frame;
  bool active = false;
};

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void clickCell(QTableView* grid, int slot, int column, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(grid->model()->index(slot, column)).center());
}

QString cellText(QTableView* grid, int slot, int column) {
  return grid->model()->index(slot, column).data().toString();
}

// The list of the cell being edited, when it is open.
QComboBox* openList(QTableView* grid) {
  auto* box = grid->findChild<QComboBox*>("gridDropDown");
  return box && box->isVisible() && box->view()->isVisible() ? box : nullptr;
}

// Types on the current cell as into a spreadsheet, then Enter: the first
// key opens the cell's box, which takes the others. Returns what had the
// focus after the first key (the box, or the grid when none opened).
QWidget* typeOnCurrentCell(QTableView* grid, const QString& text) {
  QTest::keyClicks(grid, text.left(1));
  QWidget* box = QApplication::focusWidget();
  QTest::keyClicks(box, text.mid(1));
  QTest::keyClick(box, Qt::Key_Return);
  settle();
  return box;
}

// Types into the cell's text box.
void typeInCell(QTableView* grid, int slot, int column, const QString& text) {
  clickCell(grid, slot, column);
  QVERIFY2(qobject_cast<QLineEdit*>(typeOnCurrentCell(grid, text)), "no text box opened on the cell");
}

// Picks an item of an open list by keys.
void pickInList(QComboBox* box, const QString& item) {
  const int index = box->findText(item);
  QVERIFY2(index >= 0, qPrintable("no item " + item));
  QAbstractItemView* view = box->view();
  view->setCurrentIndex(view->model()->index(index, 0));
  QTest::keyClick(view, Qt::Key_Return);
  settle();
}

// Enter on the current cell opens its list.
void pickInCell(QTableView* grid, const QString& item) {
  QTest::keyClick(grid, Qt::Key_Return);
  QComboBox* box = openList(grid);
  QVERIFY(box);
  pickInList(box, item);
}

// The same entry on the record's page.
void typeOnPage(QWidget* page, const char* field, const QString& text) {
  auto* box = page->findChild<QLineEdit*>(field);
  QVERIFY(box);
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
  settle();
}
void pickOnPage(QWidget* page, const char* field, const QString& item) {
  auto* box = page->findChild<QComboBox*>(field);
  QVERIFY(box);
  box->setFocus(Qt::MouseFocusReason);
  box->showPopup();
  pickInList(box, item);
}

QString shown(int channel, const char* label) {
  for (const TextRow& row : channelRows(CodeplugImage, channel, 0))
    if (row.label == label) return QString::fromStdString(row.value);
  return "?";
}

// Every row `show` prints for a channel, as "label = value" lines.
QStringList channelSection(const ImageBytes& image, int channel) {
  QStringList lines;
  for (const TextRow& row : channelRows(image, channel, 0))
    lines << QString::fromStdString(row.label + " = " + row.value);
  return lines;
}

// A click on a row's number (with Ctrl or Shift to add to the selection).
void clickRowNumber(QTableView* grid, int slot, Qt::KeyboardModifiers modifiers = {}) {
  QHeaderView* rows = grid->verticalHeader();
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, modifiers,
                    QPoint(rows->width() / 2, rows->sectionViewportPosition(slot) + rows->sectionSize(slot) / 2));
}

// Row number `from` pressed and dragged onto row `to`, released at
// `fraction` of that row's height; returns the slot the drop indicator
// showed before the release.
int dragRowNumber(QTableView* grid, int from, int to, double fraction) {
  auto* rows = static_cast<RowNumberHeader*>(grid->verticalHeader());
  const int x = rows->width() / 2;
  const auto at = [rows, x](int slot, double part) {
    return QPointF(x, rows->sectionViewportPosition(slot) + rows->sectionSize(slot) * part);
  };
  const auto send = [rows](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, rows->viewport()->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(rows->viewport(), &event);
  };
  send(QEvent::MouseButtonPress, at(from, 0.5), Qt::LeftButton);
  send(QEvent::MouseMove, at(to, 0.5), Qt::LeftButton);
  send(QEvent::MouseMove, at(to, fraction), Qt::LeftButton);
  const int shown = rows->dropSlot();
  send(QEvent::MouseButtonRelease, at(to, fraction), Qt::NoButton);
  settle();
  return shown;
}

// Ctrl+V of `text` from the cell on, refused with the message box `message`.
void pasteRefused(QTableView* grid, int slot, int column, const QString& text, const QString& message) {
  ModalAnswerer answers;
  answers.message(message);
  QGuiApplication::clipboard()->setText(text);
  clickCell(grid, slot, column);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  settle();
  QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
}

QByteArray imageBytes() { return QByteArray(reinterpret_cast<const char*>(CodeplugImage.data()), int(CodeplugImage.size())); }

int childCount(NavigationTree* tree, Kind folder) { return tree->node(folder)->childCount(); }

using Act = std::function<void(Window&)>;

// `show`'s rows in English, as "Section: Label = value" lines.
QSet<QString> shownLines(const ImageBytes& image) {
  QSet<QString> lines;
  for (const TextSection& section : codeplugText(image, 0))
    for (const TextRow& row : section.rows) lines << QString::fromStdString(section.title + ": " + row.label + " = " + row.value);
  return lines;
}

QStringList sorted(const QSet<QString>& lines) {
  QStringList list(lines.begin(), lines.end());
  list.sort();
  return list;
}
}  // namespace

Q_DECLARE_METATYPE(Kind)

class TstTables : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    resetProcessState("tables");
    QSettings().clear();
  }
  void cleanup() { LanguageFlag = 0; }

  // The same entry on channel 1 by its page and by its table cell: the same
  // bytes, the same message box or status bar reason.
  void cellEditEqualsPageEdit_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("v6m");
    QTest::addColumn<Act>("onPage");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("message");   // the box both show, or ""
    QTest::addColumn<QString>("status");    // the start of the reason both show, or ""
    const auto typing = [](const char* field, QString text) {
      return Act([field, text](Window& w) { typeOnPage(w.frame->currentPage(), field, text); });
    };
    const auto picking = [](const char* field, QString item) {
      return Act([field, item](Window& w) { pickOnPage(w.frame->currentPage(), field, item); });
    };
    QTest::newRow("RX frequency in band") << 0 << false << typing("rxFrequency", "404.5") << kRxFrequency << "404.5"
                                          << true << "" << "";
    QTest::newRow("RX frequency above the band")
        << 0 << false << typing("rxFrequency", "480") << kRxFrequency << "480" << true
        << "Please enter a number between 403 and 470  " << "";
    QTest::newRow("TX frequency above the band, Chinese")
        << 1 << false << typing("txFrequency", "471") << kTxFrequency << "471" << true
        << QString::fromUtf8("请在403和470之间输入一个数字, 频率错误. ") << "";
    QTest::newRow("TX frequency off the grid (V6M)")
        << 0 << true << typing("txFrequency", "403.001") << kTxFrequency << "403.001" << true
        << "403.001: not on the 5 kHz or 6.25 kHz grid; nearest 403.000000 or 403.005000" << "";
    QTest::newRow("TX squelch type TPL") << 0 << false << picking("txSquelchType", "TPL") << kTxSquelchType << "TPL"
                                         << false << "" << "";
    QTest::newRow("TX squelch type DPL") << 0 << false << picking("txSquelchType", "DPL") << kTxSquelchType << "DPL"
                                         << false << "" << "";
    QTest::newRow("power level Low") << 0 << false << picking("powerLevel", "Low") << kPowerLevel << "Low" << false
                                     << "" << "";
  }
  void cellEditEqualsPageEdit() {
    QFETCH(int, language);
    QFETCH(bool, v6m);
    QFETCH(Act, onPage);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(bool, typed);
    QFETCH(QString, message);
    QFETCH(QString, status);
    LanguageFlag = language;
    const ImageBytes start = v6m ? makeSampleV6M() : makeSampleV6k();
    QByteArray byPage, byTable;
    QString statusOnPage, statusInTable;
    {
      CodeplugImage = start;
      Window w;
      QVERIFY(w.active);
      w.tree()->selectRecord(RecordTable::Channels, 1);
      QVERIFY(qobject_cast<AnalogChannelPage*>(w.frame->currentPage()));
      ModalAnswerer answers;
      if (!message.isEmpty()) answers.message(message);
      onPage(w);
      QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
      byPage = imageBytes();
      statusOnPage = w.status();
    }
    {
      CodeplugImage = start;
      Window w;
      QTableView* grid = w.table(Kind::Channels)->grid();
      ModalAnswerer answers;
      if (!message.isEmpty()) answers.message(message);
      if (typed) {
        typeInCell(grid, 0, column, value);
      } else {
        clickCell(grid, 0, column);
        pickInCell(grid, value);
      }
      QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
      byTable = imageBytes();
      statusInTable = w.status();
    }
    QCOMPARE(byTable, byPage);
    QCOMPARE(statusInTable, statusOnPage);
    if (status.isEmpty()) QVERIFY2(statusInTable.isEmpty(), qPrintable(statusInTable));
    else QVERIFY2(statusInTable.startsWith(status), qPrintable(statusInTable));
    const bool refused = !message.isEmpty() || !status.isEmpty();
    QCOMPARE(byTable == QByteArray(reinterpret_cast<const char*>(start.data()), int(start.size())), refused);
  }

  // Power Level set on all 16 channels of the fullest codeplug at once: one
  // Undo step, redone by one Redo.
  void bulkPowerLevelOverSixteenRows() {
    CodeplugImage = makeLargestCodeplug();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    const QByteArray before = imageBytes();
    QStringList old;
    for (int ch = 1; ch <= 16; ++ch) old << shown(ch, "TX / Power Level");
    QVERIFY(old.contains("High"));
    clickCell(grid, 0, kPowerLevel);
    clickCell(grid, 15, kPowerLevel, Qt::ShiftModifier);
    pickInCell(grid, "Low");
    for (int ch = 1; ch <= 16; ++ch) QCOMPARE(shown(ch, "TX / Power Level"), QString("Low"));
    QCOMPARE(cellText(grid, 8, kPowerLevel), QString("Low"));
    const QByteArray after = imageBytes();
    QVERIFY(w.frame->canUndo());
    w.frame->undo();
    QCOMPARE(imageBytes(), before);
    QVERIFY(!w.frame->canUndo());
    w.frame->redo();
    QCOMPARE(imageBytes(), after);

    // A letter typed on the selected list cells picks the item it begins
    // and keeps the selection: Enter sets all sixteen.
    w.frame->undo();
    // (The offscreen platform leaves the window inactive after a pop-up.)
    w.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.main));
    clickCell(grid, 0, kPowerLevel);
    clickCell(grid, 15, kPowerLevel, Qt::ShiftModifier);
    QTest::keyClicks(grid, "L");
    QVERIFY2(qobject_cast<QComboBox*>(QApplication::focusWidget()), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    QCOMPARE(imageBytes(), after);
  }

  // 60 calls pasted with their heading line into free slots 8 to 67: the
  // records are made, the tree shows them, one Undo takes all away.
  void pasteSixtyCallsIntoFreeSlots() {
    CodeplugImage = makeSampleV6k();
    Window w;
    RecordTablePage* table = w.table(Kind::Contacts);
    QTableView* grid = table->grid();
    QCOMPARE(childCount(w.tree(), Kind::Contacts), 6);
    QString text = "Call Type\tCall ID\n";
    for (int i = 0; i < 60; ++i) text += QString("Group Call\t%1\n").arg(5000 + i);
    QGuiApplication::clipboard()->setText(text);
    clickCell(grid, 7, kCallTypeColumn);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    settle();
    QCOMPARE(childCount(w.tree(), Kind::Contacts), 66);
    QCOMPARE(QString::fromStdString(callIdText(CodeplugImage, 7)), QString("5000"));
    QCOMPARE(QString::fromStdString(callIdText(CodeplugImage, 66)), QString("5059"));
    // Call 8's ID 5000: seven nibbles and a last 0 nibble, right-aligned.
    const QByteArray id(reinterpret_cast<const char*>(&CodeplugImage[callOffset(7) + kCallId]), 4);
    QCOMPARE(id, QByteArray::fromHex("00050000"));
    QCOMPARE(cellText(grid, 66, kCallIdColumn), QString("5059"));
    w.frame->undo();
    QCOMPARE(childCount(w.tree(), Kind::Contacts), 6);
    QVERIFY(!callInUse(CodeplugImage, 7));
    w.frame->redo();
    QCOMPARE(childCount(w.tree(), Kind::Contacts), 66);
    QVERIFY(callInUse(CodeplugImage, 66));
  }

  // A paste with one frequency out of the band changes nothing and names
  // the row; so does a bulk edit that one row refuses.
  void refusedRowChangesNothing_data() {
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("message");
    QTest::newRow("paste, third row above the band")
        << Act([](Window& w) {
             QTableView* grid = w.table(Kind::Channels)->grid();
             QGuiApplication::clipboard()->setText("404.5\n405\n480\n");
             clickCell(grid, 0, kRxFrequency);
             QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
           })
        << "Nothing was changed; these cells were not taken:\r\n"
           "Channel03: RX / Frequency (MHz) = 480: Please enter a number between 403 and 470  ";
    QTest::newRow("paste, a second All Call")
        << Act([](Window& w) {
             QTableView* grid = w.table(Kind::Contacts)->grid();
             QGuiApplication::clipboard()->setText("Call Type\tCall ID\nGroup Call\t77\nAll Call\t*******\n");
             clickCell(grid, 7, kCallTypeColumn);
             QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
           })
        << "Nothing was changed; these cells were not taken:\r\n"
           "Call009: [Contacts / Call 9]: Unable to add. Maximum of 1 All Call is allowed. ";
    // Cells every box takes, one of which the entry rules refuse: nothing
    // is entered, not even the cells before it.
    QTest::newRow("paste, a power level the list does not offer")
        << Act([](Window& w) {
             QTableView* grid = w.table(Kind::Channels)->grid();
             QGuiApplication::clipboard()->setText("Low\nMedium\n");
             clickCell(grid, 0, kPowerLevel);
             QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
           })
        << "Nothing was changed; these cells were not taken:\r\n"
           "Channel02: TX / Power Level = Medium: the list offers Low, High";
    QTest::newRow("paste, a squelch type onto a digital channel")
        << Act([](Window& w) {
             QTableView* grid = w.table(Kind::Channels)->grid();
             QGuiApplication::clipboard()->setText("DPL\nDPL\n");
             clickCell(grid, 1, kTxSquelchType);
             QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
           })
        << "Nothing was changed; these cells were not taken:\r\n"
           "Channel03: TX / Squelch Type = DPL: the field does not apply here";
  }
  void refusedRowChangesNothing() {
    QFETCH(Act, act);
    QFETCH(QString, message);
    CodeplugImage = makeSampleV6k();
    const QByteArray before = imageBytes();
    Window w;
    ModalAnswerer answers;
    answers.message(message);
    act(w);
    settle();
    QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
    QCOMPARE(imageBytes(), before);
    QVERIFY(!w.frame->canUndo());
  }

  // A bulk edit of TX Squelch Type over channels 1 to 6 of the V6k sample,
  // three analog and three digital: the analog channels take TPL, the
  // digital ones keep "N/A" and every byte. One Undo step.
  void bulkEditPassesOverNotApplicableCells() {
    CodeplugImage = makeSampleV6k();
    const ImageBytes start = CodeplugImage;
    const QByteArray before = imageBytes();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    QStringList squelch;
    for (int ch = 1; ch <= 6; ++ch) squelch << shown(ch, "TX / Squelch Type");
    QCOMPARE(squelch, QStringList({"CSQ", "TPL", "N/A", "N/A", "DPL", "N/A"}));
    ModalAnswerer answers;   // none expected
    // From the last row up: the current cell, where Enter opens the list,
    // is channel 1's.
    clickCell(grid, 5, kTxSquelchType);
    clickCell(grid, 0, kTxSquelchType, Qt::ShiftModifier);
    pickInCell(grid, "TPL");
    QVERIFY2(answers.failures().isEmpty(), qPrintable(answers.report()));
    squelch.clear();
    for (int ch = 1; ch <= 6; ++ch) squelch << shown(ch, "TX / Squelch Type");
    QCOMPARE(squelch, QStringList({"TPL", "TPL", "N/A", "N/A", "TPL", "N/A"}));
    QCOMPARE(cellText(grid, 4, kTxSquelchType), QString("TPL"));
    QCOMPARE(cellText(grid, 5, kTxSquelchType), QString("N/A"));
    for (int ch : {3, 4, 6}) QCOMPARE(channelSection(CodeplugImage, ch), channelSection(start, ch));
    QVERIFY(w.frame->canUndo());
    w.frame->undo();
    QCOMPARE(imageBytes(), before);
    QVERIFY(!w.frame->canUndo());
  }

  // Rows pasted from a row down: the last one on the table's last row is
  // taken; one row further, nothing is (cells of records, and new calls
  // made by their Call Type cells).
  void pasteUpToTheLastRow_data() {
    QTest::addColumn<bool>("channels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("top");
    QTest::addColumn<QStringList>("entered");   // the rows' values after the paste, or none
    const QString twoCalls = "Call Type\tCall ID\nGroup Call\t7001\nGroup Call\t7002\n";
    QTest::newRow("cells, last on channel 16") << true << "404.5\n405\n" << 14
                                               << QStringList({"404.500000", "405.000000"});
    QTest::newRow("cells, one past channel 16") << true << "404.5\n405\n" << 15 << QStringList();
    QTest::newRow("calls with their Call Type, last in call 128") << false << twoCalls << 126 << QStringList({"7001", "7002"});
    QTest::newRow("calls with their Call Type, one past call 128") << false << twoCalls << 127 << QStringList();
  }
  // Whole records (channels 1 and 2 copied by their row numbers) pasted
  // from a row down: onto channels 15 and 16, after the question, they are
  // taken; from channel 16, nothing is.
  void pasteWholeRecordsUpToTheLastRow() {
    CodeplugImage = makeLargestCodeplug();
    const ImageBytes start = CodeplugImage;
    const QByteArray before = imageBytes();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    clickRowNumber(grid, 0);
    clickRowNumber(grid, 1, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().count('\n') == 3);
    {
      ModalAnswerer answers;
      answers.message("The pasted rows go past the last row of the table.");
      grid->scrollTo(grid->model()->index(15, 0));
      clickCell(grid, 15, 0);
      QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
      settle();
      QVERIFY2(answers.waitDone() && answers.failures().isEmpty(), qPrintable(answers.report()));
      QCOMPARE(imageBytes(), before);
    }
    ModalAnswerer answers;
    answers.anyMessage(QMessageBox::Yes);   // replace channels 15 and 16
    clickCell(grid, 14, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    settle();
    QVERIFY2(answers.waitDone() && answers.failures().isEmpty(), qPrintable(answers.report()));
    // Channels 15 and 16 now read as channels 1 and 2 did.
    const QStringList copied = channelSection(start, 1) + channelSection(start, 2);
    QCOMPARE(channelSection(CodeplugImage, 15) + channelSection(CodeplugImage, 16), copied);
    QVERIFY(channelSection(start, 15) + channelSection(start, 16) != copied);
  }
  void pasteUpToTheLastRow() {
    QFETCH(bool, channels);
    QFETCH(QString, text);
    QFETCH(int, top);
    QFETCH(QStringList, entered);
    CodeplugImage = channels ? makeLargestCodeplug() : makeSampleV6k();
    const QByteArray before = imageBytes();
    Window w;
    QTableView* grid = w.table(channels ? Kind::Channels : Kind::Contacts)->grid();
    const int column = channels ? kRxFrequency : kCallTypeColumn;
    QCOMPARE(grid->model()->rowCount(), channels ? 16 : 128);
    grid->scrollTo(grid->model()->index(top, column));
    ModalAnswerer answers;
    if (entered.isEmpty()) answers.message("The pasted rows go past the last row of the table.");
    QGuiApplication::clipboard()->setText(text);
    clickCell(grid, top, column);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    settle();
    QVERIFY2(answers.waitDone() && answers.failures().isEmpty(), qPrintable(answers.report()));
    if (entered.isEmpty()) {
      QCOMPARE(imageBytes(), before);
      QVERIFY(!w.frame->canUndo());
      return;
    }
    QStringList values;
    for (int slot : {top, top + 1})
      values << (channels ? shown(slot + 1, "RX / Frequency (MHz)") : QString::fromStdString(callIdText(CodeplugImage, slot)));
    QCOMPARE(values, entered);
  }

  // A frequency the radio would hold as another is refused, never cut:
  // typed alone, the reason shows in the status bar; pasted in Chinese with
  // other bad cells of its column, every cell is listed in Chinese.
  void frequencyTheRadioWouldCutIsRefused() {
    CodeplugImage = makeSampleV6k();
    const QByteArray before = imageBytes();
    {
      Window w;
      ModalAnswerer answers;
      answers.message("404.00001: the radio cannot hold this frequency exactly; the nearest it holds: "
                      "404.000000 or 404.000063");
      typeInCell(w.table(Kind::Channels)->grid(), 0, kRxFrequency, "404.00001");
      QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
      QCOMPARE(imageBytes(), before);
    }
    LanguageFlag = 1;
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    pasteRefused(grid, 0, kRxFrequency, "405.0001\n404,5\n480\n",
                 QString::fromUtf8(
                     "未做任何更改；以下单元格未被接受：\r\n"
                     "信道01：接收 / 频率 (MHz) = 405.0001：电台无法精确保存这个频率；最接近的可保存频率：405.000063 或 405.000125\r\n"
                     "信道02：接收 / 频率 (MHz) = 404,5：请用点 (.) 作小数点：404.5\r\n"
                     "信道03：接收 / 频率 (MHz) = 480：请在403和470之间输入一个数字, 频率错误. "));
    QCOMPARE(imageBytes(), before);
  }

  // Esc cancels; Enter on a selected row opens the record's page; Delete
  // puts None into a list cell; Ctrl+C copies the cells with their headings.
  void keys() {
    CodeplugImage = makeSampleV6k();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    const QByteArray start = imageBytes();
    // Esc leaves a text box and an open list without a change.
    clickCell(grid, 0, kRxFrequency);
    QTest::keyClicks(grid, "9");
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_Escape);
    settle();
    clickCell(grid, 0, kPowerLevel);
    QTest::keyClick(grid, Qt::Key_Return);
    QComboBox* list = openList(grid);
    QVERIFY(list);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    settle();
    QVERIFY(!openList(grid));
    // The grid has the window's focus again (the offscreen platform leaves
    // the window inactive after a pop-up).
    QCOMPARE(w.main.focusWidget(), grid);
    w.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.main));
    QCOMPARE(cellText(grid, 0, kRxFrequency), QString("403.525000"));
    QCOMPARE(imageBytes(), start);
    QVERIFY(!w.frame->canUndo());

    clickCell(grid, 0, kScanList);
    QCOMPARE(cellText(grid, 0, kScanList), QString("List1"));
    QTest::keyClick(grid, Qt::Key_Delete);
    settle();
    QCOMPARE(shown(1, "Scan List"), QString("None"));
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("Allow Talkaround\tRX / Frequency (MHz)\nDisabled\t403.525000\n"));
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(grid->currentIndex().column(), 0);
    QTest::keyClick(grid, Qt::Key_Space, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(qobject_cast<AnalogChannelPage*>(w.frame->currentPage()));
    QCOMPARE(CurrentChannelNumber, 0);
  }

  // The Call ID cell of an Individual Call refuses "*" as the call page
  // does: the page's reason in the status bar, the ID unchanged.
  void callIdRefusedAsOnThePage() {
    CodeplugImage = makeSampleV6k();
    int individual = -1;
    for (int i = 0; i < 8 && individual < 0; ++i)
      if (callInUse(CodeplugImage, i) && callRecordTypeOf(CodeplugImage, i) == CallRecordType::Individual) individual = i;
    QVERIFY(individual >= 0);
    const QByteArray before = imageBytes();
    Window w;
    typeInCell(w.table(Kind::Contacts)->grid(), individual, kCallIdColumn, "123*");
    QCOMPARE(imageBytes(), before);
    QCOMPARE(w.status(), QString("Call ID: 1 to 9999999, not 1000000, 2000000 ... 9000000; no * in an individual call"));
  }

  // Leading zeros typed into a Call ID cell are taken as the call page
  // takes them: 0042 is stored and shown as 42.
  void callIdWithLeadingZerosAsOnThePage() {
    CodeplugImage = makeSampleV6k();
    Window w;
    typeInCell(w.table(Kind::Contacts)->grid(), 0, kCallIdColumn, "0042");
    const QByteArray id(reinterpret_cast<const char*>(&CodeplugImage[callOffset(0) + kCallId]), 4);
    QCOMPARE(id.toHex(' '), QByteArray("00 00 04 20"));
    QCOMPARE(cellText(w.table(Kind::Contacts)->grid(), 0, kCallIdColumn), QString("42"));
    QCOMPARE(w.status(), QString());
  }

  // The table shows the image as it is: a channel added in the tree shows
  // at once and edits like any other; an undo empties its row again.
  void tableFollowsTheImage() {
    CodeplugImage = makeSampleV6k();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    QCOMPARE(cellText(grid, 6, kRxFrequency), QString());
    w.tree()->addChannelRecord(NewChannel::Analog);
    settle();
    QCOMPARE(cellText(grid, 6, kRxFrequency), QString("403.525000"));
    typeInCell(grid, 6, kRxFrequency, "404.5");
    QCOMPARE(shown(7, "RX / Frequency (MHz)"), QString("404.500000"));
    QCOMPARE(cellText(grid, 6, kRxFrequency), QString("404.500000"));
    w.frame->undo();
    w.frame->undo();
    w.tree()->setCurrentItem(w.tree()->node(Kind::Channels));
    settle();
    QVERIFY(!channelInUse(CodeplugImage, 6));
    QCOMPARE(cellText(grid, 6, kRxFrequency), QString());
  }

  // Channels 3 and 4 copied whole from one codeplug and pasted onto
  // Channel 1 and the free Channel 7 of another that has no RX group list
  // 3: one question names the record replaced, the list reference becomes
  // None with a message, every other row equals the copy, one Undo.
  void wholeRecordsAcrossCodeplugs_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("cleared");
    QTest::newRow("English") << 0 << "Replace these records with the pasted ones?\r\nChannel01"
                             << "These lists and calls do not exist in this codeplug; they were set to None:\r\n"
                                "Channel07: RX / Group List = List3";
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("用粘贴的记录替换以下记录？\r\n信道01")
                             << QString::fromUtf8("本编程文件中没有以下列表和呼叫，已设为无：\r\n信道07: 接收 / 组列表 = 列表3");
  }
  void wholeRecordsAcrossCodeplugs() {
    QFETCH(int, language);
    QFETCH(QString, question);
    QFETCH(QString, cleared);
    LanguageFlag = language;
    const ImageBytes source = makeSampleV6k();
    {
      CodeplugImage = source;
      Window w;
      QTableView* grid = w.table(Kind::Channels)->grid();
      clickRowNumber(grid, 2);
      clickRowNumber(grid, 3, Qt::ShiftModifier);
      QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text().count('\n'), 3);
    ImageBytes target = makeSampleV6k();
    freeRxGroupList(target, 2);
    unlinkRxGroupList(target, 2);
    CodeplugImage = target;
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    clickRowNumber(grid, 0);
    clickRowNumber(grid, 6, Qt::ControlModifier);
    ModalAnswerer answers;
    answers.message(question, QMessageBox::Yes).message(cleared);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
    QCOMPARE(channelSection(CodeplugImage, 1), channelSection(source, 3));
    QStringList expected = channelSection(source, 4);
    expected.replaceInStrings("RX / Group List = List3", "RX / Group List = None");
    QCOMPARE(channelSection(CodeplugImage, 7), expected);
    QCOMPARE(childCount(w.tree(), Kind::Channels), 7);
    w.frame->undo();
    QVERIFY(CodeplugImage == target);
    QVERIFY(!w.frame->canUndo());
  }

  // Call 3 (an individual call) pasted whole over Call 7, a group call that
  // RX group list 3 holds and channel 6 names: the question names the list
  // that cannot hold the new call before anything changes, and No leaves
  // the codeplug as it was.
  void wholeRecordOfAnotherKindNamesTheReferencesItDrops() {
    LanguageFlag = 0;
    CodeplugImage = makeSampleV6k();
    const ImageBytes before = CodeplugImage;
    Window w;
    QTableView* grid = w.table(Kind::Contacts)->grid();
    clickRowNumber(grid, 2);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    clickRowNumber(grid, 6);
    const QString question = "Replace these records with the pasted ones?\r\nCall007\r\n\r\n"
                             "[Rx Group Lists / List 3]: Members = Call 7: removed";
    ModalAnswerer no;
    no.message(question, QMessageBox::No);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(no.waitDone() && no.failures().isEmpty(), qPrintable(no.report()));
    QVERIFY(CodeplugImage == before);
  }

  // Delete on two row numbers deletes those channels as the tree does
  // (their scan list memberships go), after a question; Delete on a cell
  // that holds no list says why nothing changed.
  void deleteRows_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("reason");
    QTest::newRow("English") << 0 << "Delete these records?\r\nChannel02, Channel03"
                             << "Delete clears only the list cells (to None); select row numbers to delete records.";
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("删除以下记录？\r\n信道02, 信道03")
                             << QString::fromUtf8("删除键只将列表单元格设为无；要删除记录，请选择行号。");
  }
  void deleteRows() {
    QFETCH(int, language);
    QFETCH(QString, question);
    QFETCH(QString, reason);
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    const QByteArray before = imageBytes();
    clickCell(grid, 0, kRxFrequency);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(w.status(), reason);
    QCOMPARE(imageBytes(), before);
    clickRowNumber(grid, 1);
    clickRowNumber(grid, 2, Qt::ShiftModifier);
    ModalAnswerer answers;
    answers.message(question, QMessageBox::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
    QVERIFY(!channelInUse(CodeplugImage, 1) && !channelInUse(CodeplugImage, 2));
    QCOMPARE(QString::fromStdString(shownRow(CodeplugImage, "Scan Lists / List 1", "Members")), QString("CH1 CH5"));
    QCOMPARE(cellText(grid, 1, kRxFrequency), QString());
    QCOMPARE(childCount(w.tree(), Kind::Channels), 4);
    w.frame->undo();
    QCOMPARE(imageBytes(), before);
    // Every row: the question names the records deleted and the last one,
    // which stays as the tree keeps one.
    clickRowNumber(grid, 0);
    clickRowNumber(grid, 15, Qt::ShiftModifier);
    ModalAnswerer all;
    all.message(language ? QString::fromUtf8("删除以下记录？\r\n信道01, 信道02, 信道03, 信道04, 信道05\r\n"
                                             "信道06 保留：写频数据至少保留一条。")
                         : QString("Delete these records?\r\nChannel01, Channel02, Channel03, Channel04, Channel05\r\n"
                                   "Channel06 stays: a codeplug keeps at least one."),
                QMessageBox::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY2(all.waitDone(), qPrintable(all.report()));
    QCOMPARE(countInUse(CodeplugImage, RecordTable::Channels), 1);
    QVERIFY(channelInUse(CodeplugImage, 5));
    QCOMPARE(childCount(w.tree(), Kind::Channels), 1);
  }

  // Records move with their references: Alt+Down on Channel 1, the row
  // number of Channel 5 dragged to row 1, the calls sorted by ID; each one
  // Undo step.
  void moveRows() {
    CodeplugImage = makeSampleV6k();
    Window w;
    RecordTablePage* table = w.table(Kind::Channels);
    QTableView* grid = table->grid();
    const QByteArray start = imageBytes();
    clickCell(grid, 0, kRxFrequency);
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    settle();
    QCOMPARE(shown(1, "RX / Frequency (MHz)"), QString("410.250000"));
    QCOMPARE(shown(2, "RX / Frequency (MHz)"), QString("403.525000"));
    QCOMPARE(QString::fromStdString(shownRow(CodeplugImage, "Scan Lists / List 1", "Members")), QString("CH1(P) CH2 CH3 CH5"));
    QCOMPARE(grid->currentIndex().row(), 1);
    w.frame->undo();
    QCOMPARE(imageBytes(), start);

    // Row number 5 dragged onto row 1.
    dragRowNumber(grid, 4, 0, 0.5);
    QCOMPARE(shown(1, "RX / Frequency (MHz)"), QString("462.562500"));
    QCOMPARE(shown(2, "RX / Frequency (MHz)"), QString("403.525000"));
    QCOMPARE(shown(6, "RX / Frequency (MHz)"), QString("469.975000"));
    QCOMPARE(QString::fromStdString(shownRow(CodeplugImage, "Scan Lists / List 1", "Members")), QString("CH1 CH2 CH3(P) CH4"));
    QCOMPARE(grid->verticalHeader()->logicalIndex(0), 0);   // the rows stay in slot order
    w.frame->undo();
    QCOMPARE(imageBytes(), start);

    RecordTablePage* calls = w.table(Kind::Contacts);
    emit calls->sortRequested();
    settle();
    QStringList ids;
    for (int slot = 0; slot < 7; ++slot) ids << cellText(calls->grid(), slot, kCallIdColumn);
    // The calls fill the slots they held (slot 6 stays free), in ID order,
    // the All Call last.
    QCOMPARE(ids, QStringList({"100", "200", "300", "1001", "1002", "", "*******"}));
    w.frame->undo();
    QCOMPARE(imageBytes(), start);
  }

  // The columns: the rarer ones hidden at first, a column hidden and one
  // moved are kept for the next window; Shift+Space and Ctrl+Space select
  // the row and the column.
  void columnsChosenAndKept() {
    CodeplugImage = makeSampleV6k();
    {
      Window w;
      QTableView* grid = w.table(Kind::Channels)->grid();
      QHeaderView* header = grid->horizontalHeader();
      QVERIFY(header->isSectionHidden(3));   // Auto Scan
      QVERIFY(!header->isSectionHidden(kPowerLevel));
      header->setSectionHidden(kPowerLevel, true);
      header->moveSection(header->visualIndex(kTxFrequency), 0);
      clickCell(grid, 2, kRxFrequency);
      QTest::keyClick(grid, Qt::Key_Space, Qt::ShiftModifier);
      QCOMPARE(w.table(Kind::Channels)->selectedRecordSlots(), std::vector<int>{2});
      QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
      QVERIFY(grid->selectionModel()->isColumnSelected(kRxFrequency, {}));
    }
    Window w;
    QHeaderView* header = w.table(Kind::Channels)->grid()->horizontalHeader();
    QVERIFY(header->isSectionHidden(kPowerLevel));
    QCOMPARE(header->logicalIndex(0), kTxFrequency);
    w.table(Kind::Channels)->showDefaultColumns();
    QVERIFY(!header->isSectionHidden(kPowerLevel));
    QCOMPARE(header->logicalIndex(0), 0);
  }

  // Not a check: writes PNGs for a person to look at: both tables and a
  // channel page in a 1024x768 window, both languages (run with
  // QT_SCALE_FACTOR=2 for 200 %; the file names then end in -200).
  // A key typed on a cell edits that cell or nothing: a free slot's cell
  // makes the record (of the kind the tree's Add makes first, or the one
  // that has the column), a cell that takes no value says why in the status
  // bar and opens no box. No key ever jumps to another row.
  void keysOnCells_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<Kind>("folder");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("added");   // the rows `show` gains, or none
    QTest::addColumn<QString>("status");      // the status bar's reason when nothing changes
    QTest::newRow("free call slot, Call ID")
        << 0 << Kind::Contacts << 7 << kCallIdColumn << "2999"
        << QStringList{"Contacts / Call 8: Call ID = 2999", "Contacts / Call 8: Call Receive Tone = Disabled",
                       "Contacts / Call 8: Call Type = Group Call"}
        << "";
    QTest::newRow("free channel slot, TX frequency")
        << 0 << Kind::Channels << 8 << kTxFrequency << "410.5" << QStringList{"Channels / Channel 9: Channel Type = Analog",
                                                                                "Channels / Channel 9: TX / Frequency (MHz) = 410.500000"}
        << "";
    QTest::newRow("free channel slot, a digital column")
        << 0 << Kind::Channels << 8 << kRxChannelCode << "15"
        << QStringList{"Channels / Channel 9: Channel Type = Digital", "Channels / Channel 9: RX / Channel Code = 15"} << "";
    QTest::newRow("free channel slot, a list cell")
        << 0 << Kind::Channels << 8 << kPowerLevel << "L"
        << QStringList{"Channels / Channel 9: Channel Type = Analog", "Channels / Channel 9: TX / Power Level = Low"} << "";
    QTest::newRow("N/A cell") << 0 << Kind::Channels << 0 << kRxChannelCode << "15" << QStringList()
                              << "Channel01 has no RX / Channel Code (N/A): nothing was changed.";
    QTest::newRow("N/A cell, Chinese") << 1 << Kind::Channels << 0 << kRxChannelCode << "15" << QStringList()
                                       << QString::fromUtf8("信道01 没有 接收 / 信道码 (N/A)：未做任何更改。");
    QTest::newRow("the All Call's ID") << 0 << Kind::Contacts << 4 << kCallIdColumn << "2" << QStringList()
                                       << "Call005 (All Call): Call ID is fixed: nothing was changed.";
    QTest::newRow("a record's kind")
        << 0 << Kind::Channels << 0 << kChannelTypeColumn << "D" << QStringList()
        << "Channel01: the Channel Type changes only with a whole record pasted over it (select its row number): nothing "
           "was changed.";
  }
  void keysOnCells() {
    QFETCH(int, language);
    QFETCH(Kind, folder);
    QFETCH(int, slot);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, added);
    QFETCH(QString, status);
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();
    const QSet<QString> before = shownLines(CodeplugImage);
    Window w;
    QTableView* grid = w.table(folder)->grid();
    clickCell(grid, slot, column);
    QCOMPARE(typeOnCurrentCell(grid, typed) != grid, !added.isEmpty());   // a box opened, or none
    const QSet<QString> after = shownLines(CodeplugImage);
    QCOMPARE(sorted(before - after), QStringList());
    if (added.isEmpty()) {
      QCOMPARE(sorted(after - before), QStringList());
      QCOMPARE(w.status(), status);
      QCOMPARE(grid->currentIndex(), grid->model()->index(slot, column));
      return;
    }
    // The record made, and nothing else.
    const QString made = added.front().section(':', 0, 0) + ": ";
    for (const QString& line : after - before) QVERIFY2(line.startsWith(made), qPrintable(line));
    for (const QString& line : added) QVERIFY2(after.contains(line), qPrintable(line));
    QCOMPARE(childCount(w.tree(), folder), childCount(Window().tree(), folder));
    w.frame->undo();
    QCOMPARE(shownLines(CodeplugImage), before);
  }

  // A cell edited outside the rows selected in its column (Ctrl+click to
  // another cell, or away from a selected one; F2 or a typed key) takes the
  // value alone.
  void aCellEditedOutsideTheSelectionTakesTheValueAlone_data() {
    QTest::addColumn<int>("ctrlClickRow");   // the row of the TX frequency cell Ctrl+clicked
    QTest::addColumn<int>("ctrlClickColumn");
    QTest::addColumn<bool>("f2");
    QTest::newRow("Ctrl+click on another column, F2") << 4 << kTxFrequency << true;
    QTest::newRow("Ctrl+click on another column, typed") << 4 << kTxFrequency << false;
    QTest::newRow("Ctrl+click off a selected cell, F2") << 1 << kRxFrequency << true;
    QTest::newRow("Ctrl+click off a selected cell, typed") << 1 << kRxFrequency << false;
  }
  void aCellEditedOutsideTheSelectionTakesTheValueAlone() {
    QFETCH(int, ctrlClickRow);
    QFETCH(int, ctrlClickColumn);
    QFETCH(bool, f2);
    CodeplugImage = makeSampleV6k();
    const QSet<QString> before = shownLines(CodeplugImage);
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    clickCell(grid, 0, kRxFrequency);
    clickCell(grid, 2, kRxFrequency, Qt::ShiftModifier);   // RX of channels 1 to 3
    clickCell(grid, ctrlClickRow, ctrlClickColumn, Qt::ControlModifier);
    if (f2) QTest::keyClick(grid, Qt::Key_F2);
    else QTest::keyClicks(grid, "4");
    QWidget* box = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(box));
    if (f2) QTest::keyClicks(box, "4");
    QTest::keyClicks(box, "04.5");
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    const QString field = ctrlClickColumn == kTxFrequency ? "TX / Frequency (MHz)" : "RX / Frequency (MHz)";
    QCOMPARE(sorted(shownLines(CodeplugImage) - before),
             QStringList{QString("Channels / Channel %1: %2 = 404.500000").arg(ctrlClickRow + 1).arg(field)});
  }

  // Enter after an edit enters the value and moves the cursor one row down,
  // with no box left open, for a text cell and a list cell alike.
  void enterEntersAndMovesOneRowDown_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("text cell") << kRxFrequency << "405" << "Channels / Channel 2: RX / Frequency (MHz) = 405.000000";
    QTest::newRow("list cell") << kPowerLevel << "L" << "Channels / Channel 2: TX / Power Level = Low";
  }
  void enterEntersAndMovesOneRowDown() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    CodeplugImage = makeSampleV6k();
    const QSet<QString> before = shownLines(CodeplugImage);
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    clickCell(grid, 1, column);
    QVERIFY(typeOnCurrentCell(grid, typed) != grid);
    QVERIFY(shownLines(CodeplugImage).contains(line));
    QCOMPARE(sorted(before - shownLines(CodeplugImage)).size(), 1);
    QCOMPARE(grid->currentIndex(), grid->model()->index(2, column));
    QCOMPARE(QApplication::focusWidget(), grid);
  }

  // A refused frequency (off the grid as out of the band) is told in a box,
  // and Enter then leaves the cursor on its cell.
  void aRefusedValueKeepsTheCursorOnItsCell() {
    CodeplugImage = makeSampleV6M();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    ModalAnswerer answers;
    answers.message("403.001: not on the 5 kHz or 6.25 kHz grid; nearest 403.000000 or 403.005000");
    typeInCell(grid, 1, kTxFrequency, "403.001");
    QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, kTxFrequency));
    QCOMPARE(w.status(), QString());
  }

  // The row numbers read the record numbers 1 .. N from the top, also after
  // a drag.
  void rowNumbersReadTheRecordNumbers() {
    CodeplugImage = makeLargestCodeplug();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    const auto numbers = [grid] {
      QStringList shown;
      QHeaderView* rows = grid->verticalHeader();
      for (int visual = 0; visual < rows->count(); ++visual)
        shown << grid->model()->headerData(rows->logicalIndex(visual), Qt::Vertical).toString();
      return shown;
    };
    QStringList expected;
    for (int n = 1; n <= 16; ++n) expected << QString::number(n);
    QCOMPARE(numbers(), expected);
    dragRowNumber(grid, 1, 3, 0.5);
    QCOMPARE(numbers(), expected);
  }

  // A row number dropped on a row moves the record to that row's slot,
  // wherever on the row it is dropped, as `keltra-cli move FROM TO` does;
  // the drop indicator shows that slot.
  void aDraggedRowLandsOnTheRowUnderThePointer_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("fraction");   // where on the row it is dropped, from its top
    QTest::newRow("2 onto the middle of 4") << 2 << 4 << 0.5;
    QTest::newRow("2 onto the top of 4") << 2 << 4 << 0.2;
    QTest::newRow("2 onto the bottom of 4") << 2 << 4 << 0.8;
    QTest::newRow("1 onto 16") << 1 << 16 << 0.5;
    QTest::newRow("4 onto the middle of 2") << 4 << 2 << 0.5;
    QTest::newRow("4 onto the bottom of 2") << 4 << 2 << 0.8;
    QTest::newRow("16 onto 1") << 16 << 1 << 0.3;
  }
  void aDraggedRowLandsOnTheRowUnderThePointer() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, fraction);
    CodeplugImage = makeLargestCodeplug();
    const ImageBytes before = CodeplugImage;
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    grid->scrollTo(grid->model()->index(std::max(from, to) - 1, 0));
    QCOMPARE(dragRowNumber(grid, from - 1, to - 1, fraction), to - 1);
    const auto record = [](const ImageBytes& image, int slot) {
      return QByteArray(reinterpret_cast<const char*>(image.data() + channelOffset(slot)), int(kChannelSize));
    };
    QCOMPARE(record(CodeplugImage, to - 1), record(before, from - 1));
    // The records between moved by one towards the free place.
    const int step = from < to ? 1 : -1;
    for (int slot = from; slot != to; slot += step) QCOMPARE(record(CodeplugImage, slot - 1), record(before, slot - 1 + step));
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(grid->selectionModel()->selectedRows().front().row(), to - 1);
  }

  // A bulk paste that changes nothing names every refused cell, also
  // several of one row.
  void aBulkPasteNamesEveryRefusedCell() {
    CodeplugImage = makeSampleV6k();
    const QByteArray before = imageBytes();
    Window w;
    QTableView* grid = w.table(Kind::Channels)->grid();
    QHeaderView* header = grid->horizontalHeader();
    // Power Level, then the columns shown after it.
    QStringList next;
    for (int v = header->visualIndex(kPowerLevel); v < header->count() && next.size() < 2; ++v)
      if (!header->isSectionHidden(header->logicalIndex(v))) next << QString::number(header->logicalIndex(v));
    QCOMPARE(next, QStringList({QString::number(kPowerLevel), "27"}));   // TX / Contact Name
    pasteRefused(grid, 0, kPowerLevel, "Medium\tCall099\nMedium\tNone\n",
                 "Nothing was changed; these cells were not taken:\r\n"
                 "Channel01: TX / Power Level = Medium: the list offers Low, High\r\n"
                 "Channel01: TX / Contact Name = Call099: the list offers None, Call001, Call002, Call003, Call004, "
                 "Call005, Call007\r\n"
                 "Channel02: TX / Power Level = Medium: the list offers Low, High");
    QCOMPARE(imageBytes(), before);
  }

  // At the default widths every heading shows whole on its two lines, in
  // both languages.
  void headingsFitTheirColumns_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Chinese") << 1;
  }
  void headingsFitTheirColumns() {
    QFETCH(int, language);
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();
    Window w;
    for (Kind folder : {Kind::Channels, Kind::Contacts}) {
      QTableView* grid = w.table(folder)->grid();
      QHeaderView* header = grid->horizontalHeader();
      QStyleOptionHeader option;
      option.initFrom(header);
      const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
      for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        const QRect room(0, 0, header->sectionSize(c) - 2 * margin, header->height() - 2 * margin);
        const QRect needed = header->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, heading);
        QVERIFY2(room.contains(needed), qPrintable(QString("%1: %2 in %3x%4").arg(heading).arg(needed.width())
                                                        .arg(room.width()).arg(room.height())));
      }
    }
  }

  void screenshots() {
    const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
    const QString scale = qgetenv("QT_SCALE_FACTOR") == "2" ? "-200" : "";
    for (int language : {0, 1}) {
      LanguageFlag = language;
      CodeplugImage = makeLargestCodeplug();
      for (std::size_t i = 20; i < kCallCount; ++i) CodeplugImage[callOffset(i) + kCallKind] = 0;   // free slots too
      Window w;
      w.main.resize(1024, 768);
      const auto save = [&](const char* name) {
        settle();
        const QString file = QString("%1/table-%2-%3%4.png").arg(QString(dir), name, language ? "zh" : "en", scale);
        QVERIFY(w.main.grab().save(file));
      };
      w.table(Kind::Channels);
      save("channels");
      w.table(Kind::Contacts);
      save("contacts");
      w.tree()->selectRecord(RecordTable::Channels, 1);
      save("channel-page");
    }
    // The user guide's picture: the demo's channels and free slots in a
    // small window, two cells of a column selected for a bulk edit.
    for (int language : {0, 1}) {
      LanguageFlag = language;
      CodeplugImage = makeSampleV6k();
      Window w;
      w.main.resize(760, 460);
      QTableView* grid = w.table(Kind::Channels)->grid();
      settle();
      clickCell(grid, 2, kScanList);
      clickCell(grid, 3, kScanList, Qt::ControlModifier);
      settle();
      const QString file = QString("%1/table-demo-channels-%2%3.png").arg(QString(dir), language ? "zh" : "en", scale);
      QVERIFY(w.main.grab().save(file));
    }
  }
};

KELTRA_TEST_MAIN(TstTables)

#include "tst_tables.moc"
