/*
 * A page view titled "Channel " that is also tied to CurrentChannelNumber.
 */
#include "CChannelView_D.h"

#include "CodeplugImage.h"

namespace {
const BiText kTitle{"Channel ", "信道 "};
}

CChannelView_D::CChannelView_D(QWidget* parent) : CPageView(kTitle, parent, &CurrentChannelNumber) {}
