/*
 * Defines the fixed message texts, each a BiText pair of English and Chinese, for file errors, the
 * file-in-use notice, the save question and the missing-device notice.
 */
#include "Messages.h"

namespace FileErrors {
const BiText kCannotOpen{"File Error #1 \r\n\r\nCannot open the file; codeplug data may be missing or invalid. ",
                         "文件错误 #1 \r\n\r\n不能打开此文件; codeplug数据可能丢失或者无效. "};
const BiText kBadFormat{"File Error #2 \r\n\r\nCannot open the file; invalid file format. ",
                        "文件错误 #2 \r\n\r\n不能打开此文件; 无效的文件格式. "};
// The three invalid-format messages share one English text and differ only in the Chinese
// punctuation after the first clause.
const BiText kBadFormatCommandLine{"File Error #2 \r\n\r\nCannot open the file; invalid file format. ",
                                   "文件错误 #2 \r\n\r\n不能打开此文件，无效的文件格式. "};
const BiText kBadFormatRead{"File Error #2 \r\n\r\nCannot open the file; invalid file format. ",
                            "文件错误 #2 \r\n\r\n不能打开此文件, 无效的文件格式. "};
const BiText kCannotSave{"File Error #10 \r\n\r\nCannot save the file; codeplug data may be missing or invalid. ",
                         "文件错误 #10 \r\n\r\n不能保存此文件; codeplug数据可能丢失或者无效。"};
const BiText kPassword{"File Error #20 \r\n\r\nPassword validation failed.", "文件错误 #20 \r\n\r\n密码验证失败。"};
}  // namespace FileErrors

// The text begins with a line break so it can be appended directly after another message.
const BiText kFileInUseSuffix{
    "\r\nThis file is in use.\r\nEnter a new name or close the file that's open in another program.",
    "\r\n此文件已在使用.\r\n输入一个新的名称或者在其他应用程序中关闭这个已打开的文件. "};
// The %s conversion is left for the caller to fill in.
const BiText kSaveChangesQuestion{"Save changes to %s?", "将更改保存到 %s?"};
const BiText kNoDeviceDetected{"No device detected. Please check the connection and try again.",
                               "没有检测到设备. 请检查连接后重试. "};
// The caption is a plain string, so it stays the same in both languages.
const char* const kCaptionCps = "CPS";
