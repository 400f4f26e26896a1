// Not a check: with KELTRA_SCREENSHOT_DIR set, saves the radio-wide pages and
// the standby dialog as PNG, both languages and both models, for a person
// to look at (scripts/screenshots runs it).
#include <QtTest>

#include "ButtonsPage.h"
#include "GeneralSettingsPage.h"
#include "StandbyCurrentDialog.h"
#include "TextMessagesPage.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

class RadioScreens : public QObject {
  Q_OBJECT
 private slots:
  void screenshots() {
    const QString dir = qEnvironmentVariable("KELTRA_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
    for (int language : {0, 1}) {
      const QString lang = language ? "zh" : "en";
      for (const auto& [model, image] : {std::pair{QString("v6k"), makeSampleV6k()},
                                         std::pair{QString("v6m"), makeSampleV6M()}}) {
        resetProcessState("screens");
        LanguageFlag = language;
        CodeplugImage = image;
        const auto save = [&](CPageView& page, const char* name, QSize size) {
          page.resize(size);
          page.show();
          page.initialUpdate();
          QVERIFY(QTest::qWaitForWindowExposed(&page));
          // The whole page, not only what the window shows.
          QWidget* content = page.widget();
          content->resize(content->width(), std::max(content->sizeHint().height(), size.height()));
          QVERIFY(content->grab().save(QString("%1/%2-%3-%4.png").arg(dir, name, model, lang)));
        };
        GeneralSettingsPage general;
        save(general, "general", QSize(900, 700));
        TextMessagesPage messages;
        save(messages, "textmsg", QSize(700, 460));
        ButtonsPage buttons;
        save(buttons, "buttons", QSize(800, 520));
        if (model == "v6k") {
          StandbyCurrentDialog dialog;
          dialog.show();
          QVERIFY(QTest::qWaitForWindowExposed(&dialog));
          QVERIFY(dialog.grab().save(QString("%1/standby-%2.png").arg(dir, lang)));
        }
      }
    }
  }
};

KELTRA_TEST_MAIN(RadioScreens)
#include "tst_radioscreens.moc"
