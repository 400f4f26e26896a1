// What a grid cell paints, for tests that check how a cell shows its text.
#pragma once
#include <QImage>
#include <QString>

class CGridCtrl;

// The cell as it is drawn on the screen.
QImage cellPicture(CGridCtrl& grid, int row, int column);
// `text` cut at the right with "…" to the room a cell of `column` has for
// text, as the font's own elision cuts it.
QString cutToColumn(const CGridCtrl& grid, int column, const QString& text);
