// Only these two headers here: <asm/termbits.h> clashes with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "SerialLine.h"

namespace {
// Any value other than 5, 6 or 7 (0 or 9, for example) gives 8 data bits.
tcflag_t sizeFlag(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

// This reads back only the CSIZE field, so the other c_cflag bits do not affect the result.
int dataBitsOf(tcflag_t cflag) {
  switch (cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}
}  // namespace

bool applySerialLine(int fd, const SerialLineRequest& request) {
  struct termios2 tio {};
  // Starting from the current settings keeps every flag that is not cleared below, such as
  // CRTSCTS, as the driver reported it.
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;

  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXOFF | IXANY |
                   IMAXBEL | INPCK);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
  // CBAUD and its input copy, shifted by IBSHIFT, are cleared so that BOTHER can be set in both.
  // With BOTHER, the kernel takes c_ispeed and c_ospeed as plain numbers, such as 76800.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= sizeFlag(request.dataBits) | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
  if (request.stopBits == 2) tio.c_cflag |= CSTOPB;
  // Parity 1 selects odd and 2 selects even; any other value leaves parity off.
  if (request.parity == 1) tio.c_cflag |= PARENB | PARODD;
  if (request.parity == 2) tio.c_cflag |= PARENB;
  tio.c_ispeed = request.baudRate;
  tio.c_ospeed = request.baudRate;
  // With both VMIN and VTIME at 0, a read never blocks, which ReadChunk relies on when it returns
  // 0 for an empty queue.
  tio.c_cc[VMIN] = 0;   // reads return at once with what is queued
  tio.c_cc[VTIME] = 0;
  if (ioctl(fd, TCSETS2, &tio) != 0) return false;

  // The settings are read back because the driver may not take everything it is given. A rate or
  // setting it did not keep makes the comparison below fail.
  SerialLineState check;
  if (!readSerialLine(fd, check)) return false;
  // A requested stop-bit count other than 2 is expected back as 1. Parity and the other raw-mode
  // flags are not compared.
  return check.outputBaud == request.baudRate && check.inputBaud == request.baudRate &&
         check.dataBits == request.dataBits && check.stopBits == (request.stopBits == 2 ? 2 : 1) &&
         !check.echo && !check.canonical;
}

bool readSerialLine(int fd, SerialLineState& state) {
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  state.customBaud = (tio.c_cflag & CBAUD) == BOTHER;
  state.outputBaud = tio.c_ospeed;
  state.inputBaud = tio.c_ispeed;
  state.dataBits = dataBitsOf(tio.c_cflag);
  state.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
  // This uses the same encoding as SerialLineRequest: 0 for none, 1 for odd, 2 for even.
  state.parity = (tio.c_cflag & PARENB) ? ((tio.c_cflag & PARODD) ? 1 : 2) : 0;
  state.echo = tio.c_lflag & ECHO;
  state.canonical = tio.c_lflag & ICANON;
  state.signalKeys = tio.c_lflag & ISIG;
  state.inputTranslation = tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP);
  state.softwareFlow = tio.c_iflag & (IXON | IXOFF);
  state.outputProcessing = tio.c_oflag & OPOST;
  state.receiverOn = tio.c_cflag & CREAD;
  state.modemLinesIgnored = tio.c_cflag & CLOCAL;
  state.hardwareFlow = tio.c_cflag & CRTSCTS;
  return true;
}
