#include "DialogTexts.h"

namespace DialogTexts {
const BiText kOk{"OK", "确定"};
const BiText kCancel{"Cancel", "取消"};
const BiText kConnectedDevicesTitle{"Connected Devices", "已连接的设备"};
const BiText kComPort{"COM Port", "COM端口"};
const BiText kSystemConfigurationTitle{"System Configuration", "系统配置"};
const BiText kSerialCommunicationSetting{"Serial Communication Setting", "串行通信设置"};
const BiText kSelectComPort{"Select COM Port", "选择COM端口"};
const BiText kBaudRate{"Baud Rate :  76,800 bps", "波特率 :  76,800 bps"};
const BiText kVerifyAfterWrite{"Verify after write", "写入后校验"};
}  // namespace DialogTexts
