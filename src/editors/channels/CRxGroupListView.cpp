/*
 * A page view titled "List " that is tied to CurrentRxGroupListNumber.
 */
#include "CRxGroupListView.h"

#include "CodeplugImage.h"

namespace {
const BiText kTitle{"List ", "列表 "};
}

CRxGroupListView::CRxGroupListView(QWidget* parent) : CPageView(kTitle, parent, &CurrentRxGroupListNumber) {}
