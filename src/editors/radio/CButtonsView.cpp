/*
 * Gives the buttons page its bilingual title and nothing more.
 */
#include "CButtonsView.h"

namespace {
const BiText kTitle{"Buttons", "按钮"};
}

CButtonsView::CButtonsView(QWidget* parent) : CPageView(kTitle, parent) {}
