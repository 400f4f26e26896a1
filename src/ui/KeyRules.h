// Keys that must be pressed with exactly their modifiers: Ctrl+H is not
// Ctrl+Shift+H, Shift+F5 is not Ctrl+Shift+F5.
#pragma once
#include <QKeyEvent>

inline bool isKeyWithExactly(const QKeyEvent* event, int key, Qt::KeyboardModifiers modifiers) {
  constexpr Qt::KeyboardModifiers kChecked = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
  return event->key() == key && (event->modifiers() & kChecked) == modifiers;
}
