// The conversation with the radio for one transfer: the exchange rule, the
// connect checks and the read, write and clone sequences. It talks to the
// port and the clock only through their interfaces.
//
// Every failure closes the port before it returns the message to show, so
// the caller can show it at once.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "BiText.h"
#include "Clock.h"
#include "CodeplugImage.h"
#include "FrameReceiver.h"
#include "MemoryMap.h"
#include "ProtocolSteps.h"
#include "RadioPort.h"
#include "SerialTrace.h"

// nullptr on success, else the message of the failure.
using TransferResult = const BiText*;

struct VerifyOutcome;   // VerifyWrite.h

// Where the sequences report their progress (the dialog's operation line,
// caption and bar; the command-line tool's stderr).
class TransferProgress {
 public:
  virtual ~TransferProgress() = default;
  virtual void SetOperation(const BiText& text) = 0;
  virtual void SetCaption(const std::string& text) = 0;   // in the language of LanguageFlag
  virtual void SetPosition(int percent) = 0;
  virtual void Centre() {}
};

// The four bytes of a Radio ID as the radio and the image hold them.
using RadioIdBytes = std::array<std::uint8_t, kRadioIdSize>;

// Who a radio is, as its model, serial and clone-read replies say.
struct RadioIdentity {
  std::string model;     // "V6K-U2-470"
  std::string serial;    // "7K00000001"
  std::string radioId;   // digits as the Digital Settings page shows them; "" for none
};

constexpr std::uint8_t kRadioDisabledBit = 0x10;
constexpr std::uint8_t kBatteryLow = 1;

// Caption "Reading " + "%2d%%" and its siblings.
std::string progressCaption(const BiText& word, int percent);
int readProgressPercent(unsigned block);    // by the read blocks fetched, skipped ones not counted
int writeProgressPercent(unsigned block);   // 100 * (b - 16) / 143
int verifyProgressPercent(unsigned block);  // 100 * (b - 16) / 136

// The 32-byte blocks a read fetches: 0x0100-0x131F and 0x1E00-0x1FFF.
bool isReadBlock(unsigned block);
// A codeplug read from a radio holds only what a read fetches: the rest is
// taken over from `file`, so that comparing the two shows only bytes the
// radio gave.
void keepUnreadBytes(const ImageBytes& file, ImageBytes& radio);

// Asks a running transfer to stop at its next safe point: before the next
// block, once the radio answered the one before, leaving read or programming
// mode as a finished transfer does. Set from a signal handler or another
// thread.
using StopRequest = std::atomic<bool>;

// What an ended write or clone left in the radio, from the number of blocks
// the radio acknowledged: nothing, part of the new codeplug (the range
// written), or all of it; in `language`.
std::string writeStateText(unsigned blocksWritten, int language);
constexpr unsigned kWriteBlockCount = kWriteLastBlock - kWriteFirstBlock + 1;

// Compares two byte texts as zero-terminated strings of at most `size` bytes.
bool sameText(const std::uint8_t* a, const std::uint8_t* b, std::size_t size);

class RadioSession {
 public:
  RadioSession(RadioPort& port, Clock& clock, ReplyChannel& channel, TransferProgress* progress = nullptr);

  // One exchange step: send, pause, wait for the request's own reply;
  // retried as the step says. On success the reply is copied to `reply`.
  TransferResult Exchange(const StepSpec& step, const std::string& request);

  // Connect phase after the port is open: status query, the disabled check,
  // and for write (2) and clone (3) the battery, model and serial checks
  // against `image`.
  TransferResult ConnectChecks(int transferKind, const ImageBytes& image);
  TransferResult BatteryCheck();
  TransferResult ModelAndSerialCheck(bool clone, const ImageBytes& image);

  // The transfer thread's work. Read fills `image` (pass a staging copy);
  // write and clone send it and, for clone, swap in the target's radio ID
  // for the time of the transfer. With `verify`, a write or clone the radio
  // accepted is read back (VerifySequence) and compared; the result is the
  // write's own, the verify's goes to `verify`.
  TransferResult RunTransfer(int transferKind, ImageBytes& image, VerifyOutcome* verify = nullptr);
  TransferResult ReadSequence(ImageBytes& image);
  TransferResult WriteSequence(ImageBytes& image, bool clone);
  // The read-back after a write: a second session on the same line, as a
  // read makes it (reopen, status query and disabled check, information,
  // enter read mode, blocks 16-152, leave, end), with the protocol's own
  // pauses and retries. `readBack` becomes what the last WriteSequence sent,
  // with those blocks as the radio gave them.
  TransferResult VerifySequence(ImageBytes& readBack);
  // After the status query and the disabled check: the model, serial and
  // clone-read steps, then the end request; nothing is written.
  TransferResult IdentitySequence(RadioIdentity& identity);

  // The Radio ID a clone gives the radio in place of the one it holds (a
  // fleet's ID plan); without it the clone keeps the radio's own.
  void setCloneRadioId(const std::optional<RadioIdBytes>& id) { cloneRadioId_ = id; }
  // The radio's own Radio ID as the last clone read it.
  const RadioIdBytes& radioIdFound() const { return radioIdFound_; }

  // A stop request the sequences look at before each block (may be null).
  void setStop(const StopRequest* stop) { stop_ = stop; }
  // The blocks of the last WriteSequence the radio acknowledged, counted
  // from its first block: what the radio holds of the image sent.
  unsigned blocksWritten() const { return blocksWritten_; }
  // The radio's serial number as the serial check read it ("" before).
  const std::string& radioSerial() const { return radioSerial_; }

  // Retries, time-outs and errors are noted in `trace` (may be null).
  void setTrace(SerialTrace* trace) { trace_ = trace; }

  std::uint8_t radioStatusByte() const { return radioStatusByte_; }
  const std::array<std::uint8_t, kReplyBufferSize>& reply() const { return reply_; }
  // The bytes the last WriteSequence sent (checksums refreshed; a clone's
  // with the target's radio ID).
  const ImageBytes& sentImage() const { return sent_; }

 private:
  TransferResult fail(const BiText& message);
  // How an attempt's wait ended: the request's own reply; a reply refusing
  // it; bytes that made no frame; only replies to other requests until the
  // wait ran out; nothing at all.
  enum class Wait { Answered, Refused, NoFrame, OnlyOthers, TimedOut };
  Wait awaitReply(const AwaitedReply& awaited);
  void dropLateReplies();
  void finish();   // end request, pause, close
  void progress(const BiText& word, int percent);
  void progressStart(const BiText& operation, const std::string& caption);
  void resetReplies();
  bool stopRequested() const { return stop_ && stop_->load(); }
  // Leaves read or programming mode and ends the session, as a finished
  // transfer does; the result of a stopped transfer.
  TransferResult stopAtSafePoint(const StepSpec& leave);
  // Which blocks a read session fetches and how it shows its progress.
  struct ReadPlan {
    unsigned firstBlock;
    unsigned lastBlock;
    const BiText& operation;
    const BiText& word;
    int (*percent)(unsigned block);
  };
  TransferResult readSession(ImageBytes& image, const ReadPlan& plan);

  RadioPort& port_;
  Clock& clock_;
  ReplyChannel& channel_;
  TransferProgress* progress_;
  std::array<std::uint8_t, kReplyBufferSize> reply_{};
  std::uint8_t radioStatusByte_ = 0;
  ImageBytes sent_{};
  SerialTrace* trace_ = nullptr;
  std::optional<RadioIdBytes> cloneRadioId_;
  RadioIdBytes radioIdFound_{};
  const StopRequest* stop_ = nullptr;
  unsigned blocksWritten_ = 0;
  std::string radioSerial_;
};
