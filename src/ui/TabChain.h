// The keyboard order of a page's or dialog's controls, set from one list in
// reading order: Tab goes from each control to the next one of the list
// (skipping those disabled or hidden at the time), Shift+Tab back.
#pragma once
#include <QList>

class QWidget;

// A field that hands its focus to a part of it (a box with arrows hands it
// to its text box) is given as itself, so that its parts move with it.
void setTabChain(const QList<QWidget*>& controls);
