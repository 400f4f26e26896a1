// Every text of the main window (menus, toolbar labels, status-bar prompts,
// caption, about box) as an English/Chinese pair.
#pragma once
#include <QString>

#include "BiText.h"

namespace MainFrameTexts {
extern const BiText kMainTitle;            // the caption of the main window

extern const BiText kMenuFile, kMenuEdit, kMenuDevice, kMenuView, kMenuTools, kMenuHelp;
extern const BiText kOpen, kClose, kSave, kSaveAs, kPrintPreview, kRecentFile, kExit;
extern const BiText kImport, kExportChannels, kExportContacts, kExportCommonChannels;
extern const BiText kUndo, kRedo;
extern const BiText kRead, kWrite, kClone;
extern const BiText kToolbar, kStatusBar;
extern const BiText kSystemSetup;
extern const BiText kHelpContents, kAbout;
extern const BiText kCompareWithFile, kCompareWithRadio, kBackups;

// Toolbar labels.
extern const BiText kToolOpen, kToolSave, kToolRead, kToolWrite, kToolClone, kToolSetup, kToolPreview,
    kToolAbout;

// Status-bar prompts.
extern const BiText kReady;
extern const BiText kPromptOpen, kPromptClose, kPromptSave, kPromptSaveAs, kPromptPrintPreview,
    kPromptPrint, kPromptRecent, kPromptExit, kPromptRead, kPromptWrite, kPromptClone, kPromptToolbar,
    kPromptStatusBar, kPromptSystemSetup, kPromptHelp, kPromptAbout;
extern const BiText kPromptUndo, kPromptRedo;
extern const BiText kPromptCompareWithFile, kPromptCompareWithRadio, kPromptBackups;
extern const BiText kPromptImport, kPromptExportChannels, kPromptExportContacts, kPromptExportCommonChannels;
extern const BiText kReadComplete, kWriteComplete, kCloneComplete;   // shown for a few seconds in the status bar
extern const BiText kIndicatorCaps, kIndicatorNum, kIndicatorScroll;

// File dialogs.
extern const BiText kOpenDialogTitle, kSaveAsDialogTitle;
extern const char* const kOpenFilter;      // "Codeplug File(*.dpg)"
extern const char* const kSaveFilter;      // "CPS Files(*.dpg)"

// The report printed to a PDF file that could not be written; the reason
// follows on its own lines.
extern const BiText kReportNotWritten;

// About box.
extern const BiText kAboutTitle, kAboutProduct, kAboutSubtitle, kAboutVersion, kAboutReleaseDate,
    kAboutCopyright;

// A menu text as a dialog's title, in the language shown: without its
// accelerator and ellipsis ("Print Pre&view" and "打印预览(&V)", "&Import..."
// and "导入(&I)..." alike).
QString dialogTitle(const BiText& menuText);
}  // namespace MainFrameTexts
