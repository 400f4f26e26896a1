/*
 * Builds the title band label with fixed colours, and a bold font sized by level. The font family
 * is the first installed one from a list chosen by the language flag. refreshFont applies the font
 * again, so a change of flag takes effect on its next call.
 */
#include "TitleBand.h"

#include <QFontDatabase>
#include <QPalette>

#include "CodeplugImage.h"

const QColor CTitleBand::kBandColour(0, 191, 255);

namespace {

// Names match case-insensitively, in the order given; an empty string means none is installed.
QString firstInstalled(std::initializer_list<const char*> families) {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : families) {
    const QString name = QString::fromLatin1(family);
    if (installed.contains(name, Qt::CaseInsensitive)) return name;
  }
  return {};
}

}  // namespace

QString bandFontFamily() {
  // With the flag at 1, CJK families are tried first; any other value, or none installed, falls
  // through to the Latin list.
  if (LanguageFlag == 1) {
    const QString cjk = firstInstalled({"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Source Han Sans SC"});
    if (!cjk.isEmpty()) return cjk;
  }
  const QString latin = firstInstalled({"MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "DejaVu Sans", "Liberation Sans"});
  if (!latin.isEmpty()) return latin;
  // The system's general font is the last fallback.
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont bandFont(int pixelSize) {
  QFont font(bandFontFamily());
  font.setStyleHint(QFont::SansSerif);
  // A pixel size, not a point size, keeps the text the same in pixels whatever the screen's
  // resolution.
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

CTitleBand::CTitleBand(Level level, QWidget* parent) : QLabel(parent), m_level(level) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBandColour);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setContentsMargins(8, 3, 8, 3);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Clicking the page outside its fields puts the focus here, which makes
  // the field being edited lose the focus and commit.
  setFocusPolicy(Qt::ClickFocus);
  refreshFont();
}

void CTitleBand::refreshFont() {
  setFont(bandFont(m_level == Level::Title ? kTitlePixels : kSubHeadingPixels));
}
