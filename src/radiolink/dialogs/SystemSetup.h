// The System Setup command: find the cables; none → the no-device message,
// else the System Configuration dialog.
#pragma once
class QWidget;

void runSystemSetup(QWidget* parent);
