// What the protocol needs from a port: send bytes and close. The receive
// side feeds a FrameReceiver and signals ReplyEvent on its own.
#pragma once
#include <cstddef>
#include <cstdint>

class RadioPort {
 public:
  virtual ~RadioPort() = default;
  // Returns the number of bytes written; 0 when the port is not open.
  virtual std::size_t Write(const std::uint8_t* bytes, std::size_t count) = 0;
  // Closes the port; does nothing when it is not open.
  virtual void Close() = 0;
  // Opens the line of the last open again after a Close, for a second
  // session (the read-back after a write). False when it cannot be opened.
  virtual bool Reopen() = 0;
  virtual bool IsOpen() const = 0;
};
