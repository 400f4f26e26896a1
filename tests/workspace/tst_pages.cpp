// Every page of a codeplug window: its title in both languages and the look
// of the title band, the wheel step, and that a page re-reads the image each
// time it is shown. With KELTRA_SCREENSHOT_DIR set, the window and each page
// are also saved there as PNG in both languages.
#include <QComboBox>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "ButtonsPage.h"
#include "CChildFrame.h"
#include "CGridCtrl.h"
#include "DeviceInfoPage.h"
#include "NavigationTree.h"
#include "CodeplugImage.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"
#include "TitleBand.h"
#include "ToolbarIcons.h"
#include "TreeIcons.h"

namespace {

// A page with a tall body, to scroll.
class TallPage : public CPageView {
 public:
  // The 3000-pixel filler makes the body far taller than the 300-pixel-high page in the wheel
  // test, so the scroll bar can reach a start of 500 and still move 150 pixels further down.
  TallPage() : CPageView(kTitle) {
    auto* filler = new QWidget;
    filler->setMinimumHeight(3000);
    bodyLayout()->addWidget(filler);
  }
  // Passed to the base constructor, so the page's title has an English form ("Tall") and a Chinese
  // form ("高").
  static const BiText kTitle;
};
const BiText TallPage::kTitle{"Tall", "高"};

// Widest item text in the box's own font, in pixels. An empty box gives 0, so it passes both fit
// checks.
int widestText(const QComboBox* box) {
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
  return widest;
}

// The room the closed box gives its text.
int textRoom(QComboBox* box) {
  // The option is built from the box's current state and size, so the style returns the edit field
  // it really draws the closed text into. That field differs between styles, which is why a box is
  // restyled before it is measured.
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.rect = box->rect();
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

// The room the open list gives its items.
int popupRoom(QComboBox* box) {
  // The list's viewport has its final width only while the popup is open, so the popup is opened,
  // measured and closed again. Closing it means the next box starts with no popup open.
  box->showPopup();
  const int room = box->view()->viewport()->width();
  box->hidePopup();
  return room;
}

// One wheel event at the viewport's centre, with an angle delta only and no pixel delta, so the
// page must scroll from angleDelta alone (120 is one notch). sendEvent delivers it synchronously,
// so the scroll bar can be read as soon as this returns.
void turnWheel(CPageView& page, int angleDelta) {
  const QPoint pos = page.viewport()->rect().center();
  QWheelEvent event(pos, page.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page.viewport(), &event);
}

}  // namespace

class PagesTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test starts in English unless it sets the language itself.
  void init() { LanguageFlag = 0; }

  void everyPageHasItsTitleBand_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("titles");   // in the window's page order
    CurrentCallNumber = 6;
    // Titles follow the frame's page order. Both channel pages read "Channel 5" because both use
    // the same current channel number.
    QTest::newRow("English") << 0
                             << QStringList{"Device Information", "General Settings", "Buttons", "Text Messages",
                                            "Contacts", "Call 7", "Rx Group Lists", "List 3", "Channels",
                                            "Channel 5", "Channel 5", "Scan", "List 2"};
    QTest::newRow("Chinese") << 1
                             << QString::fromUtf8("设备信息|常规设置|按钮|短信|通讯录|呼叫7|接收组列表|列表 3|信道|"
                                                  "信道 5|信道 5|扫描|列表2")
                                    .split('|');
  }
  void everyPageHasItsTitleBand() {
    QFETCH(int, language);
    QFETCH(QStringList, titles);
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();
    // The record pages' titles come from these zero-based numbers plus one: call 6 gives "Call 7",
    // group list 2 gives "List 3", channel 4 gives "Channel 5" and scan list 1 gives "List 2".
    CurrentCallNumber = 6;
    CurrentRxGroupListNumber = 2;
    CurrentChannelNumber = 4;
    CurrentScanListNumber = 1;
    CChildFrame frame(nullptr);
    const QStringList classes{"DeviceInfoPage", "GeneralSettingsPage",     "ButtonsPage", "TextMessagesPage",
                              "ContactsFolderPage",    "CallPage",        "RxGroupListsFolderPage", "RxGroupListPage",
                              "ChannelsFolderPage",    "AnalogChannelPage",   "DigitalChannelPage", "ScanSettingsPage",
                              "ScanListPage"};
    QStringList seenClasses, seenTitles;
    for (CPageView* page : frame.pages()) {
      // Every page gets its initial update before its band is read, whether or not it is the page
      // on show.
      page->initialUpdate();
      seenClasses << page->metaObject()->className();
      seenTitles << page->titleBand()->text();
      CTitleBand* band = page->titleBand();
      // Each band must use these exact colours and fill its own background, so the colour is
      // actually painted and not just set in the palette.
      QCOMPARE(band->palette().color(QPalette::Window), QColor(0, 191, 255));
      QCOMPARE(band->palette().color(QPalette::WindowText), QColor(Qt::white));
      QVERIFY(band->autoFillBackground());
      QCOMPARE(band->font().pixelSize(), 25);
      QVERIFY(band->font().bold());
    }
    // The class names fix the page order and the set of pages, so a title list that matches by
    // chance with pages in another order still fails.
    QCOMPARE(seenClasses, classes);
    QCOMPARE(seenTitles, titles);
  }

  // Every drop-down list of every page shows its longest item whole, closed
  // and open: the channel's "Polite to own talkgroup" among them, and in the
  // one-touch grid a message longer than its cell. Also under the Windows
  // style, whose pop-ups are only as wide as their box unless told otherwise.
  void everyListFitsItsLongestItem_data() {
    QTest::addColumn<int>("language");
    // An empty string keeps the application's style. A name is created through QStyleFactory.
    QTest::addColumn<QString>("style");   // empty: the application's
    QTest::newRow("English") << 0 << QString();
    QTest::newRow("Chinese") << 1 << QString();
    QTest::newRow("English, Windows style") << 0 << QString("Windows");
    QTest::newRow("Chinese, Windows style") << 1 << QString("Windows");
  }
  void everyListFitsItsLongestItem() {
    QFETCH(int, language);
    QFETCH(QString, style);
    // own is declared before frame, so the frame and its boxes are destroyed first and the style
    // outlives every box that was given it. The QVERIFY fails when this Qt build has no style with
    // that name.
    std::unique_ptr<QStyle> own(style.isEmpty() ? nullptr : QStyleFactory::create(style));
    QVERIFY(style.isEmpty() || own);
    // The style is set on a box only once. Processing events lets the style change relayout the
    // box before it is measured. The box is returned so the grid's list can be restyled and used
    // in one step.
    const auto restyled = [&own](QComboBox* box) {
      if (own && box->style() != own.get()) box->setStyle(own.get());
      QCoreApplication::processEvents();
      return box;
    };
    LanguageFlag = language;
    CodeplugImage = makeSampleV6k();
    // A message longer than the grid's message column is written into the image, so the one-touch
    // grid later has an item wider than its cell.
    setTextField(CodeplugImage, 0x710 + 128, 128, "Return to base before the storm and report to the duty officer", 0);
    CChildFrame frame(nullptr);
    // The window is shown and exposed, so every page and box gets real geometry before any width
    // is measured.
    frame.resize(1000, 640);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    int lists = 0;
    for (CPageView* page : frame.pages()) {
      // The page is switched to first, so its boxes are laid out at their shown size.
      frame.switchToPage(*page->metaObject());
      for (QComboBox* box : page->findChildren<QComboBox*>()) {
        const QString where = QString("%1 %2").arg(page->metaObject()->className(), box->objectName());
        restyled(box);
        QVERIFY2(textRoom(box) >= widestText(box), qPrintable(where + " closed"));
        QVERIFY2(popupRoom(box) >= widestText(box), qPrintable(where + " open"));
        ++lists;
      }
    }
    // A floor on the number of lists checked, so an empty findChildren result cannot pass the loop
    // without checking anything.
    QVERIFY(lists >= 20);
    // The one-touch grid's message list, over a cell narrower than a message.
    frame.switchToPage(ButtonsPage::staticMetaObject);
    CGridCtrl* grid = frame.page<ButtonsPage>()->grid();
    // A click on the cell at row 3, column 4 opens the grid's drop-down list.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(3, 4)).center());
    QVERIFY(grid->dropDownShown());
    QComboBox* list = restyled(grid->dropDown());
    // Precondition: the message is wider than its column, so the next check really needs a popup
    // wider than the cell.
    QVERIFY(widestText(list) > grid->columnWidth(4));
    QVERIFY(popupRoom(list) >= widestText(list));
  }

  // At 200 % the tree's and the toolbar's pictures are drawn for twice their
  // size, not magnified: a magnified picture is all 2 x 2 blocks of one colour.
  void iconsAreDrawnForTwiceTheirSize() {
    // Walks the image in 2 x 2 blocks at even coordinates. Any block with a differing pixel means
    // the picture was drawn at double size. A 48 x 48 image has 576 blocks. An odd last row or
    // column is skipped. A uniform image counts as magnified and fails.
    const auto magnified = [](const QImage& image) {
      for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
          const QRgb c = image.pixel(x, y);
          if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c) return false;
        }
      return true;
    };
    struct Case {
      QString name;
      QIcon icon;
      int size;
    };
    QList<Case> cases;
    // There are 13 tree icons at 24 pixels and 8 toolbar pictures at 17. Each name carries its
    // index or enum value for the failure message.
    for (int index : {kIconRadio, kIconGeneral, kIconButtons, kIconScanLists, kIconFolder, kIconMessages,
                      kIconScanList, kIconGroupCall, kIconIndividualCall, kIconDigitalChannel, kIconAnalogChannel,
                      kIconRxGroupList, kIconAllCall})
      cases.append({QString("tree %1").arg(index), treeIcon(index), 24});
    for (ToolbarPicture picture : {ToolbarPicture::Open, ToolbarPicture::Save, ToolbarPicture::Read,
                                   ToolbarPicture::Write, ToolbarPicture::Clone, ToolbarPicture::Setup,
                                   ToolbarPicture::Preview, ToolbarPicture::About})
      cases.append({QString("toolbar %1").arg(int(picture)), toolbarIcon(picture), 17});
    for (const Case& c : cases) {
      // At a device pixel ratio of 2.0 the pixmap has twice the pixels: 24 becomes 48 and 17
      // becomes 34, as the next line checks.
      const QImage image = c.icon.pixmap(QSize(c.size, c.size), 2.0).toImage();
      QCOMPARE(image.size(), QSize(2 * c.size, 2 * c.size));
      QVERIFY2(!magnified(image), qPrintable(c.name));
    }
  }

  void subHeadingsAreTwentyPixels() {
    // The sub-heading level is 20 pixels, below the 25 of the title band, and bold like it.
    CTitleBand band(CTitleBand::Level::SubHeading);
    QCOMPARE(band.font().pixelSize(), 20);
    QVERIFY(band.font().bold());
  }

  // bandFontFamily depends on LanguageFlag. Chinese must get one of the two named families, and it
  // must be installed. The English family is only checked for being installed, ignoring case.
  void chineseTextUsesAnInstalledCjkFamily() {
    LanguageFlag = 1;
    const QString family = bandFontFamily();
    QVERIFY2(family == "WenQuanYi Micro Hei" || family == "Noto Sans CJK SC", qPrintable(family));
    QVERIFY(QFontDatabase::families().contains(family));
    LanguageFlag = 0;
    QVERIFY(QFontDatabase::families().contains(bandFontFamily(), Qt::CaseInsensitive));
  }

  void wheelScrollsFiftyPixelsPerNotch_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // One notch (120) is 50 pixels, so -360 is 150. Half notches build up: two -60s make 50, but a
    // single -60 moves nothing. Moving up from the top stays at 0.
    QTest::newRow("one notch down") << QList<int>{-120} << 0 << 50;
    QTest::newRow("three notches at once") << QList<int>{-360} << 0 << 150;
    QTest::newRow("one notch up") << QList<int>{120} << 500 << 450;
    QTest::newRow("two half notches") << QList<int>{-60, -60} << 0 << 50;
    QTest::newRow("half a notch") << QList<int>{-60} << 0 << 0;
    QTest::newRow("up at the top") << QList<int>{120} << 0 << 0;
  }
  void wheelScrollsFiftyPixelsPerNotch() {
    QFETCH(QList<int>, deltas);
    QFETCH(int, start);
    QFETCH(int, expected);
    // The page is shown and events are processed so that the scroll bar's range exists before
    // setValue. Without that, a start of 500 would be clamped.
    TallPage page;
    page.resize(400, 300);
    page.show();
    QCoreApplication::processEvents();
    page.verticalScrollBar()->setValue(start);
    for (int delta : deltas) turnWheel(page, delta);
    QCOMPARE(page.verticalScrollBar()->value(), expected);
  }

  void pageShowsImageChangesWhenShownAgain() {
    CodeplugImage = makeSampleV6k();
    CChildFrame frame(nullptr);
    frame.resize(1000, 600);
    frame.show();
    NavigationTree* tree = frame.tree();
    auto* info = frame.page<DeviceInfoPage>();
    QCOMPARE(frame.currentPage(), info);
    // Selecting the root and then General hides the device information page before the image
    // changes underneath it.
    tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Root));
    tree->setCurrentItem(tree->node(NavigationTree::NodeKind::General));
    setTextField(CodeplugImage, kSerialNumber, kSerialNumberSize, "NEWSERIAL1");
    // While hidden, the page still shows the old serial number, 7K00012345.
    QCOMPARE(info->field(2)->text(), QString("7K00012345"));
    tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Root));
    QCOMPARE(frame.currentPage(), info);
    // Shown again through the tree, the same page object now reads NEWSERIAL1 from the image.
    QCOMPARE(info->field(2)->text(), QString("NEWSERIAL1"));
  }

  // Not a check: writes PNGs for a person to look at.
  void screenshots() {
    const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
    // The strip is drawn four times larger over a solid fill, so its transparent parts show as
    // that fill.
    QPixmap icons(treeIconStrip().size() * 4);
    icons.fill(QColor(0, 120, 215));   // a selection colour shows what the mask leaves
    {
      QPainter p(&icons);
      p.drawPixmap(icons.rect(), treeIconStrip());
    }
    QVERIFY(icons.save(QString("%1/tree-icons-x4.png").arg(QString(dir))));
    for (int language : {0, 1}) {
      LanguageFlag = language;
      const QString suffix = language ? "zh" : "en";
      // Both samples are grabbed in each language. Only v6m gets a selected channel (the Channels
      // folder's second child). Only v6k adds the sub-heading and the per-page grabs.
      for (const auto& [name, image] : {std::pair{QString("v6k"), makeSampleV6k()},
                                        std::pair{QString("v6m"), makeSampleV6M()}}) {
        CodeplugImage = image;
        CChildFrame frame(nullptr);
        frame.resize(1280, 800);
        frame.show();
        frame.tree()->expandAll();
        if (name == "v6m") {
          // A selected record: its highlight and its page.
          QTreeWidgetItem* channels = frame.tree()->node(NavigationTree::NodeKind::Channels);
          frame.tree()->setCurrentItem(channels->child(1));
        }
        QCoreApplication::processEvents();
        QVERIFY(frame.grab().save(QString("%1/childframe-%2-%3.png").arg(QString(dir), name, suffix)));
        if (name != "v6k") continue;
        CTitleBand sub(CTitleBand::Level::SubHeading);
        sub.setText(language ? QString::fromUtf8("模拟设置") : QString("Analog Settings"));
        // 300 pixels wide at the height the band asks for.
        sub.resize(300, sub.sizeHint().height());
        QVERIFY(sub.grab().save(QString("%1/subheading-%2.png").arg(QString(dir), suffix)));
        for (CPageView* page : frame.pages()) {
          // Each page is switched to, and events are processed, so its grab shows it laid out.
          frame.switchToPage(*page->metaObject());
          if (auto* info = qobject_cast<DeviceInfoPage*>(page)) QTest::keyClick(info, Qt::Key_H, Qt::ControlModifier);
          QCoreApplication::processEvents();
          QVERIFY(page->grab().save(
              QString("%1/page-%2-%3.png").arg(QString(dir), page->metaObject()->className(), suffix)));
        }
      }
    }
  }
};

KELTRA_TEST_MAIN(PagesTest)
#include "tst_pages.moc"
