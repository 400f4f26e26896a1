/*
 * Appends timestamped lines to a trace file. Each public method takes the mutex, then goes through
 * line, which stamps the milliseconds since start_, and write, which formats and flushes the line.
 * Opened resets start_, so later lines count from the open, while Heading skips line and stamps 0.
 * The first line that fails to write or flush records errno, and failure turns it into text.
 */
#include "SerialTrace.h"

#include <cerrno>
#include <cstring>

// If fopen fails, file_ stays null: every later write does nothing, and isOpen reports false.
SerialTrace::SerialTrace(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

SerialTrace::~SerialTrace() {
  if (file_) std::fclose(file_);
}

// Each byte becomes two uppercase digits with a space between bytes: {0x02, 0x71} gives "02 71".
std::string hexBytes(const std::uint8_t* bytes, std::size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text.push_back(' ');
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 0x0F]);
  }
  return text;
}

// Callers must already hold mutex_, because line reads start_, which Opened changes.
void SerialTrace::line(const std::string& body) {
  write(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count(), body);
}

void SerialTrace::write(double ms, const std::string& body) {
  if (!file_) return;
  const bool written = std::fprintf(file_, "%10.3f %s\n", ms, body.c_str()) >= 0;
  // Each line is flushed so it reaches the file at once. A zero errno falls back to EIO so that
  // error_ still turns nonzero, and only the first failure is kept.
  if ((std::fflush(file_) != 0 || !written) && error_ == 0) error_ = errno ? errno : EIO;
}

std::string SerialTrace::failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_ ? std::strerror(error_) : std::string();
}

void SerialTrace::Heading(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  write(0, text);
}

void SerialTrace::Opened(const std::string& device) {
  std::lock_guard<std::mutex> lock(mutex_);
  start_ = std::chrono::steady_clock::now();
  line("open " + device);
}

void SerialTrace::Closed() {
  std::lock_guard<std::mutex> lock(mutex_);
  line("close");
}

void SerialTrace::Sent(const std::uint8_t* bytes, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  line("> " + hexBytes(bytes, count));
}

void SerialTrace::Received(const std::uint8_t* bytes, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  line("< " + hexBytes(bytes, count));
}

void SerialTrace::Note(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  line(text);
}
