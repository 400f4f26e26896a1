#pragma once
// keltra-cli report FILE -o OUT.pdf [--lang en|zh] [--password TEXT]
int runReportCommand(int argc, char** argv);
