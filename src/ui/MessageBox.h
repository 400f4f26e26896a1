// Modal message boxes for the system's messages. The text is shown with its
// "\r\n" line breaks as plain line breaks; the exact text is also kept in the
// box's "keltraText" property so tests can assert it byte for byte.
#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

#include "BiText.h"

QString fromUtf8(const char* text);
// The text of the language flag.
QString shownText(const BiText& text);

// A button of a question labelled with the program's own words ("Replace"
// on the Yes button).
struct ButtonText {
  QMessageBox::StandardButton button;
  BiText text;
};

// Shows `text` modally with the caption "CPS" and returns the button pressed.
QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                        const std::vector<ButtonText>& buttonTexts = {});
// The same with the text of the language flag.
QMessageBox::StandardButton showMessage(QWidget* parent, const BiText& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A message with OK and one more button of the program's own, `action`
// (named "actionButton"): when that is pressed the box closes and
// `onAction` runs.
void showMessageWithAction(QWidget* parent, const QString& text, QMessageBox::Icon icon, const BiText& action,
                           const std::function<void()>& onAction);

// What an edit changed beyond what it was pointed at (the references it
// removed or altered, ReferenceChanges.h), one line each under a heading,
// in an information box; nothing is shown when there is none.
void showNamedChanges(QWidget* parent, const std::vector<BiString>& lines);
