// A record of the serial line for a radio that misbehaves: one line per
// chunk sent or received and one per open, close, time-out, retry and error,
// each stamped with the milliseconds since the port was opened:
//      0.000 open /dev/ttyUSB0
//      0.112 > 02 71 92 03 03
//     51.730 < 02 80 ...
//   1551.902 time-out: no reply within 1500 ms
// Lines are appended to the file; the watcher thread and the transfer
// thread both write, so each line is written whole under a lock. A line that
// cannot be written is remembered, so the trace's owner can say so.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

constexpr const char* kTraceEnvironment = "KELTRA_CPS_TRACE";

class SerialTrace {
 public:
  explicit SerialTrace(const std::string& path);
  ~SerialTrace();
  SerialTrace(const SerialTrace&) = delete;
  SerialTrace& operator=(const SerialTrace&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Empty while every line went into the file; else why one did not
  // ("No space left on device"): the trace is incomplete.
  std::string failure() const;

  // A first line stamped 0 (the program and its version), before the port
  // is opened.
  void Heading(const std::string& text);
  void Opened(const std::string& device);   // starts the clock
  void Closed();
  void Sent(const std::uint8_t* bytes, std::size_t count);
  void Received(const std::uint8_t* bytes, std::size_t count);
  void Note(const std::string& text);

 private:
  void line(const std::string& body);
  void write(double ms, const std::string& body);

  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  int error_ = 0;   // errno of the first line not written
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// "02 71 92 03 03"
std::string hexBytes(const std::uint8_t* bytes, std::size_t count);
