#include "SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "RadioMessages.h"

namespace {
// Write time-out: 1 ms per byte as on the radio's original line settings,
// with a floor so a loaded machine does not drop requests.
constexpr int kWriteTimeoutFloorMs = 100;
}  // namespace

bool IntakeBuffer::Take(const std::uint8_t* bytes, std::size_t count) {
  if (kIntakeBufferSize - fill_ <= count) return false;
  for (std::size_t i = 0; i < count && fill_ < kIntakeBufferSize - 1; ++i) bytes_[fill_++] = bytes[i];
  return true;
}

void IntakeBuffer::Clear() {
  bytes_.fill(0);
  fill_ = 0;
}

const char* openStatusMessage(OpenStatus status) {
  return status == OpenStatus::Ok ? nullptr : SerialMessages::kUnableToConnect;
}

SerialPort::SerialPort(ReplyChannel& channel, MessageHandler onMessage)
    : channel_(channel), onMessage_(std::move(onMessage)), receiver_(channel) {}

SerialPort::~SerialPort() { Close(); }

OpenStatus SerialPort::Open(const std::string& deviceName, const SerialLineRequest& line) {
  Close();
  portName_ = deviceName;
  line_ = line;
  const OpenStatus status = openLine(deviceName, line);
  if (trace_) {
    if (status == OpenStatus::Ok) trace_->Opened(deviceName);
    else trace_->Note("open " + deviceName + " failed: " + (status == OpenStatus::DeviceUnavailable ? "unavailable" : "line setup refused"));
  }
  return status;
}

bool SerialPort::Reopen() {
  const std::string device = portName_;
  return Open(device, line_) == OpenStatus::Ok;
}

OpenStatus SerialPort::openLine(const std::string& deviceName, const SerialLineRequest& line) {
  const int fd = ::open(deviceName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenStatus::DeviceUnavailable;
  // Exclusive: no other program may open the line while we talk to the radio.
  if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0) {
    ::close(fd);
    return OpenStatus::DeviceUnavailable;
  }
  tcflush(fd, TCIOFLUSH);
  if (!applySerialLine(fd, line)) {
    ::close(fd);
    return OpenStatus::SetupFailed;
  }
  const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    ::close(fd);
    return OpenStatus::SetupFailed;
  }
  fd_ = fd;
  wakeFd_ = wake;
  intake_.Clear();
  open_.store(true);
  try {
    watcher_ = std::thread(&SerialPort::ThreadWatchComm, this);
  } catch (...) {
    Close();
    return OpenStatus::SetupFailed;
  }
  return OpenStatus::Ok;
}

std::size_t SerialPort::Write(const std::uint8_t* bytes, std::size_t count) {
  if (!open_.load()) return 0;
  std::size_t written = 0;
  const int timeoutMs = kWriteTimeoutFloorMs + static_cast<int>(count);
  // Traced before it goes out: the watcher may trace the reply before write()
  // has even returned here. A write that fails adds its own line.
  if (trace_ && count > 0) trace_->Sent(bytes, count);
  while (written < count) {
    const ssize_t n = ::write(fd_, bytes + written, count - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd_, POLLOUT, 0};
      if (poll(&out, 1, timeoutMs) > 0 && (out.revents & POLLOUT)) continue;
    }
    // A lost request shows up only as a missing reply.
    if (trace_) trace_->Note("write failed");
    tcflush(fd_, TCOFLUSH);
    return 0;
  }
  return written;
}

std::size_t SerialPort::ReadChunk(std::uint8_t* destination) {
  for (;;) {
    const ssize_t n = ::read(fd_, destination, kReadChunkSize);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

void SerialPort::drainOnce() {
  // Every notification starts a fresh frame.
  receiver_.Reset();
  std::uint8_t chunk[kReadChunkSize];
  // A line that never stops sending must not keep Close waiting.
  while (open_.load()) {
    const std::size_t n = ReadChunk(chunk);
    if (n == 0) break;
    if (trace_) trace_->Received(chunk, n);
    if (!intake_.Take(chunk, n)) {
      if (onMessage_) onMessage_(SerialMessages::kBufferFull);
      continue;
    }
    for (std::size_t i = 0; i < n; ++i) receiver_.Feed(chunk[i]);
  }
  intake_.Clear();
  channel_.replyEvent.Set();
}

void SerialPort::ThreadWatchComm() {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  while (open_.load()) {
    const int ready = poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      if (onMessage_) onMessage_(SerialMessages::kWatcherFailed + portName_);
      return;
    }
    if (fds[1].revents) break;   // Close woke us
    if (fds[0].revents & POLLIN) {
      drainOnce();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // The device went away (cable pulled, simulator ended): nothing more
      // will arrive, and polling on would spin. The transfer runs into its
      // time-out.
      return;
    }
  }
}

void SerialPort::Close() {
  if (!open_.exchange(false)) return;
  const std::uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
  if (watcher_.joinable()) {
    if (watcher_.get_id() == std::this_thread::get_id())
      watcher_.detach();
    else
      watcher_.join();
  }
  tcflush(fd_, TCIOFLUSH);
  ::close(fd_);
  ::close(wakeFd_);
  fd_ = -1;
  wakeFd_ = -1;
  if (trace_) trace_->Closed();
}
