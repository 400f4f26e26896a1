/*
 * A page view for one list that is tied to CurrentScanListNumber.
 */
#include "CScanListView.h"

#include "CodeplugImage.h"

namespace {
const BiText kTitle{"List ", "列表"};
}

CScanListView::CScanListView(QWidget* parent) : CPageView(kTitle, parent, &CurrentScanListNumber) {}
