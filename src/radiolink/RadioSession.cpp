/*
 * Runs one serial conversation with the radio: every request goes through Exchange, which sends
 * it, waits for the reply that matches it on the ReplyChannel and retries as its StepSpec says,
 * leaving the reply in reply_. The sequences build on Exchange in a fixed order: ConnectChecks
 * first, then ReadSequence or WriteSequence, and after a write VerifySequence opens the line again
 * to read back what sent_ holds. Any failure goes through fail, which closes the port, and every
 * finished or stopped session ends with finish. Progress captions and percentages are worked out
 * from block numbers by the free helpers here.
 */
#include "RadioSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Checksums.h"
#include "DeviceInfo.h"
#include "GeneralSettings.h"
#include "MemoryMap.h"
#include "RadioMessages.h"
#include "Requests.h"
#include "VerifyWrite.h"

std::string progressCaption(const BiText& word, int percent) {
  char number[8];
  // The number is padded to two places, so 5 gives " 5%" and 100 gives "100%"; eight bytes hold
  // the longest of these with its terminator.
  std::snprintf(number, sizeof number, "%2d%%", percent);
  return std::string(word.text()) + number;
}

namespace {
// Where a read block stands among the blocks a read fetches, from 0.
unsigned readBlockIndex(unsigned block) {
  // Low blocks count from kReadFirstBlock; the first high block takes the index right after the
  // last low block, so the gap between the two ranges adds nothing to the count.
  if (block <= kReadLastLowBlock) return block - kReadFirstBlock;
  return kReadLastLowBlock - kReadFirstBlock + 1 + block - kReadFirstHighBlock;
}
}  // namespace

int readProgressPercent(unsigned block) {
  // Dividing by the index of kReadLastBlock makes the last block fetched give 100; integer
  // division rounds down, so only that block reaches 100.
  return static_cast<int>(100 * readBlockIndex(block) / readBlockIndex(kReadLastBlock));
}

int writeProgressPercent(unsigned block) {
  // kWriteFirstBlock gives 0 and kWriteLastBlock gives 100; the blocks between round down.
  return static_cast<int>(100 * (block - kWriteFirstBlock) / (kWriteLastBlock - kWriteFirstBlock));
}

int verifyProgressPercent(unsigned block) {
  return static_cast<int>(100 * (block - kVerifyFirstBlock) / (kVerifyLastBlock - kVerifyFirstBlock));
}

bool sameText(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
    // Stops at the first zero byte both share, so bytes after the terminator are ignored: "AB\0X"
    // and "AB\0Y" match. Without a terminator all `size` bytes must be equal.
    if (a[i] == 0) return true;
  }
  return true;
}

RadioSession::RadioSession(RadioPort& port, Clock& clock, ReplyChannel& channel, TransferProgress* progress)
    : port_(port), clock_(clock), channel_(channel), progress_(progress) {}

TransferResult RadioSession::fail(const BiText& message) {
  // Only the English text up to its first carriage return goes to the trace; the result is the
  // address of `message` itself, so callers pass lasting message constants.
  if (trace_) {
    const std::string text = message.en;
    trace_->Note("error: " + text.substr(0, text.find('\r')));
  }
  port_.Close();
  return &message;
}

RadioSession::Wait RadioSession::awaitReply(const AwaitedReply& awaited) {
  // The deadline is fixed once, so replies to other requests do not lengthen the wait; each wake
  // drains every frame the channel holds.
  const std::int64_t deadline = clock_.NowMs() + kReplyWaitMs;
  bool stale = false;
  for (;;) {
    const std::int64_t left = deadline - clock_.NowMs();
    if (left <= 0 || !clock_.WaitFor(channel_.replyEvent, static_cast<int>(left)))
      return stale ? Wait::OnlyOthers : Wait::TimedOut;
    bool framed = false;
    for (ReplyFrame frame; channel_.Take(frame);) {
      framed = true;
      switch (judgeReply(frame, awaited)) {
        case Verdict::Taken:
          reply_ = frame.bytes;
          return Wait::Answered;
        case Verdict::Refused:
          return Wait::Refused;
        case Verdict::Stale:
          if (trace_) trace_->Note("dropped a reply to another request");
          stale = true;
          break;
      }
    }
    // Bytes that made no frame (noise, a reply cut short) refuse the
    // attempt; replies to earlier requests leave it waiting for its own.
    if (!framed) return Wait::NoFrame;
  }
}

// After an acknowledged step in which an attempt went unanswered, the radio
// may still acknowledge that attempt; such an acknowledge must not pass for
// the next request's, so whatever comes within one reply wait is dropped.
void RadioSession::dropLateReplies() {
  // Waits out one reply window, waking for each arrival and waiting again for what is left; only
  // then is everything received cleared.
  const std::int64_t deadline = clock_.NowMs() + kReplyWaitMs;
  for (std::int64_t left = kReplyWaitMs; left > 0; left = deadline - clock_.NowMs())
    if (!clock_.WaitFor(channel_.replyEvent, static_cast<int>(left))) break;
  channel_.Clear();
}

TransferResult RadioSession::Exchange(const StepSpec& step, const std::string& request) {
  // The awaited reply is derived from the request bytes, so each retry, which sends the same
  // request, waits for the same reply.
  const AwaitedReply awaited = awaitedReply(step, hexToBytes(request));
  // Nothing that came before this request answers it.
  channel_.Clear();
  // Counts only attempts that got no bytes at all; refused, unframed and stale-only attempts use
  // up attempts but not this budget.
  int lostReplies = 0;
  bool unanswered = false;   // an attempt the radio may still answer
  for (int attempt = 1; attempt <= step.attempts; ++attempt) {
    if (trace_ && attempt > 1)
      trace_->Note("retry " + std::to_string(attempt) + " of " + std::to_string(step.attempts));
    SendRequest(port_, request);
    clock_.Pause(pauseForAttempt(step, attempt));
    const Wait wait = awaitReply(awaited);
    if (wait == Wait::Answered) {
      // An earlier unanswered attempt may still be acknowledged late; dropping replies here keeps
      // that acknowledge from answering the next request.
      if (unanswered && awaited.kind == ReplyKind::Acknowledge) dropLateReplies();
      return nullptr;
    }
    if (wait == Wait::TimedOut) {
      if (trace_) trace_->Note("time-out: no reply within " + std::to_string(kReplyWaitMs) + " ms");
      // Without retryLostReply the first silent attempt ends the step; with it, the step fails at
      // the (kLostReplyRetries + 1)-th silent attempt or on the last attempt.
      if (!step.retryLostReply || ++lostReplies > kLostReplyRetries || attempt == step.attempts)
        return fail(*step.timeoutError);
    }
    // A refusal is a full answer, so only NoFrame, OnlyOthers and a retried time-out leave an
    // attempt the radio may still answer.
    unanswered = unanswered || wait != Wait::Refused;
    // Status queries get longer pauses after the fifth and tenth attempts, on top of the
    // per-attempt pause.
    if (step.statusQueryExtraPauses && attempt == 5) clock_.Pause(kStatusExtraPauseAfter5Ms);
    if (step.statusQueryExtraPauses && attempt == 10) clock_.Pause(kStatusExtraPauseAfter10Ms);
  }
  // Reached when the last attempt ended in a refusal, bytes that made no frame or only other
  // requests' replies; a time-out on the last attempt has already failed above.
  return fail(*step.noReplyError);
}

TransferResult RadioSession::ConnectChecks(int transferKind, const ImageBytes& image) {
  // Replies left over from opening the port must not answer the status query.
  channel_.Clear();
  if (TransferResult error = Exchange(Steps::kStatus, Steps::kStatus.request)) return error;
  // Kept for radioStatusByte(); the disabled bit stops every kind of transfer, a read included.
  radioStatusByte_ = reply_[kReplyDataOffset];
  if (radioStatusByte_ & kRadioDisabledBit) return fail(ReadErrors::k12);
  // Only write and clone, which change the radio, check the battery and the identity.
  if (transferKind == kTransferWrite || transferKind == kTransferClone) {
    if (TransferResult error = BatteryCheck()) return error;
    if (TransferResult error = ModelAndSerialCheck(transferKind == kTransferClone, image)) return error;
  }
  return nullptr;
}

TransferResult RadioSession::BatteryCheck() {
  if (TransferResult error = Exchange(Steps::kBattery, Steps::kBattery.request)) return error;
  if (reply_[kReplyDataOffset] == kBatteryLow) return fail(WriteErrors::k8);
  return nullptr;
}

TransferResult RadioSession::ModelAndSerialCheck(bool clone, const ImageBytes& image) {
  if (TransferResult error = Exchange(Steps::kModelNumber, Steps::kModelNumber.request)) return error;
  // The model must match the image's as text for write and clone alike; a clone gets its own
  // message.
  if (!sameText(reply_.data() + kReplyDataOffset, image.data() + kModelNumber, kModelNumberSize))
    return fail(clone ? WriteErrors::k7Model : WriteErrors::k6);
  if (TransferResult error = Exchange(Steps::kSerialNumber, Steps::kSerialNumber.request)) return error;
  // The serial reply is placed at the serial's offset in an empty image so serialNumberText
  // formats it as it would a codeplug's; radioSerial_ keeps it even when the check below fails.
  ImageBytes scratch{};
  std::copy_n(reply_.begin() + kReplyDataOffset, kSerialNumberSize, scratch.begin() + kSerialNumber);
  radioSerial_ = serialNumberText(scratch);
  const bool sameSerial = sameText(reply_.data() + kReplyDataOffset, image.data() + kSerialNumber, kSerialNumberSize);
  // A write must go to the radio whose serial the image carries, a clone to a different one.
  if (!clone && !sameSerial) return fail(WriteErrors::k5);
  if (clone && sameSerial) return fail(WriteErrors::k7Serial);
  return nullptr;
}

TransferResult RadioSession::IdentitySequence(RadioIdentity& identity) {
  // The replies land in a scratch image, so the texts follow the rules of
  // the device information page.
  ImageBytes scratch{};
  resetReplies();
  if (TransferResult error = Exchange(Steps::kModelNumber, Steps::kModelNumber.request)) return error;
  std::copy_n(reply_.begin() + kReplyDataOffset, kModelNumberSize, scratch.begin() + kModelNumber);
  if (TransferResult error = Exchange(Steps::kSerialNumber, Steps::kSerialNumber.request)) return error;
  std::copy_n(reply_.begin() + kReplyDataOffset, kSerialNumberSize, scratch.begin() + kSerialNumber);
  if (TransferResult error = Exchange(Steps::kCloneRead, Steps::kCloneRead.request)) return error;
  std::copy_n(reply_.begin() + kReplyDataOffset, kRadioIdSize, scratch.begin() + kRadioId);
  // The session ends here on success, so the port is already closed when the identity is filled
  // in.
  finish();
  identity = {modelNumberText(scratch), serialNumberText(scratch), radioIdText(scratch)};
  return nullptr;
}

void RadioSession::resetReplies() {
  // Resets the event as well as clearing frames, so a signal from earlier bytes cannot wake the
  // first wait.
  channel_.replyEvent.Reset();
  channel_.Clear();
}

TransferResult RadioSession::RunTransfer(int transferKind, ImageBytes& image, VerifyOutcome* verify) {
  resetReplies();
  if (transferKind == kTransferRead) return ReadSequence(image);
  if (TransferResult error = WriteSequence(image, transferKind == kTransferClone)) return error;
  if (!verify) return nullptr;

  // The sent image is copied before the read-back; a read-back failure is reported only in
  // `verify`, and the write's own result stays success.
  verify->sent = sent_;
  verify->readBackError = VerifySequence(verify->readBack);
  verify->differences.clear();
  if (verify->readBackError) {
    verify->status = VerifyStatus::ReadBackFailed;
  } else {
    verify->differences = verifyDifferences(verify->sent, verify->readBack);
    verify->status = verify->differences.empty() ? VerifyStatus::Verified : VerifyStatus::Mismatch;
  }
  return nullptr;
}

void RadioSession::progressStart(const BiText& operation, const std::string& caption) {
  if (!progress_) return;
  progress_->Centre();
  progress_->SetOperation(operation);
  progress_->SetCaption(caption);
  progress_->SetPosition(0);
}

void RadioSession::progress(const BiText& word, int percent) {
  if (!progress_) return;
  progress_->SetCaption(progressCaption(word, percent));
  progress_->SetPosition(percent);
}

TransferResult RadioSession::stopAtSafePoint(const StepSpec& leave) {
  // Exchange returns null on success and the session is then ended as usual; on failure Exchange
  // has already closed the port. Either way the transfer reports kStopped.
  if (!Exchange(leave, leave.request)) finish();   // a failed step has closed the port
  return fail(TransferTexts::kStopped);
}

std::string writeStateText(unsigned blocksWritten, int language) {
  // No acknowledged block means the radio still holds its old codeplug; every block acknowledged
  // means it holds the new one whole.
  if (blocksWritten == 0) return TransferTexts::kNothingWritten.in(language);
  if (blocksWritten >= kWriteBlockCount) return TransferTexts::kWhollyWritten.in(language);
  // "0200-0x08BF": the blocks from the write's first up to `endBlock`.
  const auto blocksUpTo = [](unsigned endBlock) {
    char range[16];
    // A range runs from the write's first byte to the last byte before block `endBlock`; with
    // three blocks written, endBlock is kWriteFirstBlock + 3 and the range ends at the last byte
    // of the third block.
    std::snprintf(range, sizeof range, "%04X-0x%04X", static_cast<unsigned>(kWriteFirstBlock * kBlockSize),
                  static_cast<unsigned>(endBlock * kBlockSize - 1));
    return std::string(range);
  };
  std::string text = TransferTexts::kPartlyWritten.in(language);
  // The template's first "%s" takes the range written, the second the whole write range.
  for (const std::string& part : {blocksUpTo(kWriteFirstBlock + blocksWritten), blocksUpTo(kWriteLastBlock + 1)})
    text.replace(text.find("%s"), 2, part);
  return text;
}

void RadioSession::finish() {
  SendRequest(port_, Requests::kEnd);
  // The pause gives the radio time to take the end request before the line closes.
  clock_.Pause(kEndPauseMs);
  port_.Close();
}

bool isReadBlock(unsigned block) {
  return (block >= kReadFirstBlock && block <= kReadLastLowBlock) ||
         (block >= kReadFirstHighBlock && block <= kReadLastBlock);
}

void keepUnreadBytes(const ImageBytes& file, ImageBytes& radio) {
  // Steps over every block of the image; each block no read fetches is copied from `file`.
  for (unsigned block = 0; block < kImageSize / kBlockSize; ++block) {
    if (isReadBlock(block)) continue;
    std::copy_n(file.begin() + block * kBlockSize, kBlockSize, radio.begin() + block * kBlockSize);
  }
}

TransferResult RadioSession::ReadSequence(ImageBytes& image) {
  static const ReadPlan kWholeRead{kReadFirstBlock, kReadLastBlock, TransferTexts::kReadingOperation,
                                   TransferTexts::kReadingWord, readProgressPercent};
  return readSession(image, kWholeRead);
}

TransferResult RadioSession::VerifySequence(ImageBytes& readBack) {
  static const ReadPlan kReadBack{kVerifyFirstBlock, kVerifyLastBlock, VerifyTexts::kVerifyingOperation,
                                  VerifyTexts::kVerifyingWord, verifyProgressPercent};
  // The write's finish closed the port, so the read-back opens the same line again.
  if (!port_.Reopen()) return fail(SerialMessages::kUnableToConnectText);
  resetReplies();
  // Checked as a read, so only the status query and the disabled check run; sent_ is not compared
  // here.
  if (TransferResult error = ConnectChecks(kTransferRead, sent_)) return error;
  resetReplies();
  ImageBytes staging = sent_;
  if (TransferResult error = readSession(staging, kReadBack)) return error;
  // Only the verified blocks count: the information reply lands outside them.
  readBack = sent_;
  std::copy(staging.begin() + kVerifyFirstOffset, staging.begin() + kVerifyEndOffset,
            readBack.begin() + kVerifyFirstOffset);
  return nullptr;
}

TransferResult RadioSession::readSession(ImageBytes& image, const ReadPlan& plan) {
  // The information step comes first; its firmware version goes into the image, and the block loop
  // below leaves those bytes alone.
  if (TransferResult error = Exchange(Steps::kInformation, Steps::kInformation.request)) return error;
  std::copy_n(reply_.begin() + kReplyDataOffset, kFirmwareVersionSize, image.begin() + kFirmwareVersion);

  progressStart(plan.operation, progressCaption(plan.word, 0));
  if (TransferResult error = Exchange(Steps::kEnterReadMode, Steps::kEnterReadMode.request)) return error;

  for (unsigned block = plan.firstBlock; block <= plan.lastBlock; ++block) {
    // Blocks in the plan's span that no read fetches get no request; the stop check comes before
    // each request, once the previous block was answered.
    if (!isReadBlock(block)) continue;
    if (stopRequested()) return stopAtSafePoint(Steps::kLeaveReadMode);
    if (TransferResult error = Exchange(Steps::kReadBlock, readBlockRequest(block))) return error;
    const std::size_t base = block * kBlockSize;
    for (std::size_t i = 0; i < kBlockSize; ++i) {
      const std::size_t offset = base + i;
      // The firmware version comes from the information reply, not the block.
      if (offset >= kFirmwareVersion && offset < kFirmwareVersion + kFirmwareVersionSize) continue;
      // Block data starts at kReplyBlockDataOffset in the reply, a different offset from the data
      // of the other replies.
      image[offset] = reply_[kReplyBlockDataOffset + i];
    }
    progress(plan.word, plan.percent(block));
  }

  if (TransferResult error = Exchange(Steps::kLeaveReadMode, Steps::kLeaveReadMode.request)) return error;
  finish();
  return nullptr;
}

namespace {
// Puts the image's own radio ID back when a clone leaves its sequence, on
// every way out.
class RadioIdRestorer {
 public:
  // Saves the radio ID bytes at construction; the destructor writes them back, so the caller's
  // image leaves WriteSequence with its own ID on success, failure or stop.
  explicit RadioIdRestorer(ImageBytes& image) : image_(image) {
    std::copy_n(image.begin() + kRadioId, kRadioIdSize, saved_.begin());
  }
  ~RadioIdRestorer() { std::copy(saved_.begin(), saved_.end(), image_.begin() + kRadioId); }
  RadioIdRestorer(const RadioIdRestorer&) = delete;
  RadioIdRestorer& operator=(const RadioIdRestorer&) = delete;

 private:
  ImageBytes& image_;
  std::array<std::uint8_t, kRadioIdSize> saved_{};
};
}  // namespace

TransferResult RadioSession::WriteSequence(ImageBytes& image, bool clone) {
  std::optional<RadioIdRestorer> cloneRadioId;
  if (clone) {
    // The clone read comes before the restorer exists, so a failed read leaves the image
    // untouched.
    if (TransferResult error = Exchange(Steps::kCloneRead, Steps::kCloneRead.request)) return error;
    cloneRadioId.emplace(image);
    std::copy_n(reply_.begin() + kReplyDataOffset, kRadioIdSize, radioIdFound_.begin());
    // A set clone ID wins; without one, the ID the radio already holds is written back to it.
    const RadioIdBytes& given = cloneRadioId_ ? *cloneRadioId_ : radioIdFound_;
    std::copy(given.begin(), given.end(), image.begin() + kRadioId);
  }
  // Checksums are refreshed after the ID swap, so they cover the bytes actually sent; sent_ keeps
  // that copy for the read-back compare.
  UpdateChecksums(image);
  sent_ = image;

  const BiText& operation = clone ? TransferTexts::kCloningOperation : TransferTexts::kWritingOperation;
  const BiText& word = clone ? TransferTexts::kCloningWord : TransferTexts::kWritingWord;
  progressStart(operation, progressCaption(word, 0));

  // Reset before the stop check, so a transfer stopped here reports nothing written.
  blocksWritten_ = 0;
  if (stopRequested()) {
    // Not yet in programming mode, so only the end request is needed.
    finish();
    return fail(TransferTexts::kStopped);
  }
  if (TransferResult error = Exchange(Steps::kEnterProgramMode, Steps::kEnterProgramMode.request)) return error;
  for (unsigned block = kWriteFirstBlock; block <= kWriteLastBlock; ++block) {
    if (stopRequested()) return stopAtSafePoint(Steps::kLeaveProgramMode);
    const std::string request = writeBlockRequest(block, image.data() + block * kBlockSize);
    if (TransferResult error = Exchange(Steps::kWriteBlock, request)) return error;
    // Counted only after the radio acknowledged the block, so blocksWritten matches what the radio
    // holds.
    ++blocksWritten_;
    progress(word, writeProgressPercent(block));
  }
  cloneRadioId.reset();   // the image holds its own radio ID again
  if (TransferResult error = Exchange(Steps::kLeaveProgramMode, Steps::kLeaveProgramMode.request)) return error;
  finish();
  return nullptr;
}
