// Small hooks for scripted runs (screenshots, demos, the start-up
// benchmark), read from the environment at start-up:
//   KELTRA_CPS_LANGUAGE=en|zh   skip the language dialog and use that language;
//   KELTRA_CPS_SCREENSHOT=FILE  save a PNG of the first window a user would
//                               see and quit: the language dialog when no
//                               language is preset, otherwise the main window
//                               (after the command-line open, with every
//                               tree fully expanded);
//   KELTRA_CPS_QUIT_WHEN_SHOWN=1  quit as soon as the main window has been
//                               painted for the first time.
#pragma once
#include <QString>
#include <optional>

class QWidget;

// 0 or 1 when KELTRA_CPS_LANGUAGE presets the language.
std::optional<int> presetLanguage();
QString screenshotPath();

// Grabs `window` into `path` once the event loop has laid it out, then ends
// the event loop that is running (the dialog's or the application's).
void scheduleScreenshot(QWidget* window, const QString& path);

bool quitWhenShownRequested();
// Ends the event loop right after `window` painted for the first time.
void quitWhenPainted(QWidget* window);
