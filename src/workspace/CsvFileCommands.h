// File > Import and the File > Export commands: a codeplug's channels or
// contacts as a CSV file, through the codeplug core's importCsv and
// exportCsv (the rules keltra-cli import and export follow).
#pragma once
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "CodeplugCsv.h"
#include "CodeplugImage.h"

class QWidget;
class OpenDocument;

// What a finished import or export tells the user.
struct CsvFileOutcome {
  QString done;                        // for the status bar: "Exported 12 channels to radio.csv"
  std::vector<std::string> warnings;   // as the core words them
  ImageBytes image{};                  // an import's new image
};

// File > Export: the save dialog (*.csv, beside the codeplug's file), then
// exportCsv of `image` in the language shown, written through
// writeFileSafely (never over the codeplug's own file). A failed write shows
// the file and the reason. Nothing when cancelled or failed.
std::optional<CsvFileOutcome> exportCsvFile(QWidget* parent, CsvLayout layout, const OpenDocument& doc,
                                            const ImageBytes& image);

// File > Import: the open dialog (*.csv, or any file), the file read as
// UTF-8 text and entered by importCsv into a copy of `image`, then the
// question whether the codeplug's records that the file lacks are deleted
// (Replace) or kept. A file that cannot be read, refused cells (one message
// naming each cell's line and column) and Cancel end it with nothing
// changed; otherwise the outcome holds the new image.
std::optional<CsvFileOutcome> importCsvFile(QWidget* parent, const OpenDocument& doc, const ImageBytes& image);

// The outcome's warnings in one message below its done text; nothing when
// it has none.
void showCsvWarnings(QWidget* parent, const CsvFileOutcome& outcome);
