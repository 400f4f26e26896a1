// The main window's commands for the technician's bench: Device > Program
// Several Radios and Tools > Check Connection.
#include <QAction>
#include <QMenu>

#include "CCheckConnectionDlg.h"
#include "CMainFrame.h"
#include "CProgramRadiosDlg.h"
#include "OpenDocument.h"
#include "MessageBox.h"

namespace {
// English and Chinese text pairs, with & marking the accelerator key in each.
const BiText kProgramSeveral{"Program Se&veral Radios...", "批量编程对讲机(&V)..."};
const BiText kPromptProgramSeveral{"Program one codeplug onto every connected radio, each with its own Radio ID",
                                   "将一份写频数据编程到所有已连接的对讲机，每台都有自己的对讲机ID"};
const BiText kCheckConnection{"Check &Connection", "检查连接(&C)"};
const BiText kPromptCheckConnection{"Check the programming cable, the port and the radio",
                                    "检查编程电缆、端口和对讲机"};
}  // namespace

void CMainFrame::createBenchCommands(QMenu* device, QMenu* tools) {
  // The separator sets the bench command apart from the Device commands added before it.
  device->addSeparator();
  addCommand(device, "actionDeviceProgramSeveral", kProgramSeveral, kPromptProgramSeveral,
             &CMainFrame::onDeviceProgramSeveral);
  addCommand(tools, "actionToolsCheckConnection", kCheckConnection, kPromptCheckConnection,
             &CMainFrame::onToolsCheckConnection);
}

void CMainFrame::onDeviceProgramSeveral() {
  commitBeforeCommand();
  const OpenDocument* doc = activeDocument();
  // The image is copied after commitBeforeCommand has run. With no active document the dialog gets
  // no codeplug and an empty title.
  CProgramRadiosDlg dialog(this, doc ? std::optional<ImageBytes>(CodeplugImage) : std::nullopt,
                           doc ? doc->title() : QString());
  dialog.exec();
  // The command states are refreshed after the modal dialog, which may have run for a long time.
  scheduleCommandRefresh();
}

void CMainFrame::onToolsCheckConnection() { showCheckConnection(this); }
