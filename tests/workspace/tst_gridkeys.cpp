// Every way out of an edit in every grid of the program: a value typed into
// a cell (a text cell, or a list cell by its first letter) and left with a
// key, a click, a command or by closing the window is entered into the
// record it was typed in, and into no other. Each case opens the demo
// codeplug in the main window, edits the second record (so that Up and
// Down have a neighbour either way) and reads the image bytes, and for the
// commands that save, the file.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "CChildFrame.h"
#include "NavigationTree.h"
#include "CMainFrame.h"
#include "CodeplugFile.h"
#include "CodeplugImage.h"
#include "CodeplugText.h"
#include "MainFrameFixture.h"
#include "PageView.h"
#include "ModalAnswerer.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

namespace {
using Kind = NavigationTree::NodeKind;

// A cell of a grid, what is typed into it and what the record then shows.
struct Cell {
  Kind folder;
  int row, column;        // as the grid's model numbers them
  QString typed;
  std::string section, label, shown;
  std::size_t record, recordSize;   // the bytes the edit may change
};

// The bytes outside the record, the checksums and the date stamp a save
// writes, which no edit of the record may touch.
QByteArray bytesOutside(const ImageBytes& image, const Cell& cell) {
  QByteArray out;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (i >= cell.record && i < cell.record + cell.recordSize) continue;
    if (i == kChecksumA || i == kChecksumB || (i >= kLastProgrammed && i < kLastProgrammed + kLastProgrammedSize)) continue;
    if (i >= kChannelTable && (i - kChannelTable) % kChannelSize == kChChecksum) continue;
    out.append(static_cast<char>(image[i]));
  }
  return out;
}

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QWidget* focused() { return QApplication::focusWidget(); }

using Ending = std::function<void(CMainFrame&, QTableView*, ModalAnswerer&)>;

void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(focused(), static_cast<Qt::Key>(k), mods);
}

// The codeplug at `path` opened in `main` through File > Open, the grid of
// its `folder`'s page shown; nullptr when a step failed.
QTableView* showGrid(CMainFrame& main, const QString& path, Kind folder) {
  main.activateWindow();
  if (!QTest::qWaitForWindowActive(&main) || !openThroughDialog(main, path)) return nullptr;
  // (The offscreen platform leaves the window inactive after a dialog.)
  main.activateWindow();
  if (!QTest::qWaitForWindowActive(&main)) return nullptr;
  CChildFrame* child = main.activeChild();
  child->tree()->setCurrentItem(child->tree()->node(folder));
  settle();
  return child->currentPage()->findChild<QTableView*>();
}

QPoint cellCentre(QTableView* view, int row, int column) {
  return view->visualRect(view->model()->index(row, column)).center();
}
}  // namespace

Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(Ending)

class TstGridKeys : public QObject {
  Q_OBJECT
 public:
  explicit TstGridKeys(TestEnvironment& env) : m_env(env) {}

 private slots:
  void everyWayOut_data() {
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("saves");
    const Cell cells[] = {
        {Kind::Channels, 1, 8, "411", "Channels / Channel 2", "RX / Frequency (MHz)", "411.000000", channelOffset(1), kChannelSize},
        {Kind::Channels, 1, 24, "L", "Channels / Channel 2", "TX / Power Level", "Low", channelOffset(1), kChannelSize},
        {Kind::Contacts, 1, 1, "2005", "Contacts / Call 2", "Call ID", "2005", callOffset(1), kCallSize},
        {Kind::Contacts, 1, 2, "E", "Contacts / Call 2", "Call Receive Tone", "Enabled", callOffset(1), kCallSize},
        {Kind::TextMessages, 2, 1, "Hold", "Text Messages", "2", "Hold", textMessageOffset(1), kTextMessageSize},
    };
    const auto keyEnding = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
      return Ending([k, mods](CMainFrame&, QTableView*, ModalAnswerer&) { key(k, mods); });
    };
    struct Way {
      const char* name;
      Ending ending;
      bool saves;
    };
    const Way ways[] = {
        {"Up", keyEnding(Qt::Key_Up), false},
        {"Down", keyEnding(Qt::Key_Down), false},
        {"PgUp", keyEnding(Qt::Key_PageUp), false},
        {"PgDn", keyEnding(Qt::Key_PageDown), false},
        {"Ctrl+Home", keyEnding(Qt::Key_Home, Qt::ControlModifier), false},
        {"Ctrl+End", keyEnding(Qt::Key_End, Qt::ControlModifier), false},
        {"Tab", keyEnding(Qt::Key_Tab), false},
        {"Shift+Tab", keyEnding(Qt::Key_Backtab, Qt::ShiftModifier), false},
        {"Enter", keyEnding(Qt::Key_Return), false},
        {"F6", keyEnding(Qt::Key_F6), false},
        {"click on the next row",
         [](CMainFrame&, QTableView* view, ModalAnswerer&) {
           const QModelIndex at = view->currentIndex();
           QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(view, at.row() + 1, at.column()));
         },
         false},
        {"click on the tree",
         [](CMainFrame& main, QTableView*, ModalAnswerer&) {
           NavigationTree* tree = main.activeChild()->tree();
           QTreeWidgetItem* root = tree->topLevelItem(0);
           QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
         },
         false},
        {"a menu opened",
         [](CMainFrame& main, QTableView*, ModalAnswerer&) {
           QMenu* edit = main.menuBar()->actions().at(1)->menu();
           edit->popup(QPoint(0, 0));
           settle();
           edit->close();
         },
         false},
        {"toolbar Save", [](CMainFrame& main, QTableView*, ModalAnswerer&) {
           auto* bar = main.findChild<QToolBar*>("MainToolBar");
           auto* save = main.findChild<QAction*>("actionFileSave");
           QTest::mouseClick(bar->widgetForAction(save), Qt::LeftButton);
         }, true},
        {"Ctrl+S", keyEnding(Qt::Key_S, Qt::ControlModifier), true},
        {"Ctrl+W",
         [](CMainFrame&, QTableView*, ModalAnswerer& answers) {
           // Write to the radio: whatever it asks (no radio here) is dismissed.
           answers.widget("QDialog", [](QWidget* w) { w->close(); });
           key(Qt::Key_W, Qt::ControlModifier);
         },
         false},
        {"closing the window",
         [](CMainFrame& main, QTableView*, ModalAnswerer& answers) {
           answers.anyMessage(QMessageBox::Yes);   // save the changes
           main.mdiArea()->activeSubWindow()->close();
         },
         true},
    };
    for (const Cell& cell : cells)
      for (const Way& way : ways)
        QTest::newRow(qPrintable(QString("%1 %2, %3").arg(cell.section.c_str(), cell.label.c_str(), way.name)))
            << cell << way.ending << way.saves;
  }

  void everyWayOut() {
    QFETCH(Cell, cell);
    QFETCH(Ending, ending);
    QFETCH(bool, saves);
    const ImageBytes sample = makeSampleV6k();
    const QString path = m_env.writeCodeplug("keys.dpg", sample);
    auto main = showMainFrame("gridkeys");
    QTableView* view = showGrid(*main, path, cell.folder);
    QVERIFY(view);
    const QByteArray outside = bytesOutside(CodeplugImage, cell);
    QVERIFY(shownRow(CodeplugImage, cell.section, cell.label) != cell.shown);

    // Typed as into a spreadsheet: a click on the cell, then the keys.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(view, cell.row, cell.column));
    QTest::keyClicks(view, cell.typed.left(1));
    QWidget* editor = focused();
    QVERIFY2(qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor),
             editor ? editor->metaObject()->className() : "no focus");
    if (cell.typed.size() > 1) QTest::keyClicks(editor, cell.typed.mid(1));
    QVERIFY(shownRow(CodeplugImage, cell.section, cell.label) != cell.shown);

    ModalAnswerer answers;
    ending(*main, view, answers);
    settle();
    answers.waitDone(3000);

    QCOMPARE(shownRow(CodeplugImage, cell.section, cell.label), cell.shown);
    QCOMPARE(bytesOutside(CodeplugImage, cell), outside);
    if (saves) {
      ImageBytes saved{};
      QCOMPARE(readCodeplugFile(path.toStdString(), saved), FileStatus::Ok);
      QCOMPARE(shownRow(saved, cell.section, cell.label), cell.shown);
      QCOMPARE(bytesOutside(saved, cell), outside);
    }
    TransferKind = kTransferNone;
    closeMainFrame(main);
  }

  // Ctrl+Z after an edit in a table leaves the keyboard focus in the table,
  // on its cell: the next Ctrl+V pastes there.
  void focusStaysInTheTableAfterUndo() {
    const QString path = m_env.writeCodeplug("undo.dpg", makeSampleV6k());
    auto main = showMainFrame("gridkeys");
    QTableView* view = showGrid(*main, path, Kind::Channels);
    QVERIFY(view);
    const int rx = 8;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(view, 1, rx));
    QTest::keyClicks(view, "4");
    QTest::keyClicks(focused(), "11");
    key(Qt::Key_Return);
    settle();
    QCOMPARE(shownRow(CodeplugImage, "Channels / Channel 2", "RX / Frequency (MHz)"), std::string("411.000000"));
    key(Qt::Key_Z, Qt::ControlModifier);
    settle();
    QVERIFY(shownRow(CodeplugImage, "Channels / Channel 2", "RX / Frequency (MHz)") != "411.000000");
    QCOMPARE(focused(), static_cast<QWidget*>(view));
    QCOMPARE(view->currentIndex(), view->model()->index(2, rx));
    QGuiApplication::clipboard()->setText("412");
    key(Qt::Key_V, Qt::ControlModifier);
    settle();
    QCOMPARE(shownRow(CodeplugImage, "Channels / Channel 3", "RX / Frequency (MHz)"), std::string("412.000000"));
    closeMainFrame(main);
  }

 private:
  TestEnvironment& m_env;
};

KELTRA_TEST_MAIN(TstGridKeys)

#include "tst_gridkeys.moc"
