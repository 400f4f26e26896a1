// The text messages page: the grid built from the image, Add with its limit
// message, Delete with the shifting of later messages, and in-place editing
// that keeps every message storable within its slot.
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QtTest>

#include "CGridCtrl.h"
#include "ButtonSettings.h"
#include "TextMessagesPage.h"
#include "GridCells.h"
#include "ModalAnswerer.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"
#include "TextMessages.h"

namespace {
QByteArray slot(int k) { return QByteArray(reinterpret_cast<const char*>(&CodeplugImage[0x710 + 128 * k]), 128); }
QByteArray padded(const QByteArray& text) { return text + QByteArray(128 - text.size(), '\0'); }

ImageBytes withMessages(std::initializer_list<const char*> texts) {
  ImageBytes image = makeSampleV6k();
  std::fill(image.begin() + 0x710, image.begin() + 0x710 + 1280, 0);
  int k = 0;
  for (const char* t : texts) setTextField(image, 0x710 + 128 * static_cast<std::size_t>(k++), 128, t, 0);
  image[0x702] = static_cast<std::uint8_t>(k);
  return image;
}

// Enter ends the edit; the grid stores it once the event loop runs.
void endEdit(QLineEdit* editor) {
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QLineEdit* openEditor(TextMessagesPage& page, int row) {
  page.grid()->editCell(row, 1);
  auto* editor = page.grid()->viewport()->findChild<QLineEdit*>();
  if (editor) editor->selectAll();
  return editor;
}
}  // namespace

class TextMessagesPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { resetProcessState("textmsg"); }

  void opensWithTheBlockLengthAndOneRowPerMessage() {
    CodeplugImage = withMessages({"one", "two words here", "three"});
    CodeplugImage[0x700] = 0;
    TextMessagesPage page;
    page.initialUpdate();
    QCOMPARE(CodeplugImage[0x700], 0xFE);
    QCOMPARE(CodeplugImage[0x701], 0x05);
    QCOMPARE(int(ModifiedFlag), 0);
    CGridCtrl* grid = page.grid();
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->cellText(0, 1), QString("Message"));
    QCOMPARE(grid->cellText(2, 1), QString("two words here"));
    QCOMPARE(grid->columnWidth(0), 60);
    QCOMPARE(grid->columnWidth(1), 434);
    QCOMPARE(grid->height(), 4 * 22 + 5);
    // A damaged count shows ten messages.
    CodeplugImage[0x702] = 0xC8;
    page.initialUpdate();
    QCOMPARE(grid->rowCount(), 11);
    QCOMPARE(CodeplugImage[0x702], 0xC8);
  }

  void addStopsAtTenWithItsMessage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << 0 << "Unable to add. Maximum of 10 is allowed.  ";
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("无法添加。至多允许10个。  ");
  }
  void addStopsAtTenWithItsMessage() {
    QFETCH(int, language);
    QFETCH(QString, text);
    LanguageFlag = language;
    CodeplugImage = withMessages({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    TextMessagesPage page;
    page.initialUpdate();
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[0x702], 10);
    QCOMPARE(page.grid()->rowCount(), 11);
    QCOMPARE(slot(9), QByteArray(128, '\0'));
    QCOMPARE(int(ModifiedFlag), 0);
    const ImageBytes before = CodeplugImage;
    ModalAnswerer answers;
    answers.message(text);
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QVERIFY2(answers.waitDone(), qPrintable(answers.report()));
    QVERIFY(answers.failures().isEmpty());
    QVERIFY(CodeplugImage == before);
    QCOMPARE(page.grid()->rowCount(), 11);
  }

  void deleteShiftsLaterMessages() {
    CodeplugImage = withMessages({"one", "two", "three"});
    TextMessagesPage page;
    page.initialUpdate();
    page.grid()->setCurrentCell(2, 1);
    // One Touch Access 3 of the sample sends the second message.
    ModalAnswerer named;
    named.message("This also changed these references:\r\n"
                  "[One Touch Access / 3]: Call = Call4: changed to \"None\"\r\n"
                  "[One Touch Access / 3]: Call Type = Text Message: changed to \"Voice Call\"\r\n"
                  "[One Touch Access / 3]: Text Message = two: changed to \"None\"");
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
    QVERIFY2(named.waitDone() && named.failures().isEmpty(), qPrintable(named.report()));
    QCOMPARE(CodeplugImage[0x702], 2);
    QCOMPARE(slot(0), padded("one"));
    QCOMPARE(slot(1), padded("three"));
    QCOMPARE(slot(2), QByteArray(128, '\0'));
    QCOMPARE(page.grid()->rowCount(), 3);
    QCOMPARE(page.grid()->cellText(2, 1), QString("three"));
    QCOMPARE(int(ModifiedFlag), 1);
    // Without a current cell the last message goes.
    page.initialUpdate();
    page.grid()->setCurrentCell(-1, -1);
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[0x702], 1);
    QCOMPARE(slot(1), QByteArray(128, '\0'));
    QCOMPARE(slot(0), padded("one"));
    // The only message: Delete is disabled; Add enables it again.
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[0x702], 0);
    QVERIFY(!page.deleteButton()->isEnabled());
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QVERIFY(page.deleteButton()->isEnabled());
    QCOMPARE(CodeplugImage[0x702], 1);
  }

  // A button keeps its own message when an earlier one goes (its number
  // follows the shift) and becomes None, named, when its own goes.
  void deleteKeepsEveryButtonOnItsMessage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("named");
    QTest::newRow("English") << 0
                             << "This also changed these references:\r\n"
                                "[One Touch Access / 3]: Call = Call4: changed to \"None\"\r\n"
                                "[One Touch Access / 3]: Call Type = Text Message: changed to \"Voice Call\"\r\n"
                                "[One Touch Access / 3]: Text Message = Return to base: changed to \"None\"";
    QTest::newRow("Chinese") << 1
                             << "这一操作同时改变了以下引用：\r\n"
                                "[单键接入 / 3]：呼叫 = 呼叫4：改为 \"无\"\r\n"
                                "[单键接入 / 3]：呼叫类型 = 短信：改为 \"语音呼叫\"\r\n"
                                "[单键接入 / 3]：短信 = Return to base：改为 \"无\"";
  }
  void deleteKeepsEveryButtonOnItsMessage() {
    QFETCH(int, language);
    QFETCH(QString, named);
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();
    TextMessagesPage page;
    page.initialUpdate();
    page.grid()->setCurrentCell(1, 1);
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);   // no box: nothing to name
    QCOMPARE(oneTouchMessageText(CodeplugImage, 2, 0), std::string("Return to base"));
    QCOMPARE(page.grid()->cellText(1, 1), QString("Return to base"));
    ModalAnswerer answers;
    answers.message(named);
    page.grid()->setCurrentCell(1, 1);
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
    QVERIFY2(answers.waitDone() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QCOMPARE(oneTouchCallText(CodeplugImage, 2, 0), std::string("None"));
    QCOMPARE(textMessageCount(CodeplugImage), 1);
  }

  void editingKeepsTheMessageWithinItsSlot() {
    CodeplugImage = withMessages({"one", "two words"});
    TextMessagesPage page;
    page.resize(700, 500);
    page.show();
    page.initialUpdate();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QLineEdit* editor = openEditor(page, 1);
    QVERIFY(editor);
    QTest::keyClicks(editor, "Hello");
    endEdit(editor);
    QCOMPARE(slot(0), padded("Hello"));
    QCOMPARE(int(ModifiedFlag), 1);

    // Emptied: 128 zero bytes, still counted.
    editor = openEditor(page, 2);
    QTest::keyClick(editor, Qt::Key_Backspace);
    endEdit(editor);
    QCOMPARE(slot(1), QByteArray(128, '\0'));
    QCOMPARE(CodeplugImage[0x702], 2);

    // 130 letters typed: the editor takes 128; a Chinese character (two
    // bytes) no longer fits, a character outside the set never does.
    editor = openEditor(page, 2);
    QTest::keyClicks(editor, QString(130, 'x'));
    QCOMPARE(editor->text().size(), 128);
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8("你"), Qt::NoModifier);
    QCOMPARE(editor->text().size(), 127);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8("你"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8("ก"), Qt::NoModifier);
    endEdit(editor);
    QCOMPARE(slot(1), QByteArray(126, 'x') + QByteArray("\xC4\xE3"));
    QCOMPARE(page.grid()->cellText(2, 1), QString(126, 'x') + QString::fromUtf8("你"));
  }

  // A pasted message longer than the slot is refused whole, never cut: the
  // message stays and the status bar names the limit, in the page's language.
  void aPasteLongerThanTheSlotIsRefusedNamingTheLimit_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("reason");
    QTest::newRow("130 letters") << 0 << QString(130, 'x')
                                 << "a message holds at most 128 characters (a Chinese character takes two); this one has 130";
    QTest::newRow("65 Chinese characters, in Chinese")
        << 1 << QString(65, QChar(0x4F60)) << QString::fromUtf8("一条短信最多 128 个字符 (一个汉字占两个)；这条有 130 个");
    QTest::newRow("a character the radio cannot store")
        << 0 << QString::fromUtf8("ok ก") << QString::fromUtf8("\"ก\" is a character the radio cannot store");
  }
  void aPasteLongerThanTheSlotIsRefusedNamingTheLimit() {
    QFETCH(int, language);
    QFETCH(QString, pasted);
    QFETCH(QString, reason);
    LanguageFlag = language;
    CodeplugImage = withMessages({"one", "two"});
    QMainWindow main;
    auto* page = new TextMessagesPage;
    main.setCentralWidget(page);
    main.resize(800, 600);
    page->initialUpdate();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QLineEdit* editor = openEditor(*page, 2);
    QVERIFY(editor);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), QString("two"));
    QCOMPARE(main.statusBar()->currentMessage(), reason);
    endEdit(editor);
    QCOMPARE(slot(1), padded("two"));
    QCOMPARE(page->grid()->cellText(2, 1), QString("two"));
    LanguageFlag = 0;
  }

  // A message wider than its cell shows one line cut with "…" in a row of
  // one line's height, and its whole text as the cell's tooltip; the editor
  // opens on the whole text and stores the whole text.
  void longMessageShowsOneCutLine() {
    const QString text = "Meet at the north gate at nine and bring the spare batteries, the long antenna and maps";
    CodeplugImage = withMessages({"short", text.toLatin1().constData()});
    TextMessagesPage page;
    page.initialUpdate();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    CGridCtrl* grid = page.grid();
    QCOMPARE(grid->rowHeight(2), 22);
    QCOMPARE(grid->cellText(2, 1), text);
    QCOMPARE(grid->item(2, 1)->data(Qt::ToolTipRole).toString(), text);
    QVERIFY(grid->item(1, 1)->data(Qt::ToolTipRole).isNull());   // "short" fits: no tooltip

    // The cell paints what a cell holding the cut text by itself paints.
    const QString cut = cutToColumn(*grid, 1, text);
    QVERIFY2(cut.endsWith(QChar(0x2026)) && text.startsWith(cut.chopped(1)), qPrintable(cut));
    const QImage shown = cellPicture(*grid, 2, 1);
    grid->setCellText(1, 1, cut);
    QCOMPARE(cellPicture(*grid, 1, 1), shown);

    QLineEdit* editor = openEditor(page, 2);
    QCOMPARE(editor->text(), text);
    editor->end(false);
    QTest::keyClicks(editor, " now");
    endEdit(editor);
    QCOMPARE(slot(1), padded(text.toLatin1() + " now"));
    QCOMPARE(grid->rowHeight(2), 22);
    QCOMPARE(grid->height(), 3 * 22 + 5);
    QCOMPARE(grid->item(2, 1)->data(Qt::ToolTipRole).toString(), text + " now");
  }
};

KELTRA_TEST_MAIN(TextMessagesPageTest)
#include "tst_textmessagespage.moc"
