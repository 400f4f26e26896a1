// Names for screen readers. Pages and dialogs lay a label out to the left
// of its field, in a grid or a row. This pass makes each such label the
// field's buddy (so its mnemonic, where it has one, moves the focus there)
// and gives the field the label's text as its accessible name, with the
// field's group in front where it has one, as `show` writes it: "RX /
// Frequency (MHz)". The group is the nearest group box title or column
// sub-heading around the field. A label (or a heading) above a list names
// it where nothing stands to the label's right. A box with arrows gets its
// name on the text box too, and its arrow buttons "<name>: up" and "<name>:
// down". A list or grid that no label names takes the page's name.
//
// A name set by hand before the pass is kept only where the pass finds no
// label; the pass runs again after a page has set its labels' texts (they
// follow the language), so names follow too.
#pragma once
#include <QString>

class QWidget;

// Names the fields of every layout under `root`.
void nameFieldsByLabels(QWidget* root);

// A label's text as a name: no accelerator marks, no trailing colon, no
// spaces at either end.
QString nameFromLabelText(const QString& text);

// Runs nameFieldsByLabels on every window of the application as it shows
// (dialogs, message boxes, the main window).
void nameFieldsOfEveryWindow();
