// Offsets of the codeplug image. Every page, the file code and the radio link
// address the image through these names; no bare offsets elsewhere.
#pragma once
#include <cstddef>

constexpr std::size_t kImageSize = 0x2000;

// Device information block.
constexpr std::size_t kInfoBandWord = 0x100;        // 16-bit word, 0x009E / 0x00CE
constexpr std::size_t kScanMaxChannel = 0x102;
constexpr std::size_t kModelByte = 0x103;
constexpr unsigned kModelBitV6k = 0x40;             // set: Keltra V6k, clear: Keltra V6M
constexpr unsigned kModelBitBand470 = 0x80;         // set: upper edge 470 MHz, clear: 425 MHz
constexpr std::size_t kSerialNumber = 0x110;
constexpr std::size_t kSerialNumberSize = 10;
constexpr std::size_t kModelNumber = 0x11A;
constexpr std::size_t kModelNumberSize = 16;
constexpr std::size_t kOvrelNumber = 0x12A;
constexpr std::size_t kOvrelNumberSize = 16;
constexpr std::size_t kCodeplugVersion = 0x13A;
constexpr std::size_t kFirmwareVersion = 0x140;
constexpr std::size_t kFirmwareVersionSize = 5;
constexpr std::size_t kSct3258SwVersion = 0x145;
constexpr std::size_t kSct3258HwVersion = 0x14A;
constexpr std::size_t kVersionTextSize = 5;

// Radio-wide settings.
constexpr std::size_t kSettingsBlockLength = 0x200;  // word, 0x04FE
constexpr std::size_t kLastProgrammed = 0x202;       // year+48, month, day, hour, minute
constexpr std::size_t kLastProgrammedSize = 5;
constexpr std::size_t kPassword = 0x207;
constexpr std::size_t kPasswordSize = 8;
constexpr std::size_t kRadioId = 0x280;
constexpr std::size_t kRadioIdSize = 4;
constexpr std::size_t kOneTouchTable = 0x2AA;
constexpr std::size_t kOneTouchCount = 6;
constexpr std::size_t kOneTouchSize = 3;
constexpr std::size_t kOneTouchCall = 0;             // 0 = none, else call number 1..128
constexpr std::size_t kOneTouchType = 1;             // bits0-3 call type, bits4-7 message index

// General settings page (common, analog and digital fields; hidden fields).
constexpr unsigned kSettingsBlockLengthValue = 0x04FE;
constexpr std::size_t kToneOptions = 0x210;          // bit1 low battery tone, bits2-3 talk permit, bits4-5 battery type
constexpr std::size_t kSideButtons = 0x213;          // 4 bytes: button 1 short, long, button 2 short, long
constexpr std::size_t kAnnounceOptions = 0x217;      // bit0 channel, bit1 voice, bit2 no tones, bit3 quick key, bit7 standby
constexpr unsigned kStandbyOptimizationOff = 0x80;
constexpr std::size_t kMicSensitivity = 0x250;       // signed -3..3, V6k only
constexpr std::size_t kUserTplTable = 0x260;         // 3 words, 0.1 Hz
constexpr std::size_t kUserTplCount = 3;
constexpr std::size_t kAnalogSaver = 0x266;          // bit0 on, bit1 enhanced, bit7 TOT active
constexpr std::size_t kAnalogTot = 0x267;            // seconds / 10, 0 = no limit
constexpr std::size_t kAnalogTotWarning = 0x268;
constexpr std::size_t kAnalogHangTime = 0x269;       // ms / 100
constexpr std::size_t kUserTplCoefficients = 0x272;  // per tone: C1 word, C2 word
constexpr std::size_t kDigitalDecodeOptions = 0x284; // bits 1,3,5,6,7
constexpr std::size_t kDigitalSaver = 0x285;         // bits0-3 interval, bit4 on, bit5 voice TOT, bit6 data TOT
constexpr std::size_t kVoiceCallTot = 0x287;
constexpr std::size_t kDataTot = 0x288;
constexpr std::size_t kNumberOfRetries = 0x28A;
constexpr std::size_t kPreambleDuration = 0x28B;     // ms / 20
constexpr std::size_t kGroupCallHangTime = 0x28C;    // ms / 500
constexpr std::size_t kIndividualCallHangTime = 0x28D;
constexpr std::size_t kCallAlertDuration = 0x28E;    // seconds / 5, 0 = no limit
constexpr std::size_t kMaxAckRxWait = 0x291;         // word, ms / 100
constexpr std::size_t kBreakInOptions = 0x295;       // bit2 allow break in
constexpr std::size_t kTxWaitTime = 0x296;           // bits0-2 list position
constexpr std::size_t kAckTxDelay = 0x29A;           // word
constexpr std::size_t kDataModulationDelay = 0x29D;  // word, ms
constexpr std::size_t kNoiseSuppressorOptions = 0x29F; // bit3
constexpr std::size_t kVoiceCallTotWarning = 0x2A4;
constexpr std::size_t kDataTotWarning = 0x2A5;
constexpr std::size_t kRxEqualizer = 0x2A7;          // list position 0..2, V6k only

// Scan lists.
constexpr std::size_t kScanListTable = 0x220;
constexpr std::size_t kScanListCount = 3;
constexpr std::size_t kScanListSize = 16;
constexpr std::size_t kScanListPriority = 0;         // priority channel number, 0 = none
constexpr std::size_t kScanListMemberCount = 1;      // 0 = list absent
constexpr std::size_t kScanListBitmap = 2;           // 2 bytes, channels 1..16

// Scan settings (Talkback is bit 0 of kToneOptions).
constexpr std::size_t kPriorityScanInterval = 0x212; // ms / 250, 3..20
constexpr std::size_t kScanAnalogHangTime = 0x26A;   // ms / 500, 1..20
constexpr std::size_t kScanDigitalHangTime = 0x286;  // ms / 500, 1..20

// RX group lists.
constexpr std::size_t kRxGroupListTable = 0x2C0;
constexpr std::size_t kRxGroupListCount = 16;
constexpr std::size_t kRxGroupListSize = 16;
constexpr std::size_t kRxGroupListMemberCount = 0;   // 0 = list absent
constexpr std::size_t kRxGroupListMembers = 1;       // 14 call numbers, packed
constexpr std::size_t kRxGroupListMaxMembers = 14;
constexpr std::size_t kRxGroupListReserved = 0x0F;   // also read as a member slot

// Call list.
constexpr std::size_t kCallTable = 0x3C0;
constexpr std::size_t kCallCount = 128;
constexpr std::size_t kCallSize = 6;
constexpr std::size_t kCallKind = 0;                 // bit0 in use, bit1 rx tone, bits2-4 type
constexpr std::size_t kCallId = 2;                   // 4 bytes, 7 BCD nibbles
constexpr unsigned kCallKindMask = 0x1D;
constexpr unsigned kCallKindGroup = 0x01;
constexpr unsigned kCallKindIndividual = 0x05;
constexpr unsigned kCallKindAll = 0x09;
constexpr unsigned kCallInUseBit = 0x01;
constexpr unsigned kCallReceiveToneBit = 0x02;
constexpr unsigned kCallTypeMask = 0x1C;             // 0 group, 4 individual, 8 all
constexpr std::size_t kCallIdSize = 4;               // 7 digit nibbles and a 0 nibble
constexpr std::size_t kAllCallFlag = 0x6C1;

constexpr std::size_t kChecksumA = 0x6FF;
constexpr std::size_t kChecksumABegin = 0x200;

// Second settings block and text messages.
constexpr std::size_t kSettings2BlockLength = 0x700; // word, 0x05FE
constexpr unsigned kSettings2BlockLengthValue = 0x05FE;
constexpr std::size_t kTextMessageCount = 0x702;
constexpr std::size_t kTextMessageTable = 0x710;
constexpr std::size_t kTextMessageSlots = 10;
constexpr std::size_t kTextMessageSize = 128;

constexpr std::size_t kChecksumB = 0xCFF;
constexpr std::size_t kChecksumBBegin = 0x700;

// Channel table.
constexpr std::size_t kChannelTable = 0x1000;
constexpr std::size_t kChannelCount = 16;
constexpr std::size_t kChannelSize = 48;
constexpr std::size_t kChMarker = 0x00;              // 0x2E in a created record
constexpr unsigned kChMarkerValue = 0x2E;
constexpr std::size_t kChKind = 0x01;                // low 3 bits: 1 analog, 7 digital
constexpr unsigned kChKindMask = 0x07;
constexpr unsigned kChKindAnalog = 1;
constexpr unsigned kChKindDigital = 7;
constexpr std::size_t kChRxFrequency = 0x02;         // 3 bytes
constexpr std::size_t kChTxFrequency = 0x05;         // 3 bytes
constexpr std::size_t kChStepCodes = 0x08;           // bits0-1 rx, bits2-3 tx
constexpr std::size_t kChScan = 0x09;                // bits0-1 scan list, bit2 auto scan
constexpr std::size_t kChPower = 0x0A;
constexpr std::size_t kChMixed = 0x0B;
constexpr std::size_t kChRxSquelch = 0x10;
constexpr std::size_t kChTxSquelch = 0x11;
constexpr std::size_t kChAnalogOptions = 0x12;
constexpr std::size_t kChAnalogFlags = 0x13;
constexpr std::size_t kChSquelchBurst = 0x14;
constexpr std::size_t kChRogerBeep = 0x15;
constexpr std::size_t kChRxGroupList = 0x20;
constexpr std::size_t kChContact = 0x21;
constexpr std::size_t kChDigitalOptions = 0x22;
constexpr std::size_t kChRxChannelCode = 0x26;
constexpr std::size_t kChTxChannelCode = 0x27;
constexpr std::size_t kChChecksum = 0x2F;

// Areas moved by the radio link.
constexpr std::size_t kReadFirstBlock = 8;           // 0x0100
constexpr std::size_t kReadLastLowBlock = 152;       // up to 0x131F
constexpr std::size_t kReadFirstHighBlock = 240;     // 0x1E00
constexpr std::size_t kReadLastBlock = 255;          // up to 0x1FFF
constexpr std::size_t kWriteFirstBlock = 16;         // 0x0200
constexpr std::size_t kWriteLastBlock = 159;         // up to 0x13FF
constexpr std::size_t kBlockSize = 32;

constexpr std::size_t channelOffset(std::size_t index) { return kChannelTable + kChannelSize * index; }
constexpr std::size_t callOffset(std::size_t index) { return kCallTable + kCallSize * index; }
constexpr std::size_t rxGroupListOffset(std::size_t index) { return kRxGroupListTable + kRxGroupListSize * index; }
constexpr std::size_t scanListOffset(std::size_t index) { return kScanListTable + kScanListSize * index; }
// Where channel n (1..16) stands in a scan list's membership bitmap: the
// byte within the record and its bit.
constexpr std::size_t scanListBitmapByte(int channelNumber) { return kScanListBitmap + (channelNumber > 8 ? 1 : 0); }
constexpr unsigned scanListBitmapBit(int channelNumber) { return 1u << ((channelNumber - 1) % 8); }
constexpr std::size_t textMessageOffset(std::size_t index) { return kTextMessageTable + kTextMessageSize * index; }
