// The product picture of the start-up dialog: a hand-held radio drawn with
// QPainter, so the application carries no image files of its own.
#pragma once
#include <QRectF>

class QPainter;

// Draws the radio centred in `area`, keeping its proportions (about 1 : 2.3).
void paintProductPicture(QPainter& painter, const QRectF& area);
