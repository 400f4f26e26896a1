/*
 * A page view titled "Channel " that is tied to CurrentChannelNumber.
 */
#include "CChannelView_A.h"

#include "CodeplugImage.h"

namespace {
const BiText kTitle{"Channel ", "信道 "};
}

CChannelView_A::CChannelView_A(QWidget* parent) : CPageView(kTitle, parent, &CurrentChannelNumber) {}
