// Goes from a line of the codeplug's text (a section title and a row label,
// as `keltra-cli show` and `diff` write them) to the page that edits it, and
// on that page to the row's field.
#pragma once
#include <QString>

class CChildFrame;
class QWidget;

// Selects the tree node of the section's page (a record's node, or its
// table's node when the codeplug has no such record) and gives the keyboard
// focus to the field the label names. Returns the field, or nullptr when the
// page has none by that name (the page is shown all the same).
QWidget* showSectionRow(CChildFrame* child, const QString& section, const QString& label);

// Of a page's fields, the one a row label names: its accessible name equal
// to the label; else the same last part after " / "; else a name whose last
// part ends the label and whose group holds the rest ("Analog TOT (sec)"
// and "Analog Time Out Timer / TOT (sec)").
QWidget* fieldNamed(QWidget* page, const QString& label);
