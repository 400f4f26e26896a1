#include "CChannelView.h"

namespace {
const BiText kTitle{"Channels", "信道"};
}

CChannelView::CChannelView(QWidget* parent) : CPageView(kTitle, parent) {}
