/*
 * A page view titled "Rx Group Lists" that is tied to no current-record number.
 */
#include "CRXGroupView.h"

namespace {
const BiText kTitle{"Rx Group Lists", "接收组列表"};
}

CRXGroupView::CRXGroupView(QWidget* parent) : CPageView(kTitle, parent) {}
