// File > Print Preview and Print (Ctrl+P): the report of a codeplug window's
// tree through Qt's preview and print dialogs.
#pragma once
#include <functional>

class CLeftView;
class QString;
class QWidget;

// Opens the preview of the report, modal to `parent`'s window, and returns
// at once. PrintingActive is 1 while it is open; `closed` runs after it has
// closed. Its Print button prints, or on a system without printers writes a
// PDF file.
void openPrintPreview(QWidget* parent, CLeftView* view, const QString& documentTitle,
                      const std::function<void()>& closed);

// The print dialog, offering pages 1 to the report's page count, then the
// chosen pages.
void printWithDialog(QWidget* parent, CLeftView* view, const QString& documentTitle);
