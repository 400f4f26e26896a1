// The serial port's line settings and watcher on a pseudo-terminal made by
// the test itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "SerialLine.h"
#include "SerialPort.h"
#include "SimulatedRadio.h"

namespace {
// A pseudo-terminal in the state a new device node has: cooked, echo on.
struct Pty {
  // The slave path from ptsname can only be opened after grantpt and unlockpt; it is copied into
  // path before anything else calls ptsname.
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    path = ptsname(master);
  }
  // Only the master is owned here; each test closes any slave descriptor it opened itself.
  ~Pty() { close(master); }
  int master;
  std::string path;
};

TEST(SerialPort, OpenSetsTheRadioLineAndRawMode) {
  Pty pty;
  // Start from cooked mode with hardware flow control on, to see that it is kept.
  const int probe = open(pty.path.c_str(), O_RDWR | O_NOCTTY);
  termios tio{};
  tcgetattr(probe, &tio);
  // Echo, line editing, signal keys, CR-to-NL, XON/XOFF and output processing are all turned on so
  // that each one Open must clear starts out set.
  tio.c_lflag |= ECHO | ICANON | ISIG;
  tio.c_iflag |= ICRNL | IXON;
  tio.c_oflag |= OPOST;
  tio.c_cflag |= CRTSCTS;
  tcsetattr(probe, TCSANOW, &tio);

  ReplyChannel channel;
  SerialPort port(channel, nullptr);
  // Open has to reconfigure the terminal the probe already holds, which readSerialLine then
  // reports.
  ASSERT_EQ(port.Open(pty.path), OpenStatus::Ok);
  SerialLineState state;
  ASSERT_TRUE(readSerialLine(probe, state));
  // Both directions are expected at 76800 and flagged as a custom speed, with 8 data bits, 2 stop
  // bits and no parity.
  EXPECT_EQ(state.outputBaud, 76800u);
  EXPECT_EQ(state.inputBaud, 76800u);
  EXPECT_TRUE(state.customBaud);
  EXPECT_EQ(state.dataBits, 8);
  EXPECT_EQ(state.stopBits, 2);
  EXPECT_EQ(state.parity, 0);
  EXPECT_FALSE(state.echo);
  EXPECT_FALSE(state.canonical);
  EXPECT_FALSE(state.signalKeys);
  EXPECT_FALSE(state.inputTranslation);
  EXPECT_FALSE(state.softwareFlow);
  EXPECT_FALSE(state.outputProcessing);
  EXPECT_TRUE(state.receiverOn);
  EXPECT_TRUE(state.modemLinesIgnored);
  EXPECT_TRUE(state.hardwareFlow) << "settings outside raw mode are kept as the system reported them";
  port.Close();
  close(probe);
}

// Write with no open descriptor reports 0 bytes written and does not open the port.
TEST(SerialPort, WriteOnAClosedPortReturnsZero) {
  ReplyChannel channel;
  SerialPort port(channel, nullptr);
  const std::uint8_t bytes[] = {1, 2, 3};
  EXPECT_EQ(port.Write(bytes, 3), 0u);
  EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, OpenFailsForWhatIsNotASerialLine) {
  ReplyChannel channel;
  SerialPort port(channel, nullptr);
  // /dev/null opens but is not a terminal and the second path does not exist, yet both give the
  // same status, and a refused Open leaves the port usable for another attempt.
  EXPECT_EQ(port.Open("/dev/null"), OpenStatus::DeviceUnavailable);
  EXPECT_EQ(port.Open("/nonexistent/ttyUSB9"), OpenStatus::DeviceUnavailable);
}

TEST(SerialPort, WatcherParsesRepliesAndSignalsTheEvent) {
  Pty pty;
  ReplyChannel channel;
  SerialPort port(channel, nullptr);
  ASSERT_EQ(port.Open(pty.path), OpenStatus::Ok);
  // Writing the frame on the master plays the radio's side: the port's watcher reads it from the
  // slave, parses it and signals replyEvent, after which Take hands over the parsed frame.
  const std::vector<std::uint8_t> ack = ackFrame();
  ASSERT_EQ(write(pty.master, ack.data(), ack.size()), static_cast<ssize_t>(ack.size()));
  ASSERT_TRUE(channel.replyEvent.Wait(2000));
  ReplyFrame frame;
  ASSERT_TRUE(channel.Take(frame));
  EXPECT_EQ(frame.type, 0x06);

  // What the port writes arrives at the other end unchanged (no translation).
  const std::uint8_t request[] = {0x02, 0x0D, 0x0A, 0x11, 0x13, 0x03, 0x7F, 0x1C};
  // CR, LF, XON, XOFF and the default interrupt, erase and quit characters are the bytes a cooked
  // line would translate or act on.
  ASSERT_EQ(port.Write(request, sizeof request), sizeof request);
  std::uint8_t got[16] = {};
  ssize_t n = 0;
  // The master may deliver the bytes over several reads, so the loop adds up partial reads and
  // stops once all eight have arrived or after 100 tries.
  for (int i = 0; i < 100 && n < static_cast<ssize_t>(sizeof request); ++i) {
    const ssize_t r = read(pty.master, got + n, sizeof got - n);
    if (r > 0) n += r;
  }
  ASSERT_EQ(n, static_cast<ssize_t>(sizeof request));
  EXPECT_TRUE(std::equal(request, request + sizeof request, got));
}

TEST(SerialPort, CloseWakesTheWatcherPromptly) {
  Pty pty;
  ReplyChannel channel;
  SerialPort port(channel, nullptr);
  ASSERT_EQ(port.Open(pty.path), OpenStatus::Ok);
  // Close has to wake the watcher, which may be waiting for input, and still return within 500 ms.
  const auto start = std::chrono::steady_clock::now();
  port.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(port.IsOpen());
}
}  // namespace

namespace {
// Take accepts a chunk only when the free space is strictly greater than its size, so with 1024
// bytes a fill of 1023 is the most it can hold: at 1000 a 23-byte chunk passes while a 24-byte one
// is refused.
TEST(IntakeBuffer, OneNotificationPassesAtMost1023Bytes) {
  IntakeBuffer intake;
  const std::uint8_t chunk[50] = {};
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(intake.Take(chunk, 50));
  EXPECT_TRUE(intake.Take(chunk, 23));   // 1000 + 23: the burst of 1023 passes
  EXPECT_EQ(intake.fill(), 1023u);
  EXPECT_FALSE(intake.Take(chunk, 1));   // buff full: the chunk is refused whole
  // Clear resets the fill to 0, so the second round starts again from an empty buffer.
  intake.Clear();
  EXPECT_EQ(intake.fill(), 0u);

  for (int i = 0; i < 20; ++i) ASSERT_TRUE(intake.Take(chunk, 50));
  EXPECT_FALSE(intake.Take(chunk, 24)) << "free space must be greater than the chunk";
  EXPECT_EQ(intake.fill(), 1000u);
}
}  // namespace
