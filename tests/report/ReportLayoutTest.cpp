// The report's pages: their number and order by the calls and channels in
// use, the split of long message texts, and that no text of the fullest
// codeplug leaves the page or runs into another, in either language.
#include <gtest/gtest.h>

#include "ReportLayout.h"
#include "ReportPainter.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {
ImageBytes withRecords(int calls, int channels) {
  ImageBytes image = makeBaseImage(Model::V6k, true);   // holds channel 1
  for (int i = 0; i < calls; ++i) writeNewCall(image, i, NewCall::Group);
  for (int i = 1; i < channels; ++i) writeNewChannel(image, i, i % 2 ? NewChannel::Digital : NewChannel::Analog);
  return image;
}

// One letter a page: Settings, Buttons, Kontacts, Lists, Channels.
std::string pageKinds(const std::vector<ReportPage>& pages) {
  std::string kinds;
  for (const ReportPage& p : pages) kinds += "SBKLC"[static_cast<int>(p.kind)];
  return kinds;
}

// The record names heading the columns of a page.
std::vector<std::string> recordNames(const ReportPage& page) {
  std::vector<std::string> names;
  for (const ReportText& t : page.texts)
    if (t.face == ReportFace::TableHeader && t.x > 30) names.push_back(t.text);
  return names;
}
}  // namespace

TEST(ReportLayout, PageCountAndOrder) {
  const struct {
    int calls, channels;
    const char* kinds;
  } cases[] = {
      {0, 1, "SBLC"},          {0, 4, "SBLC"},          {0, 5, "SBLCC"},
      {54, 1, "SBKLC"},        {55, 4, "SBKKLC"},       {60, 5, "SBKKLCC"},
      {128, 16, "SBKKKLCCCC"}, {54, 16, "SBKLCCCC"},    {128, 5, "SBKKKLCC"},
  };
  for (const auto& c : cases) {
    const auto pages = layoutReport(withRecords(c.calls, c.channels), 0, "a.dpg");
    EXPECT_EQ(pageKinds(pages), c.kinds) << c.calls << " calls, " << c.channels << " channels";
  }
}

TEST(ReportLayout, RecordsFillThePagesInSlotOrder) {
  const auto pages = layoutReport(withRecords(55, 5), 0, "a.dpg");
  ASSERT_EQ(pages.size(), 7u);
  const std::vector<std::string> firstContacts = recordNames(pages[2]);
  ASSERT_EQ(firstContacts.size(), 54u);
  EXPECT_EQ(firstContacts.front(), "Call 1");
  EXPECT_EQ(firstContacts.back(), "Call 54");
  EXPECT_EQ(recordNames(pages[3]), std::vector<std::string>{"Call 55"});
  EXPECT_EQ(recordNames(pages[5]), (std::vector<std::string>{"Channel 1", "Channel 2", "Channel 3", "Channel 4"}));
  EXPECT_EQ(recordNames(pages[6]), std::vector<std::string>{"Channel 5"});
}

// Every member a scan list holds is printed on its line, also the channels
// past the byte at 0x102 that the scan list page does not offer.
TEST(ReportLayout, ScanListLinesPrintEveryMember) {
  for (int offered : {0, 5, 16}) {
    ImageBytes image = makeSampleV6k();   // list 1: CH1 CH2(P) CH3 CH5, list 2: CH4 CH6
    image[0x102] = static_cast<std::uint8_t>(offered);
    const auto pages = layoutReport(image, 0, "a.dpg");
    ASSERT_EQ(pageKinds(pages), "SBKLCC");
    std::vector<std::string> lines;
    for (const ReportText& list : pages[3].texts) {
      if (list.face != ReportFace::TableHeader || list.x != 30) continue;
      std::string line = list.text + ":";
      for (const ReportText& t : pages[3].texts)
        if (t.y == list.y && t.face == ReportFace::TableRow) line += " " + t.text + "@" + std::to_string(t.x);
      lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"List 1: CH1@300 CH2(P)@580 CH3@860 CH5@1140", "List 2: CH4@300 CH6@580"}))
        << offered;
  }
}

// The last column of a band and the first of the next: six calls a band,
// 700 units apart, nine bands a page; eight RX group lists a band.
TEST(ReportLayout, BandsOfCallsAndListsEndAtTheirLastColumn) {
  const auto pages = layoutReport(makeLargestCodeplug(), 0, "a.dpg");   // 128 calls, 16 RX group lists
  ASSERT_EQ(pageKinds(pages), "SBKKKLCCCC");
  auto where = [](const ReportPage& page, const std::string& name) {
    for (const ReportText& t : page.texts)
      if (t.face == ReportFace::TableHeader && t.text == name) return std::make_pair(t.x, t.y);
    return std::make_pair(-1, -1);
  };
  const struct {
    std::size_t page;
    const char* name;
    int x, y;
  } cases[] = {
      {2, "Call 1", 950, 530},  {2, "Call 6", 3950, 530},  {2, "Call 7", 950, 1230},
      {2, "Call 54", 3950, 6130}, {3, "Call 55", 950, 530},
      {5, "List 1", 950, 530},  {5, "List 8", 3610, 530},
  };
  for (const auto& c : cases) EXPECT_EQ(where(pages[c.page], c.name), std::make_pair(c.x, c.y)) << c.name;
  // List 9 opens the second band at the left, below every member of the first.
  const auto list9 = where(pages[5], "List 9");
  EXPECT_EQ(list9.first, 950);
  int lowestMember = 0;
  for (const ReportText& t : pages[5].texts)
    if (t.face == ReportFace::TableRow && t.y < list9.second) lowestMember = std::max(lowestMember, t.y);
  EXPECT_EQ(lowestMember, 530 + 14 * 140);   // the fourteenth member of the first band
}

TEST(ReportLayout, HeaderLineNamesTheFile) {
  const auto pages = layoutReport(withRecords(0, 1), 1, "radio.dpg");
  for (const ReportPage& page : pages) {
    ASSERT_FALSE(page.texts.empty());
    EXPECT_EQ(page.texts[0].text, "Keltra数字对讲机V6k/V6M用户编程软件! (文件姓名 : radio.dpg )");
    EXPECT_EQ(page.texts[0].x, 30);
    EXPECT_EQ(page.texts[0].y, 10);
  }
  EXPECT_EQ(reportHeaderText("a.dpg", 0), "Welcome to Brennic Keltra V6k/V6M CPS! (File Name : a.dpg )");
  EXPECT_EQ(reportHeaderText("", 0), "Welcome to Brennic Keltra Digital Radio V6k/V6M CPS!");
  EXPECT_EQ(reportHeaderText("", 1), "Keltra数字对讲机V6k/V6M用户编程软件!");
}

TEST(ReportLayout, LongTextsContinueOnFurtherRows) {
  const std::string w64(64, 'W');
  EXPECT_EQ(splitIntoRows(w64 + "WW", 64), (std::vector<std::string>{w64, "WW"}));
  EXPECT_EQ(splitIntoRows(w64, 64), std::vector<std::string>{w64});
  EXPECT_EQ(splitIntoRows("", 64), std::vector<std::string>{});
  // A Chinese character takes two columns and is never cut in half.
  std::string chinese32;
  for (int i = 0; i < 32; ++i) chinese32 += "鹰";
  EXPECT_EQ(splitIntoRows(chinese32 + "鹰", 64), (std::vector<std::string>{chinese32, "鹰"}));
  EXPECT_EQ(splitIntoRows(std::string(63, 'a') + "鹰b", 64),
            (std::vector<std::string>{std::string(63, 'a'), "鹰b"}));
}

TEST(ReportLayout, SettingsPageRowsAtTheirPositions) {
  const auto pages = layoutReport(makeSampleV6k(), 0, "a.dpg");
  auto at = [&](const std::string& text) {
    for (const ReportText& t : pages[0].texts)
      if (t.text == text) return std::make_pair(t.x, t.y);
    return std::make_pair(-1, -1);
  };
  EXPECT_EQ(at("Device Information"), std::make_pair(30, 250));
  EXPECT_EQ(at("Model Number"), std::make_pair(30, 530));
  EXPECT_EQ(at("V6K-U2-470"), std::make_pair(1400, 530));
  EXPECT_EQ(at("403.000000 ~ 470.000000"), std::make_pair(1400, 1230));
  EXPECT_EQ(at("General Settings"), std::make_pair(30, 1510));
  EXPECT_EQ(at("Analog Settings"), std::make_pair(30, 2910));
  EXPECT_EQ(at("Noise Suppressor"), std::make_pair(30, 6690));
}

TEST(ReportPainter, NoTextLeavesThePageOrRunsIntoAnother) {
  const struct {
    const char* name;
    ImageBytes image;
  } codeplugs[] = {{"largest", makeLargestCodeplug()}, {"v6k", makeSampleV6k()}, {"v6m", makeSampleV6M()}};
  const std::string longTitle = "a-codeplug-file-with-a-rather-long-name-2026-03-07.dpg";
  for (const auto& c : codeplugs) {
    for (int language : {0, 1}) {
      const auto pages = layoutReport(c.image, language, longTitle);
      for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<PlacedText> texts = placeTexts(pages[p], language);
        for (std::size_t i = 0; i < texts.size(); ++i) {
          const PlacedText& t = texts[i];
          SCOPED_TRACE(std::string(c.name) + " language " + std::to_string(language) + " page " +
                       std::to_string(p + 1) + ": " + t.text.toStdString());
          EXPECT_TRUE(QRectF(0, 0, kReportPageWidth, kReportPageHeight).contains(t.box));
          EXPECT_GE(t.squeeze, kMinimumSqueeze);
          for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(t.box.intersects(texts[j].box)) << "runs into " << texts[j].text.toStdString();
        }
      }
    }
  }
}

TEST(ReportPainter, TheLogicalPageFillsA4AndLetterAtAnyResolution) {
  const struct {
    double width, height;   // paintable area in device units
  } areas[] = {{794 - 76, 1123 - 76}, {4960, 7016}, {9921 - 945, 14031 - 945}, {5100, 6600}, {816, 1056}};
  for (const auto& a : areas) {
    const QRectF area(37, 37, a.width, a.height);
    const QRectF page = reportPageTransform(area).mapRect(QRectF(0, 0, kReportPageWidth, kReportPageHeight));
    EXPECT_TRUE(area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(page)) << a.width << "x" << a.height;
    // It touches both sides or the top and the bottom.
    const bool fullWidth = std::abs(page.width() - area.width()) < 0.01;
    const bool fullHeight = std::abs(page.height() - area.height()) < 0.01;
    EXPECT_TRUE(fullWidth || fullHeight) << a.width << "x" << a.height;
    EXPECT_NEAR(page.center().x(), area.center().x(), 0.01);
  }
}
