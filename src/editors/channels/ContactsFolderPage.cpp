/*
 * Shows the Contacts node as a record table of call slots, titled in both languages.
 */
#include "ContactsFolderPage.h"

namespace {
const BiText kTitle{"Contacts", "通讯录"};
}

ContactsFolderPage::ContactsFolderPage(QWidget* parent) : RecordTablePage(kTitle, RecordTable::Calls, "contactTable", parent) {}
