#include "MessageBox.h"

#include <QAbstractButton>

#include "Messages.h"

QString fromUtf8(const char* text) { return QString::fromUtf8(text); }

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton,
                                        const std::vector<ButtonText>& buttonTexts) {
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QMessageBox box(icon, QString::fromLatin1(kCaptionCps), shown, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setProperty("keltraText", text);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  for (const ButtonText& label : buttonTexts)
    if (QAbstractButton* button = box.button(label.button)) button->setText(shownText(label.text));
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString shownText(const BiText& text) { return fromUtf8(text.text()); }

QMessageBox::StandardButton showMessage(QWidget* parent, const BiText& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
  return showMessage(parent, fromUtf8(text.text()), icon, buttons, defaultButton);
}
