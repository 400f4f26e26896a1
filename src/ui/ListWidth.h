// Drop-down lists as wide as their longest item, in whatever language and
// font they show. A list's closed box grows beyond the width its page gave
// it when an item needs more (and goes back to that width when the items
// shrink again); its pop-up is wide enough for every item, up to the width
// of the screen. The widths follow the items, the font and the style as they
// change.
#pragma once

class QComboBox;
class QWidget;

// The closed box and its pop-up.
void fitListToItems(QComboBox* box);
// The pop-up only: for a list shown over a cell, whose box keeps the cell's
// width.
void fitPopupToItems(QComboBox* box);
// fitListToItems for every list inside `area`, except lists shown over the
// cells of an item view (their view sizes them).
void fitListsToItems(QWidget* area);

// The width the widest item's text takes in the box's font.
int widestItemTextWidth(const QComboBox* box);
