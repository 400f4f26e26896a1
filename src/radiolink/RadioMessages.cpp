/*
 * Defines every message and caption of the radio link, each as an English and a Chinese text.
 * messageOnOneLine flattens such a text for one-line output.
 */
#include "RadioMessages.h"

namespace CommErrors {
// The "\r\n\r\n" after each heading separates title and body in a dialog; messageOnOneLine turns
// that run into one space.
const BiText k1{"Communication Error #1 \r\n\r\nUnable to communication with device. Plese reset device and try again.",
                "通信错误 #1 \r\n\r\n不能与设备进行通信. 请重置设备后重试."};
const BiText k2{"Communication Error #2 \r\n\r\nUnable to detect applicable device. Check if a compatible programming cable is used. ",
                "通信错误 #2 \r\n\r\n无法检测到适用的设备. 检查了解是否使用兼容的编程电缆. "};
}  // namespace CommErrors

namespace ReadErrors {
// k1A and k1B have the same English text but stay separate objects: the step table gives k1A to
// the information, battery, model and serial steps, and k1B to the read-mode, block and clone-read
// steps.
const BiText k1A{"Read Error #1 \r\n\r\nUnable to read the device; connection timed out. Please try again. ",
                 "读取错误 #1 \r\n\r\n无法读取设备; 连接超时. 请重试.  "};
const BiText k1B{"Read Error #1 \r\n\r\nUnable to read the device; connection timed out. Please try again. ",
                 "读取错误 #1 \r\n\r\n无法读取设备; 连接超时. 请重试. "};
const BiText k2{"Read Error #2 \r\n\r\nUnable to read the device. Please try again. ",
                "读取错误 #2 \r\n\r\n无法读取设备. 请重试.  "};
const BiText k3{"Read Error #3 \r\n\r\nUnable to read the device. Please try again. ",
                "读取错误 #3 \r\n\r\n无法读取设备. 请重试. "};
const BiText k4{"Read Error #4 \r\n\r\nUnable to read the device. Please try again. ",
                "读取错误 #4 \r\n\r\n无法读取设备. 请重试.  "};
const BiText k6{"Read Error #6 \r\n\r\nUnable to read the device. Please try again. ",
                "读取错误 #6 \r\n\r\n无法读取设备. 请重试.  "};
const BiText k8{"Read Error #8 \r\n\r\nUnable to read the device. Please try again. ",
                "读取错误 #8 \r\n\r\n无法读取设备. 请重试.  "};
const BiText k9{"Read Error #9 \r\n\r\nUnable to read the device. Please try again. ",
                "读取错误 #9 \r\n\r\n无法读取设备. 请重试. "};
const BiText k10{"Read Error #10 \r\n\r\nUnable to read the device. Please try again. ",
                 "读取错误 #10 \r\n\r\n无法读取设备. 请重试. "};
const BiText k11{"Read Error #11 \r\n\r\nUnable to read the device. Please try again. ",
                 "读取错误 #11 \r\n\r\n无法读取设备. 请重试.  "};
const BiText k12{"Read Error #12 \r\n\r\nUnable to read the device; radio is disabled state. ",
                 "读取错误 #12 \r\n\r\n无法读取设备; 对讲机处于已禁用状态. "};
}  // namespace ReadErrors

namespace WriteErrors {
// The write texts are referenced from the step table only as k1 to k4; k5 to k8 are the pre-check
// and clone messages the header describes.
const BiText k1{"Write Error #1 \r\n\r\nUnable to write; connection timed out. Please try again. ",
                "写入错误 #1 \r\n\r\n无法写入; 连接超时. 请重试. "};
const BiText k2{"Write Error #2 \r\n\r\nUnable to write. Please try again. ",
                "写入错误 #2 \r\n\r\n无法写入. 请重试."};
const BiText k3{"Write Error #3 \r\n\r\nUnable to write. Please try again. ",
                "写入错误 #3 \r\n\r\n无法写入. 请重试. "};
const BiText k4{"Write Error #4 \r\n\r\nUnable to write. Please try again. ",
                "写入错误 #4 \r\n\r\n无法写入. 请重试.  "};
const BiText k5{"Write Error #5 \r\n\r\nUnable to write. Serial Number in archive and device must be same. Try clone device if applicable.",
                "写入错误 #5 \r\n\r\n无法写入. 存档和设备中的序列号必须相同. 如果适用, 尝试克隆. "};
const BiText k6{"Write Error #6 \r\n\r\nUnable to write. Source and destination model number do not match.",
                "写入错误 #6 \r\n\r\n无法写入. 源和目标型号不匹配. "};
const BiText k7Model{"Write Error #7 \r\n\r\nUnable to clone. Source and destination model number do not match.",
                     "写入错误 #7 \r\n\r\n无法克隆. 检查设备是否使用兼容的编程电缆连接. 型号必须相同, 而序列号必须与存档不同. "};
const BiText k7Serial{"Write Error #7 \r\n\r\nUnable to clone. Model Number must be the same and Serial Number must be different than archive.",
                      "写入错误 #7 \r\n\r\n无法克隆. 检查设备是否使用兼容的编程电缆连接. 型号必须相同, 而序列号必须与存档不同.  "};
const BiText k8{"Write Error #8 \r\n\r\nUnable to write. Battery power is low. Use a fully charged battery.",
                "写入错误 #8 \r\n\r\n无法写入. 电池电量低. 请使用完全充电的电池. "};
}  // namespace WriteErrors

namespace SerialMessages {
// The trailing space lets further text be appended directly.
const char* const kUnableToConnect = "Unable to connect to device. ";
// Ends in ", " so that the port name appended after it reads as part of the sentence.
const char* const kWatcherFailed = "Error while creating ThreadWatchComm, ";
const char* const kBufferFull = "buff full";
const BiText kUnableToConnectText{"Unable to connect to device. ", "Unable to connect to device. "};
}  // namespace SerialMessages

namespace TransferTexts {
const BiText kDialogTitle{"Progress Indicator", "进度指示条"};
const BiText kDoNotPowerDown{"Do not power down or disconnect the device!", "请勿关闭电源或断开设备!"};
const BiText kReadingOperation{"Reading from the device...", "正在从设备读..."};
const BiText kWritingOperation{"Writing to the device...", "正在写到设备里..."};
const BiText kCloningOperation{"Cloning to the device...", "正在克隆到设备里..."};
const BiText kReadingWord{"Reading ", "正在读 "};
const BiText kWritingWord{"Writing ", "正在写 "};
const BiText kCloningWord{"Cloning ", "正在克隆 "};
const BiText kStopped{"Stopped at your request.", "已按您的要求停止。"};
const BiText kNothingWritten{"Nothing was written: the radio holds the codeplug it had.",
                             "未写入任何内容：对讲机仍保留原有的写频数据。"};
const BiText kWhollyWritten{"The radio holds the whole new codeplug.", "对讲机已存有完整的新写频数据。"};
// Both placeholders are %s conversions preceded by a literal "0x", so the two arguments must be
// hex digit strings without a prefix: the range written first, then the full range.
const BiText kPartlyWritten{"The radio now holds part of the new codeplug (0x%s of 0x%s written): write it again.",
                            "对讲机现在只存有新写频数据的一部分（已写入 0x%s，共 0x%s）：请再次写入。"};
}  // namespace TransferTexts

namespace VerifyTexts {
const BiText kVerifyingOperation{"Verifying the write...", "正在校验写入..."};
const BiText kVerifyingWord{"Verifying ", "正在校验 "};
// The address range is literal text, not filled in at run time.
const BiText kWriteVerified{"Write verified (0x0200–0x131F)", "写入已校验 (0x0200–0x131F)"};
const BiText kWriteNotVerified{"Write not verified", "写入未通过校验"};
// Ends with "at " so that the differing offsets follow directly; kMismatchEnd then closes the
// sentence.
const BiText kMismatch{"Verify Error \r\n\r\nThe radio accepted the write, but reading it back gives other bytes at ",
                       "校验错误 \r\n\r\n对讲机已接受写入, 但读回的数据不同, 位置: "};
const BiText kMismatchEnd{".", "."};
const BiText kRowsHeading{"Rows that differ (written -> read back):", "不同的行 (写入 -> 读回):"};
const BiText kMore{"...", "..."};
}  // namespace VerifyTexts

std::string messageOnOneLine(const char* text) {
  std::string out;
  bool lineBreak = false;
  // Walks the text once: line-break characters only set a flag, and the next ordinary character
  // adds the separating space.
  for (const char* c = text; *c; ++c) {
    if (*c == '\r' || *c == '\n') {
      lineBreak = true;
      continue;
    }
    // No space is added at the start or after an existing space. "Error #1 \r\n\r\nUnable" becomes
    // "Error #1 Unable", with no doubled space.
    if (lineBreak && !out.empty() && out.back() != ' ') out.push_back(' ');
    lineBreak = false;
    out.push_back(*c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
