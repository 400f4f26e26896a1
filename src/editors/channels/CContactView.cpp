#include "CContactView.h"

namespace {
const BiText kTitle{"Contacts", "通讯录"};
}

CContactView::CContactView(QWidget* parent) : CPageView(kTitle, parent) {}
