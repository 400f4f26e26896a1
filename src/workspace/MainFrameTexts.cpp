/*
 * Defines the bilingual texts of the main window, each an English and Chinese pair, plus
 * dialogTitle. dialogTitle turns a menu entry into a dialog caption, so a dialog and the command
 * that opens it show the same words.
 */
#include "MainFrameTexts.h"

#include "AccessibleNames.h"
#include "KeltraVersion.h"

namespace MainFrameTexts {
// English comes first in each pair and Chinese second.
const BiText kMainTitle{"Keltra Digital Radio V6k/V6M CPS", "Keltra数字对讲机V6k/V6M用户编程软件"};

// English marks the accelerator with an inline &; Chinese appends it in brackets, as in "文件(&F)",
// because the Chinese word has no Latin letter to underline.
const BiText kMenuFile{"&File", "文件(&F)"};
const BiText kMenuEdit{"&Edit", "编辑(&E)"};
const BiText kMenuDevice{"&Device", "设备(&D)"};
const BiText kMenuView{"&View", "视图(&V)"};
const BiText kMenuTools{"&Tools", "工具(&T)"};
const BiText kMenuHelp{"&Help", "帮助(&H)"};

// A trailing "..." marks commands that open a dialog; dialogTitle strips it.
const BiText kOpen{"&Open...", "打开(&O)..."};
const BiText kClose{"&Close", "关闭(&C)"};
const BiText kSave{"&Save", "保存(&S)"};
const BiText kSaveAs{"Save &As...", "另存为(&A)..."};
const BiText kPrintPreview{"Print Pre&view", "打印预览(&V)"};
const BiText kImport{"&Import...", "导入(&I)..."};
const BiText kExportChannels{"Export C&hannels...", "导出信道(&H)..."};
const BiText kExportContacts{"Export Co&ntacts...", "导出通讯录(&N)..."};
const BiText kExportCommonChannels{"Export Channels (Co&mmon Layout)...", "导出信道 - 通用格式(&M)..."};
const BiText kReportNotWritten{"The report was not written.", "报告未写入。"};
const BiText kRecentFile{"Recent File", "最近的文件"};
const BiText kExit{"E&xit", "退出(&X)"};
const BiText kUndo{"&Undo", "撤销(&U)"};
const BiText kRedo{"&Redo", "重做(&R)"};
const BiText kRead{"&Read", "读(&R)"};
const BiText kWrite{"&Write", "写(&W)"};
const BiText kClone{"&Clone", "克隆(&C)"};
const BiText kToolbar{"&Toolbar", "工具栏(&T)"};
const BiText kStatusBar{"&Status Bar", "状态栏(&S)"};
const BiText kSystemSetup{"&System Setup", "系统设置(&S)"};
const BiText kHelpContents{"&Content and Index...", "内容和索引(&C)..."};
const BiText kAbout{"&About CPS...", "关于 CPS(&A)..."};
const BiText kCompareWithFile{"Compare with &File...", "与文件比较(&F)..."};
const BiText kCompareWithRadio{"Com&pare with Radio...", "与对讲机比较(&P)..."};
const BiText kBackups{"&Backups...", "备份(&B)..."};

// The Chinese toolbar labels carry a space on each side and the English ones none.
const BiText kToolOpen{"Open", " 打开 "};
const BiText kToolSave{"Save", " 保存 "};
const BiText kToolRead{"Read", " 读 "};
const BiText kToolWrite{"Write", " 写 "};
const BiText kToolClone{"Clone", " 克隆 "};
const BiText kToolSetup{"Setup", " 建立 "};
const BiText kToolPreview{"Preview", " 预览 "};
const BiText kToolAbout{"About", " 关于 "};

// Status-bar prompts: Ready when idle, the others when a command is highlighted.
const BiText kReady{"Ready", "就绪"};
const BiText kPromptOpen{"Open an existing document", "打开一个现有的文档"};
const BiText kPromptClose{"Close the active document", "关闭活动文档"};
const BiText kPromptSave{"Save the active document", "保存活动文档"};
const BiText kPromptSaveAs{"Save the active document with a new name", "用一个新的名字另存活动文档"};
const BiText kPromptPrintPreview{"Display full pages", "显示所有的页面"};
const BiText kPromptPrint{"Print the active document", "打印活动文档"};
const BiText kPromptRecent{"Open this document", "打开此文档"};
const BiText kPromptExit{"Quit the application; prompts to save documents", "退出应用程序; 提示保存文档"};
const BiText kPromptRead{"Read codeplug from device", "从设备读codeplug"};
const BiText kPromptWrite{"Write codeplug to device", "把codeplug写入设备"};
const BiText kPromptClone{"Clone a Device", "克隆一个设备"};
const BiText kPromptToolbar{"Show or hide the toolbar", "显示或隐藏工具栏"};
const BiText kPromptStatusBar{"Show or hide the status bar", "显示或隐藏状态栏"};
const BiText kPromptSystemSetup{"Configure serial communication port", "配置串行通信端口"};
const BiText kPromptHelp{"Display Help", "显示帮助"};
const BiText kPromptAbout{"Display program information, version number and copyright", "显示程序信息, 版本号和版权"};
const BiText kPromptUndo{"Undo the last change", "撤销上一次更改"};
const BiText kPromptRedo{"Redo the change undone last", "重做上一次撤销的更改"};
const BiText kPromptCompareWithFile{"List what differs between the active document and a codeplug file",
                                    "列出活动文档与写频文件之间的差别"};
const BiText kPromptCompareWithRadio{"Read the device and list what differs from the active document",
                                     "读取设备并列出与活动文档之间的差别"};
const BiText kPromptBackups{"Open, compare or write back a codeplug kept from a read",
                            "打开、比较或写回读取时保留的写频数据"};
const BiText kPromptImport{"Read channels or contacts from a CSV file into the active document",
                           "从CSV文件读入信道或通讯录到活动文档"};
const BiText kPromptExportChannels{"Write the channels to a CSV file", "把信道写入CSV文件"};
const BiText kPromptExportContacts{"Write the contacts to a CSV file", "把通讯录写入CSV文件"};
const BiText kPromptExportCommonChannels{"Write the analog channels to a CSV file in the layout other programming tools share",
                                         "把模拟信道以其他编程软件通用的格式写入CSV文件"};
const BiText kReadComplete{"Read complete", "读取完成"};
const BiText kWriteComplete{"Write complete", "写入完成"};
const BiText kCloneComplete{"Clone complete", "克隆完成"};
const BiText kIndicatorCaps{"CAP", "大写"};
const BiText kIndicatorNum{"NUM", "数字"};
const BiText kIndicatorScroll{"SCRL", "滚动"};

const BiText kOpenDialogTitle{"Open", "打开"};
const BiText kSaveAsDialogTitle{"Save As", "另存为"};
// Plain ASCII strings, turned into QString with fromLatin1 where the file dialogs are built.
const char* const kOpenFilter = "Codeplug File(*.dpg)";
const char* const kSaveFilter = "CPS Files(*.dpg)";

const BiText kAboutTitle{"About CPS", "关于 CPS"};
const BiText kAboutProduct{"Keltra Digital Radio V6k/V6M", "Keltra数字对讲机V6k/V6M"};
const BiText kAboutSubtitle{"Customer Programming Software", "用户编程软件"};
// The version macro is joined to each text by string-literal concatenation, so both languages show
// the same version.
const BiText kAboutVersion{"Version : " KELTRA_DISPLAY_VERSION, "版本 : " KELTRA_DISPLAY_VERSION};
const BiText kAboutReleaseDate{"Release Date : March 2017", "发布日期 : 2017年03月"};
const BiText kAboutCopyright{"Copyright (C) 2017 Keltra. All rights reserved.", "版权所有 (C) 2017 Keltra. 保留所有权利."};

// Builds a caption from a menu text rather than storing a second copy of it.
QString dialogTitle(const BiText& menuText) {
  QString title = QString::fromUtf8(menuText.text());
  // The ellipsis is cut first, so nameFromLabelText only sees label text: "导入(&I)..." becomes
  // "导入(&I)" before the accelerator rule applies.
  if (title.endsWith(QLatin1String("..."))) title.chop(3);
  return nameFromLabelText(title);   // the one rule for accelerator marks
}
}  // namespace MainFrameTexts
