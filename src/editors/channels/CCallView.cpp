/*
 * A page view titled "Call " that is tied to CurrentCallNumber.
 */
#include "CCallView.h"

#include "CodeplugImage.h"

namespace {
const BiText kTitle{"Call ", "呼叫"};
}

CCallView::CCallView(QWidget* parent) : CPageView(kTitle, parent, &CurrentCallNumber) {}
