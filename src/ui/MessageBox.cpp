/*
 * Builds modal message boxes that share one set-up: the "CPS" caption, the text with "\r\n" turned
 * into "\n", plain-text format, and the exact text stored in the "keltraText" property.
 * showMessage runs the box with exec and returns the pressed standard button. The BiText overloads
 * and shownText take the text for the language flag. showNamedChanges joins several lines under a
 * heading and passes them to showMessage.
 */
#include "MessageBox.h"

#include <QAbstractButton>
#include <QPushButton>

#include "CodeplugImage.h"
#include "Messages.h"

QString fromUtf8(const char* text) { return QString::fromUtf8(text); }

namespace {
// A box of the system: caption "CPS", the text with plain line breaks, the
// exact text kept in "keltraText".
void setUpBox(QMessageBox& box, const QString& text) {
  // Only the shown copy loses its carriage returns; the property keeps the original, so "a\r\nb"
  // shows as two lines while "keltraText" still holds all four characters.
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  box.setWindowTitle(QString::fromLatin1(kCaptionCps));
  box.setText(shown);
  // Plain text keeps Qt from reading the message as rich text when it contains markup-like
  // characters.
  box.setTextFormat(Qt::PlainText);
  box.setProperty("keltraText", text);
}
}  // namespace

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton,
                                        const std::vector<ButtonText>& buttonTexts) {
  QMessageBox box(icon, QString(), QString(), buttons, parent);
  setUpBox(box, text);
  // With NoButton, Qt's own choice of default button stays.
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  // A label whose button is not among `buttons` is skipped, because button() returns null for it.
  for (const ButtonText& label : buttonTexts)
    if (QAbstractButton* button = box.button(label.button)) button->setText(shownText(label.text));
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void showMessageWithAction(QWidget* parent, const QString& text, QMessageBox::Icon icon, const BiText& action,
                           const std::function<void()>& onAction) {
  QMessageBox box(icon, QString(), QString(), QMessageBox::Ok, parent);
  setUpBox(box, text);
  QPushButton* button = box.addButton(shownText(action), QMessageBox::ActionRole);
  button->setObjectName("actionButton");
  // Enter and Escape both land on OK, so the action runs only when its own button is clicked.
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  // exec returns whichever button closed the box; onAction runs after the box is gone, and only
  // when it is non-empty.
  if (box.clickedButton() == button && onAction) onAction();
}

QString shownText(const BiText& text) { return fromUtf8(text.text()); }

QMessageBox::StandardButton showMessage(QWidget* parent, const BiText& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
  return showMessage(parent, fromUtf8(text.text()), icon, buttons, defaultButton);
}

void showNamedChanges(QWidget* parent, const std::vector<BiString>& lines) {
  static const BiText kAlsoChanged{"This also changed these references:", "这一操作同时改变了以下引用："};
  // With no lines, no box appears at all.
  if (lines.empty()) return;
  QString text = shownText(kAlsoChanged);
  // Each entry starts with "\r\n", so the heading and every entry take a line each; setUpBox turns
  // these into plain breaks.
  for (const BiString& line : lines) text += QStringLiteral("\r\n") + QString::fromStdString(line.in(LanguageFlag.load()));
  showMessage(parent, text, QMessageBox::Information);
}
