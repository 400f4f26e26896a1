/*
 * The record-table page for the calls, with the object name "contactTable".
 */
#include "CContactView.h"

namespace {
const BiText kTitle{"Contacts", "通讯录"};
}

CContactView::CContactView(QWidget* parent) : CRecordTableView(kTitle, RecordTable::Calls, "contactTable", parent) {}
