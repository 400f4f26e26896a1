/*
 * Builds the language dialog: a painted product picture on the left, and on the right a painted
 * title band, version and date lines, a bold prompt, the two language buttons and the "always"
 * check box. Its texts follow the system language, not the chosen one. Each button marks that it
 * was pressed and closes the dialog with its result. askLanguage turns that result into the
 * program's language flag and may store it.
 */
#include "LanguageDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "BiText.h"
#include "KeltraVersion.h"
#include "ProductPicture.h"
#include "SystemSetup.h"

namespace {
const char* const kProductTitle = "Keltra Digital Radio V6k/V6M";
const BiText kSubtitle{"Customer Programming Software", "用户编程软件"};
const BiText kVersion{"Version : " KELTRA_DISPLAY_VERSION, "版本 : " KELTRA_DISPLAY_VERSION};
const BiText kReleaseDate{"Release Date : March 2017", "发布日期 : 2017年03月"};
const BiText kPrompt{"Please select language", "请选择语言"};
const BiText kEnglish{"English", "英文"};
const BiText kChinese{"Chinese", "中文"};
const BiText kAlways{"Always start in this language", "总是以此语言启动"};
const QColor kBandColour(0xB0, 0xBF, 0xFF);

class PictureWidget : public QWidget {
 public:
  // The picture is drawn 8 px inside each edge, so it gets 114 by 264 px.
  explicit PictureWidget(QWidget* parent) : QWidget(parent) { setFixedSize(130, 280); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintProductPicture(p, QRectF(rect()).adjusted(8, 8, -8, -8));
  }
};

// The title band: the product title (bold, 20 px) and the subtitle (16 px)
// in white on light blue.
class TitleBand : public QWidget {
 public:
  TitleBand(const QString& subtitle, QWidget* parent) : QWidget(parent), m_subtitle(subtitle) {
    setMinimumSize(360, 64);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The title row (y 6 to 34) and the subtitle row (y 34 to 58), each inset 12 px left and
    // right, fit within the minimum height of 64.
    p.fillRect(rect(), kBandColour);
    QFont title = font();
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(12, 6, width() - 24, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(kProductTitle));
    QFont sub = font();
    sub.setPixelSize(16);
    sub.setBold(true);
    p.setFont(sub);
    p.drawText(QRect(12, 34, width() - 24, 24), Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);
  }

 private:
  QString m_subtitle;
};
}  // namespace

bool LanguageDialog::systemIsChinese() { return QLocale::system().language() == QLocale::Chinese; }

LanguageDialog::LanguageDialog(bool chineseSystem, QWidget* parent) : QDialog(parent) {
  // Chosen from the system, 1 for a Chinese desktop, so the dialog reads in the desktop's language
  // before any choice is made.
  const int lang = chineseSystem ? 1 : 0;
  auto text = [lang](const BiText& t) { return QString::fromUtf8(t.in(lang)); };
  setObjectName("LanguageDialog");
  setWindowTitle(QString::fromLatin1(kProductTitle));
  // The type selector matches the dialog itself; the labels and buttons inside are not matched by
  // it.
  setStyleSheet("LanguageDialog { background: white; }");

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 12, 0, 0);
  outer->setSpacing(8);
  outer->addWidget(new PictureWidget(this));

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 16, 16);
  right->addWidget(new TitleBand(text(kSubtitle), this));
  right->addSpacing(24);
  for (const BiText* line : {&kVersion, &kReleaseDate}) {
    auto* label = new QLabel(text(*line), this);
    label->setContentsMargins(14, 0, 0, 0);
    right->addWidget(label);
  }
  right->addStretch(1);
  auto* prompt = new QLabel(text(kPrompt), this);
  prompt->setContentsMargins(14, 0, 0, 0);
  QFont promptFont = prompt->font();
  promptFont.setBold(true);
  prompt->setFont(promptFont);
  right->addWidget(prompt);
  right->addSpacing(8);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_english = new QPushButton(text(kEnglish), this);
  m_english->setObjectName("EnglishButton");
  m_chinese = new QPushButton(text(kChinese), this);
  m_chinese->setObjectName("ChineseButton");
  for (QPushButton* b : {m_english, m_chinese}) {
    b->setMinimumWidth(96);
    // With auto-default off on both buttons, focus does not move the default, so Enter keeps
    // pressing English whichever button has focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  m_english->setDefault(true);
  right->addLayout(buttons);
  right->addSpacing(8);
  m_always = new QCheckBox(text(kAlways), this);
  m_always->setObjectName("AlwaysStartBox");
  m_always->setContentsMargins(14, 0, 0, 0);
  right->addWidget(m_always, 0, Qt::AlignRight);
  outer->addLayout(right, 1);

  connect(m_english, &QPushButton::clicked, this, [this] {
    // Set before done() so askLanguage can tell a button close from Escape or the close box, which
    // leave it false.
    m_buttonPressed = true;
    done(kResultEnglish);
  });
  connect(m_chinese, &QPushButton::clicked, this, [this] {
    m_buttonPressed = true;
    done(kResultChinese);
  });
}

int askLanguage(QWidget* parent) {
  LanguageDialog dialog(LanguageDialog::systemIsChinese(), parent);
  // exec() is 1 only for English, giving flag 0; the Chinese button, Escape and the close box all
  // return 0, giving flag 1.
  const int language = dialog.exec() == LanguageDialog::kResultEnglish ? 0 : 1;
  // Nothing is stored unless a button closed the dialog, so a ticked box with Escape leaves the
  // settings untouched.
  if (dialog.buttonPressed() && dialog.alwaysBox()->isChecked()) setStartLanguage(language);
  return language;
}
