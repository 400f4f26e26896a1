#pragma once
// keltra-cli apply FILE CHANGES -o OUT [--password TEXT]
int runApplyCommand(int argc, char** argv);
