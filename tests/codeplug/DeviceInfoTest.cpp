// The texts of the device information page and `keltra-cli info`.
#include <gtest/gtest.h>

#include "DeviceInfo.h"
#include "ImageFixtures.h"

// The 0xFF fill over 0x110..0x139 covers the model, OVREL and serial fields, since all three read
// empty. The firmware field gets its own 0xFF byte.
TEST(DeviceInfo, IdentityFieldsStopAtFFOrZero) {
  ImageBytes image{};
  std::fill(image.begin() + 0x110, image.begin() + 0x13A, 0xFF);
  image[kFirmwareVersion] = 0xFF;
  EXPECT_EQ(modelNumberText(image), "");
  EXPECT_EQ(ovrelNumberText(image), "");
  EXPECT_EQ(serialNumberText(image), "");
  // The firmware text stops only at a zero byte, unlike the identity fields, which also stop at
  // 0xFF.
  EXPECT_EQ(firmwareVersionText(image), "\xC3\xBF") << "0xFF is not 0: the firmware field shows its characters";

  putBytes(image, kModelNumber, {'V', '6', 0xFF, 'X'});
  EXPECT_EQ(modelNumberText(image), "V6");
  putBytes(image, kSerialNumber, {'1', '2', 0x00, '3'});
  EXPECT_EQ(serialNumberText(image), "12");
  for (std::size_t i = 0; i < 16; ++i) image[kOvrelNumber + i] = static_cast<std::uint8_t>('A' + i);
  // Without any stop byte the whole 16-byte field is shown.
  EXPECT_EQ(ovrelNumberText(image), "ABCDEFGHIJKLMNOP") << "all 16 characters when there is no 0xFF";
}

TEST(DeviceInfo, Versions) {
  ImageBytes image{};
  EXPECT_EQ(firmwareVersionText(image), "");
  putBytes(image, kFirmwareVersion, {'D', '0', '1', '3', '0'});
  // Firmware "D0130" is shown with a point before its last two characters.
  EXPECT_EQ(firmwareVersionText(image), "D01.30");
  putBytes(image, kCodeplugVersion, {'0', '1', '3', '0', '2'});
  EXPECT_EQ(codeplugVersionText(image), "013.02");
  putBytes(image, kCodeplugVersion, {'0', '1', 0, '0', '2'});
  // A zero byte ends the field before the point is placed, so only "01" is left.
  EXPECT_EQ(codeplugVersionText(image), "01");
  EXPECT_EQ(sct3258SwVersionText(image), "");
  putBytes(image, kSct3258SwVersion, {'1', '0', '2', '0', '3'});
  // The SCT3258 software version gets a "V" and a point after the first digit and after the third.
  EXPECT_EQ(sct3258SwVersionText(image), "V1.02.03");
  putBytes(image, kSct3258HwVersion, {0xFF, '0', '2', '0', '3'});
  // A leading 0xFF empties the hardware version, whatever follows it.
  EXPECT_EQ(sct3258HwVersionText(image), "");
}

TEST(DeviceInfo, LastProgrammedAndBand) {
  ImageBytes image{};
  EXPECT_EQ(lastProgrammedText(image), "");
  // The bytes are years past 2000, month, day, hour and minute. They are printed without zero
  // padding and with two spaces between date and time.
  putBytes(image, kLastProgrammed, {15, 12, 31, 9, 0});
  EXPECT_EQ(lastProgrammedText(image), "2015/12/31  9:0");
  putBytes(image, kLastProgrammed, {15, 3, 7, 14, 5});
  EXPECT_EQ(lastProgrammedText(image), "2015/3/7  14:5");

  image[kModelByte] = 0xC0;
  // applyInfoBandWord derives the bytes at 0x100 from the model byte. 0xC0 gives CE 00 and the 403
  // to 470 MHz text, while 0x40 gives 9E and 403 to 425 MHz.
  applyInfoBandWord(image);
  EXPECT_EQ(image[0x100], 0xCE);
  EXPECT_EQ(image[0x101], 0x00);
  EXPECT_EQ(frequencyRangeText(image), "403MHz ~ 470MHz");
  image[kModelByte] = 0x40;
  applyInfoBandWord(image);
  EXPECT_EQ(image[0x100], 0x9E);
  EXPECT_EQ(frequencyRangeText(image), "403MHz ~ 425MHz");
}
