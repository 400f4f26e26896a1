// The radio-wide sections of `keltra-cli show`: the report's labels and the
// pages' texts, in both languages, and the frequency range row.
#include <gtest/gtest.h>

#include "CodeplugText.h"
#include "ImageFixtures.h"
#include "SampleCodeplugs.h"

namespace {
// Renders only the radio-wide sections, with no channel or list sections, through the same
// renderer that show uses.
std::string radioText(const ImageBytes& image, int language) {
  TextSections sections;
  appendRadioSettingsText(image, language, sections);
  return renderCodeplugText(sections);
}
}  // namespace

// Whole-text equality: any row added, dropped, renamed or moved fails. All six one-touch entries
// are listed, including the empty ones.
TEST(RadioSettingsText, V6kSampleInEnglish) {
  EXPECT_EQ(radioText(makeSampleV6k(), 0),
            "[Device Information]\n"
            "Model Number = V6K-U2-470\n"
            "Ovrel Number = OV2015-0470K\n"
            "Serial Number = 7K00012345\n"
            "Firmware Version = D01.30\n"
            "Codeplug Version = C01.02\n"
            "Frequency Range (MHz) = 403.000000 ~ 470.000000\n"
            "[General Settings]\n"
            "Battery Type = Li-ion\n"
            "Channel Announcement = Enabled\n"
            "Voice Announcement = Enabled\n"
            "Quick key Ovrride = Disabled\n"
            "Low Battery Alert Tone = Enabled\n"
            "Disabled All Tones = Disabled\n"
            "Talk Permit Tone = Digital\n"
            "Mic Sensitivity Level = 0\n"
            "Disable Optimization of Standby Current = Disabled\n"
            "[Analog Settings]\n"
            "Analog Battery Saver = Normal\n"
            "Analog TOT (sec) = 60\n"
            "Time Out Warning Timer (sec) = 5\n"
            "User Defined TPL 1 (Hz) = 67.0\n"
            "User Defined TPL 2 (Hz) = 88.5\n"
            "User Defined TPL 3 (Hz) = 100.0\n"
            "[Digital Settings]\n"
            "Radio ID = 1234567\n"
            "Individual Calls = Enabled\n"
            "Radio Enable/Disable Decode = Enabled\n"
            "Radio Check Decode = Enabled\n"
            "Remote Monitor Decode = Enabled\n"
            "Digital Battery Saver = 240 ms\n"
            "Voice Call TOT (sec) = 60\n"
            "Voice Call Time Out Timer (sec) = 5\n"
            "Data TOT (sec) = 120\n"
            "Data Time Out Timer (sec) = 5\n"
            "Channel Free Indication Tone = Disabled\n"
            "Call Alert Tone Duration (sec) = 10\n"
            "Group Call Hang Time (msec) = 4000\n"
            "Individaul Call Hang Time (msec) = 4000\n"
            "Analog Hang Time (msec) = 1000\n"
            "Extended Preamble Duration (msec) = 500\n"
            "Noise Suppressor = Enabled\n"
            "RX Equalizer = Bass booster\n"
            "[Buttons]\n"
            "Side Button 1 / Short Press = Monitor\n"
            "Side Button 1 / Long Press = Sticky Monitor\n"
            "Side Button 2 / Short Press = One Touch Access 1\n"
            "Side Button 2 / Long Press = Unassigned\n"
            "[One Touch Access / 1]\nCall = Call1\nCall Type = Voice Call\nText Message = None\n"
            "[One Touch Access / 2]\nCall = Call3\nCall Type = Call Alert\nText Message = None\n"
            "[One Touch Access / 3]\nCall = Call4\nCall Type = Text Message\nText Message = Return to base\n"
            "[One Touch Access / 4]\nCall = None\nCall Type = Voice Call\nText Message = None\n"
            "[One Touch Access / 5]\nCall = None\nCall Type = Voice Call\nText Message = None\n"
            "[One Touch Access / 6]\nCall = None\nCall Type = Voice Call\nText Message = None\n"
            "[Text Messages]\n"
            "1 = Meet at the north gate\n"
            "2 = Return to base\n"
            "3 = Call dispatch on channel 2\n");
}

// Checked by substrings rather than whole text. Entries spanning several rows pin neighbours, for
// example that the microphone row reads N/A between the tone and standby rows on the V6M.
TEST(RadioSettingsText, V6MSampleInChinese) {
  const std::string text = radioText(makeSampleV6M(), 1);
  // The escaped byte sequence is the same no-limit mark that the last test expects for the value
  // 250.
  for (const char* line : {"[设备信息]\n", "频率范围 (MHz) = 403.000000 ~ 425.000000\n", "[常规设置]\n",
                           "电池类型 = 镍氢\n", "禁用所有提示音 = 启用\n", "通话许可音 = 模拟\n", "[模拟设置]\n",
                           "模拟电池节能器 = 增强型\n", "模拟 TOT (sec) = \xE2\x88\x9E\n",
                           "用户定义的音调私线 3 (Hz) = 254.1\n", "[数字设置]\n", "对讲机ID = 7654321\n",
                           "数字电池节能器 = 关\n", "语音呼叫 TOT (sec) = \xE2\x88\x9E\n", "数据TOT (sec) = 30\n",
                           "呼叫提示音持续时间 (sec) = \xE2\x88\x9E\n", "单呼闲置时间 (msec) = 5000\n", "噪音抑制器 = 禁止\n",
                           "[按钮]\n", "侧边按钮1 / 短按 = 电池指示器\n", "侧边按钮1 / 长按 = 未设定\n",
                           "侧边按钮2 / 长按 = 按键锁\n",
                           // The V6M has neither the microphone level nor the equalizer.
                           "通话许可音 = 模拟\n麦克风灵敏度 = N/A\n禁用待机电流优化 = 禁止\n",
                           "噪音抑制器 = 禁止\n接收均衡器 = N/A\n", "[单键接入 / 2]\n呼叫 = 呼叫3\n呼叫类型 = 呼叫提示\n短信 = 无\n",
                           "[短信]\n1 = Meet at the north gate\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Puts raw values into the image that the pages would repair or show differently. It then checks
// that the text shows the repaired readings while the image keeps the raw bytes.
TEST(RadioSettingsText, ShowsThePagesTextsAfterTheirRepairsWithoutChangingTheImage) {
  ImageBytes image = makeSampleV6k();
  image[0x267] = 0x50;              // shown as 60 after the page's repair
  image[0x28E] = 250;               // shown as no limit
  image[0x2AA] = 5;                 // a freed call: None
  image[0x702] = 0;                 // text message entry 3 becomes a voice call
  image[0x103] &= 0x7F;             // the 425 MHz band
  const ImageBytes before = image;
  const std::string text = radioText(image, 0);
  // Rendering must not write its repairs back; comparing against a copy taken before rendering
  // proves no byte moved.
  EXPECT_EQ(image, before);
  for (const char* line : {"Analog TOT (sec) = 60\n", "Call Alert Tone Duration (sec) = \xE2\x88\x9E\n",
                           "[One Touch Access / 1]\nCall = None\n",
                           "[One Touch Access / 3]\nCall = Call4\nCall Type = Voice Call\nText Message = None\n",
                           "[Text Messages]\n", "Frequency Range (MHz) = 403.000000 ~ 425.000000\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // "[Text Messages]\n" is 16 bytes, so the text ends at that heading with no numbered message row
  // after it.
  EXPECT_EQ(text.substr(text.size() - 16), "[Text Messages]\n");
}
