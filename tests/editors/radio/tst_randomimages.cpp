// The radio-wide pages opened on 1000 random images: no crash (the test
// runs under the sanitizers), no read past the tenth message slot, and no
// byte changed except by the load-time repairs, compared byte by byte.
#include <QComboBox>
#include <QtTest>
#include <random>

#include "ButtonsPage.h"
#include "GeneralSettingsPage.h"
#include "CGridCtrl.h"
#include "TextMessagesPage.h"
#include "TestEnvironment.h"

namespace {

int word(const ImageBytes& image, std::size_t offset) { return image[offset] | image[offset + 1] << 8; }

// The image the pages must leave: `before` with the listed repairs only.
// One-touch bytes are checked separately (their repairs depend on the call
// list and the message count).
ImageBytes expectedRepairs(const ImageBytes& before) {
  ImageBytes image = before;
  image[0x200] = 0xFE;
  image[0x201] = 0x04;
  image[0x700] = 0xFE;
  image[0x701] = 0x05;
  for (std::size_t tot : {0x267, 0x287, 0x288})
    if (image[tot] > 60) image[tot] = 6;
  if (image[0x28E] > 240) image[0x28E] = 0;
  for (std::size_t hang : {0x28C, 0x28D})
    if (image[hang] > 14) image[hang] = 8;
  if ((image[0x296] & 0x07) > 4) image[0x296] = 2;
  const struct {
    std::size_t offset;
    int limit, value;
  } words[] = {{0x291, 600, 30}, {0x29A, 600, 5}, {0x29D, 6000, 400}};
  for (const auto& w : words) {
    if (word(image, w.offset) > w.limit) {
      image[w.offset] = static_cast<std::uint8_t>(w.value & 0xFF);
      image[w.offset + 1] = static_cast<std::uint8_t>(w.value >> 8);
    }
  }
  return image;
}

bool isOneTouchByte(std::size_t offset) {
  return offset >= 0x2AA && offset < 0x2AA + 18 && (offset - 0x2AA) % 3 != 2;
}

}  // namespace

class RandomImagesTest : public QObject {
  Q_OBJECT
 private slots:
  void pagesOpenOnRandomImages() {
    resetProcessState("random");
    GeneralSettingsPage general;
    TextMessagesPage messages;
    ButtonsPage buttons;
    std::mt19937 random(20260307);
    std::uniform_int_distribution<int> byteValue(0, 255);
    for (int round = 0; round < 1000; ++round) {
      ImageBytes before;
      for (auto& b : before) b = static_cast<std::uint8_t>(byteValue(random));
      const bool probeSlots = round % 4 == 0;
      if (probeSlots) {
        // A count beyond ten, a tenth slot without an end, and marks after it.
        before[0x702] = static_cast<std::uint8_t>(11 + round % 240);
        std::fill(before.begin() + 0xB90, before.begin() + 0xC10, 'A');
        std::fill(before.begin() + 0xC10, before.begin() + 0xCFF, 'Q');
      }
      CodeplugImage = before;
      ModifiedFlag = 0;
      for (CPageView* page : std::initializer_list<CPageView*>{&general, &messages, &buttons}) page->initialUpdate();
      QCOMPARE(int(ModifiedFlag), 0);

      const ImageBytes expected = expectedRepairs(before);
      for (std::size_t i = 0; i < kImageSize; ++i) {
        if (isOneTouchByte(i)) {
          const bool callByte = (i - 0x2AA) % 3 == 0;
          const int b = before[i], a = CodeplugImage[i];
          // The type byte: unchanged, cleared, its message index cleared, or
          // its call type the voice call (a call alert of a call that is no
          // individual call).
          const bool allowed =
              callByte ? (a == b || a == 0) : (a == b || a == 0 || a == (b & 0x0F) || a == (b & 0xF0));
          QVERIFY2(allowed, qPrintable(QString("round %1 offset 0x%2: %3 -> %4").arg(round).arg(i, 0, 16).arg(b).arg(a)));
          continue;
        }
        if (CodeplugImage[i] != expected[i])
          QFAIL(qPrintable(QString("round %1 offset 0x%2: %3, expected %4")
                               .arg(round).arg(i, 0, 16).arg(CodeplugImage[i]).arg(expected[i])));
      }

      if (probeSlots) {
        CGridCtrl* grid = messages.grid();
        QCOMPARE(grid->rowCount(), 11);
        QCOMPARE(grid->cellText(10, 1), QString(128, 'A'));   // not continued into the marks
      }
    }
  }
};

KELTRA_TEST_MAIN(RandomImagesTest)
#include "tst_randomimages.moc"
