// Line settings of a serial device node through termios2, which can set any
// bit rate (glibc's termios has no B76800). The implementation lives in a
// translation unit of its own because <asm/termbits.h> clashes with
// <termios.h>; this header uses plain types only.
#pragma once

struct SerialLineRequest {
  unsigned baudRate = 76800;
  int dataBits = 8;        // 5..8
  int stopBits = 2;        // 1 or 2
  int parity = 0;          // 0 none, 1 odd, 2 even
};

// What the system reports for a line (used to verify and by tests).
struct SerialLineState {
  unsigned inputBaud = 0;
  unsigned outputBaud = 0;
  bool customBaud = false;       // BOTHER
  int dataBits = 0;
  int stopBits = 0;
  int parity = 0;
  bool echo = false;
  bool canonical = false;        // line editing
  bool signalKeys = false;       // ^C and friends
  bool inputTranslation = false; // CR/NL translation, stripping
  bool softwareFlow = false;     // IXON/IXOFF
  bool outputProcessing = false; // OPOST
  bool receiverOn = false;       // CREAD
  bool modemLinesIgnored = false;// CLOCAL
  bool hardwareFlow = false;     // CRTSCTS
};

// Reads the current settings, changes the rate, data bits, stop bits and
// parity, puts the line into raw mode (no echo, no line editing, no
// character translation or software flow control, receiver on, modem lines
// ignored), keeps everything else (hardware flow control among it) as the
// system reported it, writes the result back and reads it again to verify.
// False when any of this fails.
bool applySerialLine(int fd, const SerialLineRequest& request);

bool readSerialLine(int fd, SerialLineState& state);
