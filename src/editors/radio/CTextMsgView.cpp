/*
 * Gives the text messages page its bilingual title and nothing more.
 */
#include "CTextMsgView.h"

namespace {
const BiText kTitle{"Text Messages", "短信"};
}

CTextMsgView::CTextMsgView(QWidget* parent) : CPageView(kTitle, parent) {}
