/*
 * Gives the general settings page its bilingual title and nothing more.
 */
#include "CGeneralView.h"

namespace {
const BiText kTitle{"General Settings", "常规设置"};
}

CGeneralView::CGeneralView(QWidget* parent) : CPageView(kTitle, parent) {}
