/*
 * Defines each label of the port dialogs as one BiText holding an English and a Chinese text; the
 * dialogs pick the language through text(). The baud-rate line is a fixed label, not a setting.
 */
#include "DialogTexts.h"

namespace DialogTexts {
const BiText kConnectedDevicesTitle{"Connected Devices", "已连接的设备"};
const BiText kComPort{"COM Port", "COM端口"};
const BiText kSystemConfigurationTitle{"System Configuration", "系统配置"};
const BiText kSerialCommunicationSetting{"Serial Communication Setting", "串行通信设置"};
const BiText kSelectComPort{"Select COM Port", "选择COM端口"};
const BiText kBaudRate{"Baud Rate :  76,800 bps", "波特率 :  76,800 bps"};
const BiText kVerifyAfterWrite{"Verify after write", "写入后校验"};
const BiText kShowChangesBeforeWriting{"Show changes before writing", "写入前显示更改"};
const BiText kBackUpBeforeWriting{"Back up the radio before writing", "写入前备份对讲机"};
const BiText kStartLanguage{"Language at start", "启动语言"};
// These three fill the language list in this order; CSerialCommDlg reads index 0 as no stored
// language and index n as language n − 1.
const BiText kAskAtStart{"Ask at start", "启动时询问"};
const BiText kEnglish{"English", "英文"};
const BiText kChinese{"Chinese", "中文"};
}  // namespace DialogTexts
