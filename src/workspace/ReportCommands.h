// File > Print Preview and Print (Ctrl+P): the report of a codeplug through
// Qt's preview and print dialogs, laid out once when the command starts.
#pragma once
#include <functional>

#include "CodeplugImage.h"

class ReportJob;
class QPrinter;
class QString;
class QWidget;

// `codeplugPath` is the file of the codeplug printed (empty for one never
// saved): a PDF is never written over it.

// Opens the preview of the report, modal to `parent`'s window, and returns
// at once. PrintingActive is 1 while it is open; `closed` runs after it has
// closed. Its Print button prints, or on a system without printers writes a
// PDF file.
void openPrintPreview(QWidget* parent, const ImageBytes& image, const QString& documentTitle,
                      const QString& codeplugPath, const std::function<void()>& closed);

// The print dialog, offering pages 1 to the report's page count, then the
// chosen pages.
void printWithDialog(QWidget* parent, const ImageBytes& image, const QString& documentTitle,
                     const QString& codeplugPath);

// Prints the prepared report on `printer`. A printer that writes a PDF file
// ("Print to File (PDF)", or any printer where the system has none) gets
// the file through writeFileSafely: the codeplug's own file, a folder or a
// node that is no regular file is refused, and a refusal or failure shows
// kReportNotWritten with the reason.
void printReport(QWidget* parent, const ReportJob& report, QPrinter* printer, const QString& codeplugPath);
