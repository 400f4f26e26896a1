// The serial port of one transfer: exclusive open at the line settings of
// the radio, 8-byte request writes, and the receive watcher ThreadWatchComm
// that drains every received byte into the FrameReceiver and signals
// ReplyEvent after each batch.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "FrameReceiver.h"
#include "RadioPort.h"
#include "SerialLine.h"
#include "SerialTrace.h"

constexpr std::size_t kIntakeBufferSize = 1024;
constexpr std::size_t kReadChunkSize = 50;

// Bounds what one receive notification may deliver: at most 1023 bytes; a
// chunk that does not fit is refused whole ("buff full"). Nobody reads it.
class IntakeBuffer {
 public:
  // False when the chunk does not fit (its bytes are to be dropped).
  bool Take(const std::uint8_t* bytes, std::size_t count);
  void Clear();
  std::size_t fill() const { return fill_; }

 private:
  std::array<std::uint8_t, kIntakeBufferSize> bytes_{};
  std::size_t fill_ = 0;
};

enum class OpenStatus {
  Ok,
  DeviceUnavailable,   // absent, in use, no rights: "Unable to connect to device. "
  SetupFailed,         // line settings rejected or the watcher could not start
};

class SerialPort final : public RadioPort {
 public:
  // Messages of the watcher thread ("buff full", the start failure) go to
  // `onMessage`, called on the watcher thread; it must not block.
  using MessageHandler = std::function<void(const std::string&)>;

  SerialPort(ReplyChannel& channel, MessageHandler onMessage);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Every open, close and chunk on the line goes to `trace` (may be null).
  void setTrace(SerialTrace* trace) { trace_ = trace; }

  OpenStatus Open(const std::string& deviceName, const SerialLineRequest& line = {});
  std::size_t Write(const std::uint8_t* bytes, std::size_t count) override;
  void Close() override;
  bool Reopen() override;
  bool IsOpen() const override { return open_.load(); }

  // At most 50 bytes of what is queued; 0 when nothing is.
  std::size_t ReadChunk(std::uint8_t* destination);

  const std::string& portName() const { return portName_; }
  int fd() const { return fd_; }

 private:
  OpenStatus openLine(const std::string& deviceName, const SerialLineRequest& line);
  void ThreadWatchComm();
  void drainOnce();

  ReplyChannel& channel_;
  MessageHandler onMessage_;
  FrameReceiver receiver_;
  std::string portName_;
  SerialLineRequest line_;        // of the last Open, for Reopen
  int fd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> open_{false};
  std::thread watcher_;
  IntakeBuffer intake_;
  SerialTrace* trace_ = nullptr;
};

const char* openStatusMessage(OpenStatus status);
