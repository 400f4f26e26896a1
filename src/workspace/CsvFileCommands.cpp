/*
 * Runs CSV export and import for an open document around the core's exportCsv and importCsv,
 * adding the file dialogs, the messages and the Replace or Keep question. Export asks for a path,
 * converts the image and writes it through writeFileSafely, naming the document's own file as an
 * input. Import reads the file, checks that it is UTF-8, then runs importCsv twice on separate
 * copies of the image, once keeping and once replacing records, so the question can list what only
 * Replace does; the chosen copy becomes the outcome's image. Each returns nothing after a cancel
 * or a shown error.
 */
#include "CsvFileCommands.h"
#include "ButtonTexts.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QStringDecoder>

#include "OpenDocument.h"
#include "DocumentCommands.h"
#include "InputFile.h"
#include "MainFrameTexts.h"
#include "MessageBox.h"
#include "MessageLimits.h"
#include "SafeOutput.h"

namespace {
// A list of errors or warnings is cut after this many lines.
constexpr std::size_t kListedLinesMax = 20;

const BiText kCsvFilter{"CSV Files (*.csv)", "CSV文件 (*.csv)"};
const BiText kAllFilesFilter{"All Files (*)", "所有文件 (*)"};

const BiText kChannelCount{"%1 channels", "%1 个信道"};
const BiText kOneChannel{"1 channel", "1 个信道"};
const BiText kContactCount{"%1 contacts", "%1 个联系人"};
const BiText kOneContact{"1 contact", "1 个联系人"};
const BiText kChannelsNoun{"channels", "信道"};
const BiText kContactsNoun{"contacts", "联系人"};

const BiText kExportedTo{"Exported %1 to %2", "已导出 %1到 %2"};
const BiText kNotExported{"The file was not exported.", "文件未导出。"};

const BiText kCannotRead{"Cannot read %1: %2", "无法读取 %1: %2"};
const BiText kNotUtf8{"it is not UTF-8 text. Save it as CSV in UTF-8 (\"CSV UTF-8\" in a spreadsheet) and import it again.",
                      "它不是UTF-8文本。请将其另存为UTF-8编码的CSV (电子表格中的 \"CSV UTF-8\") 后再导入。"};
const BiText kNothingInFile{"%1 holds no %2: nothing was imported.", "%1 中没有%2, 未导入任何内容。"};
const BiText kReplaceQuestion{"%1 holds %2.\r\n\r\nReplace: the codeplug's %3 that the file does not hold are deleted.\r\n"
                              "Keep: they stay as they are.",
                              "%1 含有 %2。\r\n\r\n替换: 删除写频数据中文件没有的%3。\r\n保留: 它们保持不变。"};
const BiText kWithReplace{"With Replace:", "选择替换时:"};
const BiText kWithEither{"With Replace or Keep:", "选择替换或保留时:"};
const BiText kReplace{"&Replace", "替换(&R)"};
const BiText kKeep{"&Keep", "保留(&K)"};
using ButtonTexts::kCancel;
const BiText kNotImported{"%1 was not imported; the codeplug is unchanged:", "%1 未导入, 写频数据未改变:"};
const BiText kImportedFrom{"Imported %1 from %2", "已从 %2 导入 %1"};

const BiText kWithWarnings{"%1, with warnings:", "%1, 有以下警告:"};

// Every layout other than Contacts holds channels, CommonChannels included.
bool holdsChannels(CsvLayout layout) { return layout != CsvLayout::Contacts; }

// "12 channels", "1 contact", "12 个信道".
QString recordCount(CsvLayout layout, int count) {
  // The singular has its own text, so a count of 1 never reads "1 channels".
  if (count == 1) return shownText(holdsChannels(layout) ? kOneChannel : kOneContact);
  return shownText(holdsChannels(layout) ? kChannelCount : kContactCount).arg(count);
}

QString recordNoun(CsvLayout layout) { return shownText(holdsChannels(layout) ? kChannelsNoun : kContactsNoun); }

const BiText& menuTextOf(CsvLayout layout) {
  switch (layout) {
    case CsvLayout::Contacts:
      return MainFrameTexts::kExportContacts;
    case CsvLayout::CommonChannels:
      return MainFrameTexts::kExportCommonChannels;
    case CsvLayout::Channels:
      break;
  }
  // Channels leaves the switch and takes this return, as does any value the switch does not name.
  return MainFrameTexts::kExportChannels;
}

// "radio-channels.csv" beside "radio.dpg".
QString suggestedFileName(const OpenDocument& doc, CsvLayout layout) {
  static const char* const kSuffixes[] = {"-channels.csv", "-contacts.csv", "-common.csv"};
  // kSuffixes is indexed by the layout's numeric value, so its order has to follow the enum's.
  // completeBaseName drops only the last suffix: "radio.v2.dpg" gives "radio.v2-channels.csv".
  return QFileInfo(doc.title()).completeBaseName() + QLatin1String(kSuffixes[static_cast<int>(layout)]);
}

// One line each, cut after kListedLinesMax with "and N more" (`more`
// lines not even given counted with them).
QString listedLines(const std::vector<std::string>& lines, std::size_t more = 0) {
  QStringList shown;
  // With 25 lines and `more` 3, the first 20 are shown, then one line counting 8 more.
  for (std::size_t i = 0; i < lines.size() && i < kListedLinesMax; ++i) shown << QString::fromStdString(lines[i]);
  if (lines.size() > kListedLinesMax) more += lines.size() - kListedLinesMax;
  if (more > 0) shown << QString::fromStdString(moreMessagesLine(more, LanguageFlag.load()));
  return shown.join(QStringLiteral("\r\n"));
}

bool isUtf8(const std::string& data) {
  QStringDecoder decoder(QStringConverter::Utf8);
  // hasError is set by any byte sequence that is not valid UTF-8.
  const QString decoded = decoder(QByteArrayView(data.data(), qsizetype(data.size())));
  return !decoder.hasError();
}

QString askImportPath(QWidget* parent, const OpenDocument& doc) {
  QFileDialog dialog(parent, MainFrameTexts::dialogTitle(MainFrameTexts::kImport), documentFolder(&doc),
                     shownText(kCsvFilter) + QStringLiteral(";;") + shownText(kAllFilesFilter));
  dialog.setObjectName("ImportDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // A cancel gives an empty path, which importCsvFile takes as the end without a message.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

// The file's text, or nothing after a message naming the file and why.
std::optional<std::string> readCsvText(QWidget* parent, const QString& path) {
  std::string data;
  const InputProblem problem = readInputFile(path.toStdString(), data);
  QString reason;
  // A read failure's reason comes first; the UTF-8 check runs only on data that was read.
  if (!problem.none()) reason = QString::fromStdString(problem.reason(LanguageFlag.load()));
  else if (!isUtf8(data)) reason = shownText(kNotUtf8);
  if (reason.isEmpty()) return data;
  showMessage(parent, shownText(kCannotRead).arg(path, reason), QMessageBox::Critical);
  return std::nullopt;
}

// The question names, before anything changes, what each answer does to
// records beyond the file's cells: the records Replace deletes, and what
// either answer says (a reference a record made anew cannot keep).
QMessageBox::StandardButton askReplace(QWidget* parent, const QString& fileName, const CsvImportResult& read,
                                       const std::vector<std::string>& replaceOnly) {
  QString text =
      shownText(kReplaceQuestion).arg(fileName, recordCount(read.layout, read.records), recordNoun(read.layout));
  // Only the warnings Replace gives and Keep does not are listed under the Replace heading.
  if (!replaceOnly.empty()) text += QStringLiteral("\r\n\r\n") + shownText(kWithReplace) + QStringLiteral("\r\n") + listedLines(replaceOnly);
  if (!read.warnings.empty())
    text += QStringLiteral("\r\n\r\n") + shownText(kWithEither) + QStringLiteral("\r\n") + listedLines(read.warnings);
  // Keep is the default button, so Enter alone never deletes records; Yes, No and Cancel are shown
  // as Replace, Keep and Cancel.
  return showMessage(parent, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                     QMessageBox::No,
                     {{QMessageBox::Yes, kReplace}, {QMessageBox::No, kKeep}, {QMessageBox::Cancel, kCancel}});
}
}  // namespace

std::optional<CsvFileOutcome> exportCsvFile(QWidget* parent, CsvLayout layout, const OpenDocument& doc,
                                            const ImageBytes& image) {
  QFileDialog dialog(parent, MainFrameTexts::dialogTitle(menuTextOf(layout)), documentFolder(&doc),
                     shownText(kCsvFilter));
  dialog.setObjectName("ExportDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("csv");
  dialog.selectFile(suggestedFileName(doc, layout));
  // Nothing is converted or written until a path is chosen.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();

  const CsvExport exported = exportCsv(image, layout, LanguageFlag.load());
  std::vector<std::string> inputs;
  // An untitled document has no path and names no input file.
  if (!doc.pathName().isEmpty()) inputs.push_back(doc.pathName().toStdString());
  if (const WriteResult written = writeFileSafely(path.toStdString(), exported.text, inputs); !written) {
    showMessage(parent,
                shownText(kNotExported) + QStringLiteral("\r\n\r\n") +
                    QString::fromStdString(written.message(LanguageFlag.load())),
                QMessageBox::Critical);
    return std::nullopt;
  }
  CsvFileOutcome outcome;
  // For example "Exported 12 channels to radio-channels.csv".
  outcome.done = shownText(kExportedTo).arg(recordCount(layout, exported.records), QFileInfo(path).fileName());
  outcome.warnings = exported.warnings;
  return outcome;
}

std::optional<CsvFileOutcome> importCsvFile(QWidget* parent, const OpenDocument& doc, const ImageBytes& image) {
  const QString path = askImportPath(parent, doc);
  // An empty path means the dialog was cancelled; no message follows.
  if (path.isEmpty()) return std::nullopt;
  const std::optional<std::string> text = readCsvText(parent, path);
  if (!text) return std::nullopt;
  const QString fileName = QFileInfo(path).fileName();

  // Entered first keeping every record, so that refused cells are named
  // before anything is asked, and the question can count the file's records.
  CsvFileOutcome outcome;
  outcome.image = image;
  CsvImportOptions keeping;
  keeping.language = LanguageFlag.load();
  // The keeping import writes into outcome.image, so after Keep that image is already the result.
  CsvImportResult result = importCsv(outcome.image, *text, keeping);
  // A file that holds no records, and no refused cells, ends with a message before any question is
  // asked.
  if (result.ok() && result.records == 0) {
    showMessage(parent, shownText(kNothingInFile).arg(fileName, recordNoun(result.layout)), QMessageBox::Information);
    return std::nullopt;
  }
  if (result.ok()) {
    CsvImportOptions replacing = keeping;
    replacing.replace = true;
    // The second copy starts from the original image, since outcome.image was already changed by
    // the first import.
    ImageBytes replacedImage = image;
    CsvImportResult replaced = importCsv(replacedImage, *text, replacing);
    // What Replace alone does (the records it deletes) is said in the
    // question, and not again after the import.
    std::vector<std::string> replaceOnly, either;
    for (const std::string& warning : replaced.warnings) {
      // A warning both imports give belongs to either answer: Replace warnings A and B with Keep's
      // A give either {A} and replaceOnly {B}.
      const bool keptToo = std::find(result.warnings.begin(), result.warnings.end(), warning) != result.warnings.end();
      (keptToo ? either : replaceOnly).push_back(warning);
    }
    switch (askReplace(parent, fileName, result, replaceOnly)) {
      case QMessageBox::Yes:
        outcome.image = replacedImage;
        // The replace-only warnings were named in the question, so only those shared with Keep are
        // shown after the import.
        replaced.warnings = std::move(either);
        result = std::move(replaced);
        break;
      case QMessageBox::No:
        break;
      // Cancel, or any answer other than Replace or Keep, ends with nothing changed.
      default:
        return std::nullopt;
    }
  }
  // This checks the import the user chose, or the keeping import when it failed and no question
  // was asked; its first 20 errors are listed, and the rest are counted with moreErrors.
  if (!result.ok()) {
    showMessage(parent,
                shownText(kNotImported).arg(fileName) + QStringLiteral("\r\n\r\n") +
                    listedLines(result.errors, result.moreErrors),
                QMessageBox::Warning);
    return std::nullopt;
  }
  outcome.done = shownText(kImportedFrom).arg(recordCount(result.layout, result.records), fileName);
  outcome.warnings = result.warnings;
  return outcome;
}

void showCsvWarnings(QWidget* parent, const CsvFileOutcome& outcome) {
  // The done text heads the message, above the listed warnings.
  if (outcome.warnings.empty()) return;
  showMessage(parent, shownText(kWithWarnings).arg(outcome.done) + QStringLiteral("\r\n\r\n") + listedLines(outcome.warnings),
              QMessageBox::Information);
}
