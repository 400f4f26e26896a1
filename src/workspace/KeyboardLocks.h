// The state of the Caps Lock, Num Lock and Scroll Lock keys for the status
// bar. Linux exposes the keyboard LEDs in /sys/class/leds/<input>::capslock
// etc.; a lock counts as on when any keyboard shows its LED lit. Where no
// LED is visible (no keyboard, a virtual display) the locks read as off.
#pragma once
#include <QString>

struct KeyboardLockState {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

KeyboardLockState readKeyboardLocks(const QString& ledsFolder = QStringLiteral("/sys/class/leds"));
