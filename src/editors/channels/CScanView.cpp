/*
 * A page view titled "Scan" that is tied to no current-record number.
 */
#include "CScanView.h"

namespace {
const BiText kTitle{"Scan", "扫描"};
}

CScanView::CScanView(QWidget* parent) : CPageView(kTitle, parent) {}
