// File > Import and File > Export driven offscreen as a user runs them: the
// file dialogs and questions answered, the bytes written compared, the
// image, the tree and the shown page checked after an import, its Undo and
// its Redo.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QSettings>
#include <QStatusBar>
#include <QTreeWidgetItem>
#include <QtTest>
#include <memory>

#include "CChildFrame.h"
#include "NavigationTree.h"
#include "CMainFrame.h"
#include "OpenDocument.h"
#include "CodeplugCsv.h"
#include "MainFrameFixture.h"
#include "ModalAnswerer.h"
#include "PageView.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

namespace {
// The four commands that commandsNeedAnOpenCodeplug checks. Each name must match an existing
// QAction, since the result of findChild is used there without a null check.
const char* const kCsvActions[] = {"actionFileImport", "actionFileExportChannels", "actionFileExportContacts",
                                   "actionFileExportCommonChannels"};

// Channel 1 on another frequency and channel 9 (free in the V6k sample) added.
const QByteArray kGoodChannels =
    "Slot,Channel Type,RX / Frequency (MHz),TX / Frequency (MHz)\n"
    "1,Analog,404.000000,404.000000\n"
    "9,Analog,420.000000,420.000000\n";
}  // namespace

// Each private slot is a Qt Test function. Rows added by a slot ending in _data run the slot of
// the same name once per row, with the columns read back by QFETCH.
class TstCsvFiles : public QObject {
  Q_OBJECT
 public:
  // Only a reference is kept, so the environment must outlive the test object. It supplies the
  // paths and the file reads and writes of every test.
  explicit TstCsvFiles(TestEnvironment& env) : m_env(env) {}

 private slots:
  // Qt Test calls this before each test function and each data row, so every run starts on a new
  // main frame with no codeplug open.
  void init();
  // Runs after each test function and row, so a failure in one row leaves no frame, document or
  // modal state to the next.
  void cleanup();

  void commandsNeedAnOpenCodeplug();
  void exportWritesTheTextOfTheLayout_data();
  void exportWritesTheTextOfTheLayout();
  void refusedImportChangesNothing_data();
  void refusedImportChangesNothing();
  void importIsOneUndoStep_data();
  void importIsOneUndoStep();
  void importCommitsTheFieldBeingEditedFirst();
  void importWarningsFollowInOneMessage();
  void importQuestionNamesTheReferencesEitherAnswerDrops();
  void exportNeverWritesOverTheCodeplug();

 private:
  // Writes the sample image to disk and opens it as the user would. It must run before any helper
  // that reads the active child, the tree or the shown page.
  void openSample();
  void trigger(const char* actionName);
  // The tree order is kept, so comparing two of these lists checks the order of the nodes as well
  // as which records exist.
  QList<int> channelNodes() const;
  // The line edit of the shown page that holds `text`, or nullptr.
  QLineEdit* fieldShowing(const QString& text) const;
  // Empty when no message is shown. The Cancel row and the export that is refused both expect
  // that.
  QString statusText() const { return m_frame->statusBar()->currentMessage(); }

  TestEnvironment& m_env;
  std::unique_ptr<CMainFrame> m_frame;
  // The bytes the open codeplug was written from. After an import is refused, cancelled or undone,
  // CodeplugImage must equal them byte for byte.
  ImageBytes m_sample{};
  // Full path of the open codeplug's file. exportNeverWritesOverTheCodeplug offers it as the
  // export target and then reads it back unchanged.
  QString m_codeplugPath;
};

// The frame is owned here until cleanup hands it to closeMainFrame.
void TstCsvFiles::init() { m_frame = showMainFrame("4343"); }

void TstCsvFiles::cleanup() { closeMainFrame(m_frame); }

void TstCsvFiles::openSample() {
  m_sample = makeSampleV6k();
  m_codeplugPath = m_env.writeCodeplug("radio.dpg", m_sample);
  // A failed QVERIFY returns only from this helper. The calling test goes on, and its next check
  // on the active child then fails on its own.
  QVERIFY(m_frame->openWithChecks(m_codeplugPath, OpenVariant::Menu));
}

void TstCsvFiles::trigger(const char* actionName) { triggerAction(*m_frame, actionName); }

// The record numbers of the Channels group's nodes, in the order shown.
QList<int> TstCsvFiles::channelNodes() const {
  // Valid only while a codeplug is open. The Channels group node is used without a null check.
  const QTreeWidgetItem* group = m_frame->activeChild()->tree()->node(NavigationTree::NodeKind::Channels);
  QList<int> numbers;
  // Each child of the group maps to its record number. With the sample open, for example, this
  // gives {1, 2, 3, 4, 5, 6}.
  for (int i = 0; i < group->childCount(); ++i) numbers << NavigationTree::recordNumberOf(group->child(i));
  return numbers;
}

QLineEdit* TstCsvFiles::fieldShowing(const QString& text) const {
  // The first match in findChildren order is returned. If two fields show the same text, only the
  // first is seen, so the test values are chosen to occur once on the page.
  for (QLineEdit* field : m_frame->activeChild()->currentPage()->findChildren<QLineEdit*>())
    if (field->text() == text) return field;
  return nullptr;
}

void TstCsvFiles::commandsNeedAnOpenCodeplug() {
  // States are refreshed explicitly before each check, because the test reads isEnabled directly
  // rather than through a shown menu.
  m_frame->updateCommandStates();
  // The action name is the failure message, so a failing check names the command that was wrongly
  // enabled.
  for (const char* name : kCsvActions) QVERIFY2(!m_frame->findChild<QAction*>(name)->isEnabled(), name);
  openSample();
  m_frame->updateCommandStates();
  for (const char* name : kCsvActions) QVERIFY2(m_frame->findChild<QAction*>(name)->isEnabled(), name);
}

// The action is held as bytes because trigger takes a char pointer. The layout is held as an int
// and cast back to CsvLayout. An empty warning means no message box is expected after the file
// dialog.
void TstCsvFiles::exportWritesTheTextOfTheLayout_data() {
  QTest::addColumn<QByteArray>("action");
  QTest::addColumn<int>("layout");
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QByteArray>("firstLine");
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("warning");

  // The sample holds six channels, as the nodes {1..6} in importIsOneUndoStep show, so all six are
  // exported.
  QTest::newRow("channels") << QByteArray("actionFileExportChannels") << int(CsvLayout::Channels) << 0
                            << "channels.csv"
                            << QByteArray("Slot,Channel Type,Channel Bandwidth (kHz),Scan List,Auto Scan,")
                            << "Exported 6 channels to channels.csv" << QString();
  // Language 1 gives the Chinese header and status text.
  QTest::newRow("contacts in Chinese") << QByteArray("actionFileExportContacts") << int(CsvLayout::Contacts) << 1
                                       << "calls.csv" << QByteArray("序号,呼叫类型,呼叫ID,呼叫接收提示音\n")
                                       << "已导出 6 个联系人到 calls.csv" << QString();
  // Of the six channels, 3, 4 and 6 are digital and left out, so 6 - 3 = 3 are written. The status
  // bar gets the count alone, while the message box adds the warning list.
  QTest::newRow("common layout") << QByteArray("actionFileExportCommonChannels") << int(CsvLayout::CommonChannels) << 0
                                 << "common.csv" << QByteArray("Location,Name,Frequency,Duplex,Offset,Tone,")
                                 << "Exported 3 channels to common.csv"
                                 << "Exported 3 channels to common.csv, with warnings:\r\n\r\n"
                                    "the layout holds analog channels; digital channels left out: 3, 4, 6";
}

void TstCsvFiles::exportWritesTheTextOfTheLayout() {
  QFETCH(QByteArray, action);
  QFETCH(int, layout);
  QFETCH(int, language);
  QFETCH(QString, fileName);
  QFETCH(QByteArray, firstLine);
  QFETCH(QString, status);
  QFETCH(QString, warning);
  openSample();
  // Set before the trigger, so the export and its status text use the language of the row.
  LanguageFlag = language;
  const QString path = m_env.path(fileName);
  // The target is removed first so that a stale file cannot pass the comparison. It also keeps the
  // dialog from asking to replace an existing file, a question this test does not queue.
  QFile::remove(path);
  ModalAnswerer answer;
  // The answers are queued before the trigger, because the dialogs are modal and open inside it.
  answer.fileDialog(path);
  if (!warning.isEmpty()) answer.message(warning);
  trigger(action.constData());
  // The answerer's report is printed when an expected dialog did not appear or its text differed.
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));

  const QByteArray written = m_env.readFile(path);
  // Checks the header on its own and prints the first 200 bytes on failure, which reads more
  // easily than a full QCOMPARE dump.
  QVERIFY2(written.startsWith(firstLine), written.left(200).constData());
  // The file must equal what exportCsv returns for the same image, layout and language, so the
  // command adds nothing to the library's text.
  QCOMPARE(written, QByteArray::fromStdString(exportCsv(m_sample, CsvLayout(layout), language).text));
  QCOMPARE(statusText(), status);
  // An export writes a separate file and must leave the document unmodified.
  QVERIFY(!m_frame->activeDocument()->isModified());
}

void TstCsvFiles::refusedImportChangesNothing_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");

  QTest::newRow("a refused cell") << 0 << "bad.csv"
                                  << QByteArray("Slot,Channel Type,RX / Frequency (MHz)\n"
                                                "1,Analog,404.000000\n"
                                                "2,Analog,480\n")
                                  << "bad.csv was not imported; the codeplug is unchanged:\r\n\r\n"
                                     "line 3, column 3: RX / Frequency (MHz) = 480: Please enter a number between 403 "
                                     "and 470  ";
  // The quotes keep "404,5" as one cell. Both refused cells are listed, one per line, in the order
  // of the file.
  QTest::newRow("refused cells in Chinese")
      << 1 << "bad.csv"
      << QByteArray("Slot,Channel Type,RX / Frequency (MHz)\n"
                    "1,Analog,\"404,5\"\n"
                    "2,Analog,480\n")
      << QString::fromUtf8("bad.csv 未导入, 写频数据未改变:\r\n\r\n"
                           "第 2 行，第 3 列：RX / Frequency (MHz) = 404,5：请用点 (.) 作小数点：404.5\r\n"
                           "第 3 行，第 3 列：RX / Frequency (MHz) = 480：请在403和470之间输入一个数字, 频率错误. ");
  QByteArray many = "Slot,Call Type,Call ID\n";
  QString manyMessage = "many.csv was not imported; the codeplug is unchanged:\r\n";
  for (int line = 2; line <= 26; ++line) {
    many += QByteArray::number(line + 8) + ",Group Call,99999999\n";
    if (line <= 21)
      manyMessage += QString("\r\nline %1, column 3: Call ID = 99999999: a call ID is 1 to 7 digits, not 0, then "
                             "optionally \"*\" from the fourth character")
                         .arg(line);
  }
  QTest::newRow("25 refused cells: 20 listed") << 0 << "many.csv" << many << manyMessage + "\r\nand 5 more";
  // The byte in the third line makes the file invalid UTF-8. This message names the full path,
  // whereas the cell messages use the file name only.
  QTest::newRow("not UTF-8") << 0 << "latin1.csv" << QByteArray("Slot,Call Type,Call ID\n1,Group Call,100\n2,Gruppe \xE9,200\n")
                             << "Cannot read " + m_env.path("latin1.csv") +
                                    ": it is not UTF-8 text. Save it as CSV in UTF-8 (\"CSV UTF-8\" in a spreadsheet) "
                                    "and import it again.";
  // The limit of every input, met without the file being read.
  QByteArray large = "Slot,Call Type,Call ID\n";
  // (32 << 20) is 33554432. Subtracting the header's size and adding 1 makes the whole file
  // 33554433 bytes, one byte over the limit.
  large.append(QByteArray((32 << 20) + 1 - large.size(), '\n'));
  QTest::newRow("over the size limit") << 0 << "large.csv" << large
                                       << "Cannot read " + m_env.path("large.csv") +
                                              ": it is larger than 32 MiB, the limit of any input";
  // A header alone is refused. The message names the contacts, matching the Call Type and Call ID
  // columns.
  QTest::newRow("no record") << 0 << "header.csv" << QByteArray("Slot,Call Type,Call ID\n")
                             << "header.csv holds no contacts: nothing was imported.";
}

void TstCsvFiles::refusedImportChangesNothing() {
  QFETCH(int, language);
  QFETCH(QString, fileName);
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  // Set before openSample, so the names the codeplug is opened with follow the language of the
  // row.
  LanguageFlag = language;
  openSample();
  // Taken before the import, so the tree can be compared after it.
  const QList<int> nodes = channelNodes();
  const QString path = m_env.writeFile(fileName, content);
  ModalAnswerer answer;
  answer.fileDialog(path).message(message);
  trigger("actionFileImport");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));

  // A refused import leaves the image, the tree and the modified flag as they were, and adds no
  // undo step.
  QVERIFY(CodeplugImage == m_sample);
  QCOMPARE(channelNodes(), nodes);
  QVERIFY(!m_frame->activeDocument()->isModified());
  m_frame->updateCommandStates();
  QVERIFY(!m_frame->findChild<QAction*>("actionEditUndo")->isEnabled());
}

void TstCsvFiles::importIsOneUndoStep_data() {
  QTest::addColumn<int>("language");
  // Holds a QMessageBox::StandardButton as an int. No keeps the codeplug's other channels, Yes
  // replaces them, and Cancel does neither.
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("question");
  QTest::addColumn<QList<int>>("nodes");
  QTest::addColumn<QString>("status");

  // The question names the records Replace deletes.
  const QString question =
      "good.csv holds 2 channels.\r\n\r\nReplace: the codeplug's channels that the file does not hold are deleted.\r\n"
      "Keep: they stay as they are.\r\n\r\nWith Replace:"
      "\r\n[Channels / Channel 2]: deleted: not among the records given\r\n[Channels / Channel 3]: deleted: not among the records given\r\n[Channels / Channel 4]: deleted: not among the records given\r\n[Channels / Channel 5]: deleted: not among the records given\r\n[Channels / Channel 6]: deleted: not among the records given\r\n[Scan Lists / List 1]: Members = CH2(P): removed\r\n[Scan Lists / List 1]: Members = CH3: removed\r\n[Scan Lists / List 1]: Members = CH5: removed\r\n[Scan Lists / List 2]: deleted: no member is left";
  // Keep adds channel 9 after 1 to 6, and channel 1 is overwritten in place.
  QTest::newRow("keep") << 0 << int(QMessageBox::No) << question << QList<int>{1, 2, 3, 4, 5, 6, 9}
                        << "Imported 2 channels from good.csv";
  // Replace leaves only the two records the file holds, 1 and 9.
  QTest::newRow("replace") << 0 << int(QMessageBox::Yes) << question << QList<int>{1, 9}
                           << "Imported 2 channels from good.csv";
  QTest::newRow("replace in Chinese")
      << 1 << int(QMessageBox::Yes)
      << "good.csv 含有 2 个信道。\r\n\r\n替换: 删除写频数据中文件没有的信道。\r\n保留: 它们保持不变。\r\n\r\n选择替换时:"
         "\r\n[信道 / 信道 2]：已删除：不在给出的记录中\r\n[信道 / 信道 3]：已删除：不在给出的记录中\r\n[信道 / 信道 4]：已删除：不在给出的记录中\r\n[信道 / 信道 5]：已删除：不在给出的记录中\r\n[信道 / 信道 6]：已删除：不在给出的记录中\r\n[扫描列表 / 列表 1]：成员 = CH2(P)：已移除\r\n[扫描列表 / 列表 1]：成员 = CH3：已移除\r\n[扫描列表 / 列表 1]：成员 = CH5：已移除\r\n[扫描列表 / 列表 2]：已删除：没有剩下的成员"
      << QList<int>{1, 9}
      << "已从 good.csv 导入 2 个信道";
  // Cancel changes nothing, and no status message is set.
  QTest::newRow("cancel") << 0 << int(QMessageBox::Cancel) << question << QList<int>{1, 2, 3, 4, 5, 6} << QString();
}

void TstCsvFiles::importIsOneUndoStep() {
  QFETCH(int, language);
  QFETCH(int, answer);
  QFETCH(QString, question);
  QFETCH(QList<int>, nodes);
  QFETCH(QString, status);
  LanguageFlag = language;
  openSample();
  const QList<int> nodesBefore = channelNodes();
  NavigationTree* tree = m_frame->activeChild()->tree();
  // Channel 1's page is shown before the import, so the test can check that the shown page is
  // refreshed from the new image.
  tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Channels)->child(0));   // Channel 1's page
  // The sample's channel 1 receive frequency as that page shows it.
  QVERIFY(fieldShowing("403.525000"));

  const QString path = m_env.writeFile("good.csv", kGoodChannels);
  ModalAnswerer answerer;
  answerer.fileDialog(path).message(question, QMessageBox::StandardButton(answer));
  trigger("actionFileImport");
  QVERIFY2(answerer.done() && answerer.failures().isEmpty(), qPrintable(answerer.report()));
  QCOMPARE(channelNodes(), nodes);
  QCOMPARE(statusText(), status);
  // A cancelled import pushes no undo step, so there is no Undo or Redo to walk.
  if (answer == QMessageBox::Cancel) {
    QVERIFY(CodeplugImage == m_sample);
    QVERIFY(!m_frame->activeDocument()->isModified());
    m_frame->updateCommandStates();
    QVERIFY(!m_frame->findChild<QAction*>("actionEditUndo")->isEnabled());
    return;
  }
  // Copied so that Redo can be compared with the image the import produced.
  const ImageBytes imported = CodeplugImage;
  QVERIFY(imported != m_sample);
  // The file sets channel 1 to 404, and the open page now shows that value.
  QVERIFY(fieldShowing("404.000000"));
  QVERIFY(m_frame->activeDocument()->isModified());

  // A single Undo restores the image, the node order and the unmodified state, so the whole import
  // is one step.
  trigger("actionEditUndo");
  QVERIFY(CodeplugImage == m_sample);
  QCOMPARE(channelNodes(), nodesBefore);
  QVERIFY(!m_frame->activeDocument()->isModified());
  m_frame->updateCommandStates();
  QVERIFY(!m_frame->findChild<QAction*>("actionEditUndo")->isEnabled());

  // Redo brings back the same bytes and the same nodes as the import.
  trigger("actionEditRedo");
  QVERIFY(CodeplugImage == imported);
  QCOMPARE(channelNodes(), nodes);
  QVERIFY(m_frame->activeDocument()->isModified());
}

// A frequency typed into channel 1's page and not yet committed is stored
// before the import reads the image: it is an undo step of its own, below
// the import's.
void TstCsvFiles::importCommitsTheFieldBeingEditedFirst() {
  openSample();
  // Keyboard input needs an active window when running offscreen, so the test waits for activation
  // before focusing the field.
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  NavigationTree* tree = m_frame->activeChild()->tree();
  tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Channels)->child(0));
  QLineEdit* rx = fieldShowing("403.525000");
  QVERIFY(rx);
  rx->setFocus();
  QTRY_VERIFY(rx->hasFocus());
  // The existing "403.525000" is selected so that the typed "405" replaces it.
  rx->selectAll();
  QTest::keyClicks(rx, "405");

  ModalAnswerer answerer;
  answerer.fileDialog(m_env.writeFile("good.csv", kGoodChannels))
      .message("good.csv holds 2 channels.\r\n\r\nReplace: the codeplug's channels that the file does not hold are "
               "deleted.\r\nKeep: they stay as they are.\r\n\r\nWith Replace:"
               "\r\n[Channels / Channel 2]: deleted: not among the records given\r\n[Channels / Channel 3]: deleted: not among the records given\r\n[Channels / Channel 4]: deleted: not among the records given\r\n[Channels / Channel 5]: deleted: not among the records given\r\n[Channels / Channel 6]: deleted: not among the records given\r\n[Scan Lists / List 1]: Members = CH2(P): removed\r\n[Scan Lists / List 1]: Members = CH3: removed\r\n[Scan Lists / List 1]: Members = CH5: removed\r\n[Scan Lists / List 2]: deleted: no member is left",
               QMessageBox::No);
  trigger("actionFileImport");
  QVERIFY2(answerer.done() && answerer.failures().isEmpty(), qPrintable(answerer.report()));
  QVERIFY(fieldShowing("404.000000"));

  // The first Undo takes back the import and shows the typed value, now stored with six decimals.
  trigger("actionEditUndo");
  QVERIFY(fieldShowing("405.000000"));
  // The second Undo takes back the edit, so the two were separate steps.
  trigger("actionEditUndo");
  QVERIFY(CodeplugImage == m_sample);
}

// A file of another program's common layout: its Name column has no place
// in this radio, which the message after the import says.
void TstCsvFiles::importWarningsFollowInOneMessage() {
  openSample();
  // Location 9 is free in the sample. The Name column is read by no part of this radio's layout.
  const QString path = m_env.writeFile(
      "common.csv", "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
                    "CrossMode,Mode,TStep,Skip,Power,Comment\n"
                    "9,Repeater,420.000000,,0.000000,,88.5,88.5,023,NN,023,,FM,,,High,\n");
  ModalAnswerer answer;
  // The file holds only 9, so the Replace list deletes channel 1 as well. The ignored column
  // appears under "Replace or Keep", since either answer drops it.
  answer.fileDialog(path)
      .message("common.csv holds 1 channel.\r\n\r\nReplace: the codeplug's channels that the file does not hold are "
               "deleted.\r\nKeep: they stay as they are.\r\n\r\nWith Replace:"
               "\r\n[Channels / Channel 1]: deleted: not among the records given\r\n[Channels / Channel 2]: deleted: not among the records given\r\n[Channels / Channel 3]: deleted: not among the records given\r\n[Channels / Channel 4]: deleted: not among the records given\r\n[Channels / Channel 5]: deleted: not among the records given\r\n[Channels / Channel 6]: deleted: not among the records given\r\n[Scan Lists / List 1]: deleted: no member is left\r\n[Scan Lists / List 2]: deleted: no member is left"
               "\r\n\r\nWith Replace or Keep:\r\ncolumns with no place in this radio, ignored: Name",
               QMessageBox::No)
      .message("Imported 1 channel from common.csv, with warnings:\r\n\r\n"
               "columns with no place in this radio, ignored: Name");
  trigger("actionFileImport");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  // Keep leaves 1 to 6 and adds 9.
  QCOMPARE(channelNodes(), (QList<int>{1, 2, 3, 4, 5, 6, 9}));
  QCOMPARE(statusText(), QString("Imported 1 channel from common.csv"));
}

// Call 4, which One Touch Access 3 calls with a text message, made the All
// Call (and the All Call a group call): the question names what either
// answer does to the entry and to the two calls' fields the file leaves out,
// and the message after the import names them again.
void TstCsvFiles::importQuestionNamesTheReferencesEitherAnswerDrops() {
  openSample();
  const QString path = m_env.writeFile("calls.csv", "Slot,Call Type,Call Receive Tone\n"
                                                    "4,All Call,Disabled\n5,Group Call,Disabled\n");
  // These changes follow from the file whichever answer is given, so they appear in the question
  // and again in the message after the import.
  const QString either = "[One Touch Access / 3]: Call = Call4: changed to \"None\"\r\n"
                         "[One Touch Access / 3]: Text Message = Return to base: changed to \"None\"\r\n"
                         "[Contacts / Call 4]: Call ID = 1002: takes the default \"*******\": the input does not give it\r\n"
                         "[Contacts / Call 5]: Call ID = *******: takes the default \"1\": the input does not give it";
  // The file holds calls 4 and 5 only, so Replace deletes 1, 2, 3 and 7 and clears every reference
  // to them.
  const QString replaceOnly = "[Contacts / Call 1]: deleted: not among the records given\r\n"
                              "[Contacts / Call 2]: deleted: not among the records given\r\n"
                              "[Contacts / Call 3]: deleted: not among the records given\r\n"
                              "[Contacts / Call 7]: deleted: not among the records given\r\n"
                              "[One Touch Access / 1]: Call = Call1: changed to \"None\"\r\n"
                              "[One Touch Access / 2]: Call = Call3: changed to \"None\"\r\n"
                              "[Rx Group Lists / List 1]: deleted: no member is left\r\n"
                              "[Rx Group Lists / List 3]: deleted: no member is left\r\n"
                              "[Channels / Channel 3]: RX / Group List = List1: changed to \"None\"\r\n"
                              "[Channels / Channel 3]: TX / Contact Name = Call1: changed to \"None\"\r\n"
                              "[Channels / Channel 4]: RX / Group List = List3: changed to \"None\"\r\n"
                              "[Channels / Channel 4]: TX / Contact Name = Call3: changed to \"None\"\r\n"
                              "[Channels / Channel 6]: TX / Contact Name = Call7: changed to \"None\"";
  ModalAnswerer answer;
  answer.fileDialog(path)
      .message("calls.csv holds 2 contacts.\r\n\r\nReplace: the codeplug's contacts that the file does not hold are "
               "deleted.\r\nKeep: they stay as they are.\r\n\r\nWith Replace:\r\n" + replaceOnly +
                   "\r\n\r\nWith Replace or Keep:\r\n" + either,
               QMessageBox::No)
      .message("Imported 2 contacts from calls.csv, with warnings:\r\n\r\n" + either);
  trigger("actionFileImport");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  // After Keep, the One Touch Access entry 3 no longer points at Call 4.
  QCOMPARE(shownRow(CodeplugImage, "One Touch Access / 3", "Call"), std::string("None"));
}

// The open codeplug's own file is refused as the target before anything is
// written; the message names the file and the reason.
void TstCsvFiles::exportNeverWritesOverTheCodeplug() {
  openSample();
  ModalAnswerer answer;
  // The file dialog's replace question is answered with Yes whatever its text, so the refusal
  // comes from the program itself.
  answer.fileDialog(m_codeplugPath)
      .anyMessage(QMessageBox::Yes)   // the dialog's own question: replace the file that exists
      .message("The file was not exported.\r\n\r\ncannot write " + m_codeplugPath + ": it is the input file " +
               m_codeplugPath);
  trigger("actionFileExportChannels");
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  // The codeplug's file still holds exactly the bytes it was opened from.
  QCOMPARE(m_env.readFile(m_codeplugPath), codeplugFileBytes(m_sample));
  // A refused export leaves no status message.
  QCOMPARE(statusText(), QString());
}

KELTRA_TEST_MAIN(TstCsvFiles)

#include "tst_csvfiles.moc"
