/*
 * Gives the Rx Group Lists node a titled page with an empty body.
 */
#include "RxGroupListsFolderPage.h"

namespace {
const BiText kTitle{"Rx Group Lists", "接收组列表"};
}

RxGroupListsFolderPage::RxGroupListsFolderPage(QWidget* parent) : CPageView(kTitle, parent) {}
