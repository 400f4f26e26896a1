#pragma once
// keltra-cli info FILE [--password TEXT]
int runInfoCommand(int argc, char** argv);
// keltra-cli save IN -o OUT [--password TEXT]
int runSaveCommand(int argc, char** argv);
// keltra-cli show FILE [-o OUT|-] [--lang en|zh] [--password TEXT]
int runShowCommand(int argc, char** argv);
