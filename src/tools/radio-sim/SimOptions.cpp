/*
 * Parses the simulator's command line into a SimCommandLine. Options for the run itself (codeplug
 * file, save file, stdin watching, logging) set its own fields. Options for the radio set
 * SimulatedRadioOptions, where the fault options go into a per-command entry picked by the command
 * byte. Small helpers check each number against a range and reject trailing characters, so "12x"
 * fails instead of reading as 12. Parsing stops at the first error, with a message naming the
 * option, or at --help or --version, which the caller answers in place of a run.
 */
#include "SimOptions.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "MemoryMap.h"
#include "Requests.h"

// main prints this after the error message of every usage error, and alone for --help.
const char* const kSimUsage =
    "usage: keltra-radio-sim [CODEPLUG.dpg] [options]\n"
    "Opens a pseudo-terminal, prints its device path on the first line of stdout\n"
    "and answers the radio programming protocol from the codeplug (or a built-in\n"
    "demo image) until SIGTERM or the end of stdin.\n"
    "  --model TEXT          model number text (image 0x11A)\n"
    "  --serial TEXT         serial number text (image 0x110)\n"
    "  --radio-id N          radio ID, 1..9999999\n"
    "  --firmware TEXT       5 characters returned by the information request\n"
    "  --battery N           battery reply byte (1 = low)\n"
    "  --disabled            the radio reports the disabled status\n"
    "  --save FILE           write the radio's memory to FILE on exit\n"
    "  --no-stdin            run until SIGTERM; do not watch stdin\n"
    "  --ignore CMD:N        give no reply to the first N requests of command CMD (hex)\n"
    "  --nak CMD[:N]         answer the first N (default: all) requests of CMD with a NAK\n"
    "  --bad-checksum CMD:N  the first N replies to CMD carry a wrong checksum\n"
    "  --split CMD:N         send the first N replies to CMD in two parts\n"
    "  --split-pause MS      pause between the two parts (default 20)\n"
    "  --short-reply CMD:N   the first N replies to CMD declare only 1 data byte\n"
    "  --lose CMD:FROM:N     give no reply to N requests of CMD from its FROM-th on\n"
    "  --wrong-block N       answer the first N block reads with the block after\n"
    "  --noise N             send N noise bytes before every reply\n"
    "  --silent-after-block B  stop answering after block B was read or written\n"
    "  --reply-delay MS      send every reply MS milliseconds late (0..10000)\n"
    "  --stray-byte ADDRESS  put one stray byte on the line at once after a read or\n"
    "                        write request of the block at ADDRESS (decimal, or hex\n"
    "                        with 0x; a multiple of 32); may be given several times\n"
    "  --stick OFFSET:VALUE  the memory keeps VALUE at OFFSET whatever is written there\n"
    "                        (each number decimal, or hex with 0x: --stick 0x267:0x09);\n"
    "                        may be given several times\n"
    "  --verbose             log requests to stderr\n"
    "  -h, --help            print this help and exit\n"
    "  --version             print the version and exit\n";

namespace {
// Succeeds only when strtol consumed the whole text and the value lies in [min, max]. "12x" stops
// at 'x' and fails. An overflow returns LONG_MAX, which every range passed here rejects.
bool parseNumber(const char* text, long min, long max, long& value, int base = 10) {
  // Without this test an empty text would pass as 0, because strtol leaves `end` on the
  // terminating '\0'.
  if (!text || !*text) return false;
  char* end = nullptr;
  value = std::strtol(text, &end, base);
  return *end == '\0' && value >= min && value <= max;
}

// A number in decimal, or in hex after "0x"; digits only, no sign or space.
bool parseDecimalOrHex(const std::string& text, long min, long max, long& value) {
  // rfind(prefix, 0) == 0 is a starts-with test. "0x" alone leaves no digits; the loop passes
  // them, and parseNumber then rejects the empty text.
  const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
  const std::string digits = hex ? text.substr(2) : text;
  // The character check rejects the leading space and sign that strtol itself would accept, such
  // as " 5", "-1" or "0x-1".
  for (unsigned char c : digits)
    if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
  // Example: "0x267" gives digits "267" in base 16, which is 615.
  return parseNumber(digits.c_str(), min, max, value, hex ? 16 : 10);
}

// "OFFSET:VALUE", an image offset and a byte.
bool parseStuckByte(const char* text, std::size_t& offset, std::uint8_t& byte) {
  // Splits at the first colon only, so "1:2:3" fails because the value part "2:3" holds a colon.
  // Example: "0x267:0x09" gives offset 0x267 and byte 9.
  const std::string s = text ? text : "";
  const std::size_t colon = s.find(':');
  long o = 0, v = 0;
  // The offset must fall inside the image, 0 to kImageSize - 1, and the value must fit one byte.
  if (colon == std::string::npos || !parseDecimalOrHex(s.substr(0, colon), 0, static_cast<long>(kImageSize) - 1, o) ||
      !parseDecimalOrHex(s.substr(colon + 1), 0, 255, v))
    return false;
  offset = static_cast<std::size_t>(o);
  byte = static_cast<std::uint8_t>(v);
  return true;
}

// "CMD:N" with CMD in hex; N optional when `defaultCount` >= 0.
bool parseCommandCount(const char* text, std::uint8_t& command, int& count, int defaultCount) {
  std::string s = text ? text : "";
  const std::size_t colon = s.find(':');
  // With no colon, substr(0, npos) takes the whole text as CMD.
  std::string cmd = s.substr(0, colon);
  // A 0x prefix is stripped so "0x25" and "25" name the same command. CMD is always hex.
  if (cmd.rfind("0x", 0) == 0 || cmd.rfind("0X", 0) == 0) cmd = cmd.substr(2);
  long c = 0, n = 0;
  if (!parseNumber(cmd.c_str(), 0, 255, c, 16)) return false;
  command = static_cast<std::uint8_t>(c);
  // A bare CMD is accepted only when the caller supplies a default count. Example: "--nak 25"
  // gives command 0x25 with the caller's default, while "--ignore 25" fails.
  if (colon == std::string::npos) {
    if (defaultCount < 0) return false;
    count = defaultCount;
    return true;
  }
  // N is decimal, read from just after the colon. Example: "25:3" gives command 0x25 and count 3.
  if (!parseNumber(s.c_str() + colon + 1, 0, 1000000, n)) return false;
  count = static_cast<int>(n);
  return true;
}
// "CMD:FROM:N" with CMD in hex, FROM from 1.
bool parseCommandFromCount(const char* text, std::uint8_t& command, int& from, int& count) {
  // FROM sits between the first two colons and must be 1 to 1000000. The text is then rebuilt as
  // "CMD:N", because substr(second) keeps the second colon. It goes to parseCommandCount with no
  // default, so N is required. Example: "25:3:2" gives FROM 3, then "25:2" gives command 0x25 and
  // count 2.
  const std::string s = text ? text : "";
  const std::size_t colon = s.find(':');
  long f = 0;
  if (colon == std::string::npos) return false;
  const std::size_t second = s.find(':', colon + 1);
  if (second == std::string::npos || !parseNumber(s.substr(colon + 1, second - colon - 1).c_str(), 1, 1000000, f))
    return false;
  from = static_cast<int>(f);
  return parseCommandCount((s.substr(0, colon) + s.substr(second)).c_str(), command, count, -1);
}
}  // namespace

// Each argument is matched in turn. `value` is the following argument whether or not the option
// takes one, and options that take one step `i` past it. needValue only reports a missing value.
// Most branches then replace its message with a range message through `return error = ..., false`,
// a comma expression that assigns the message and returns false.
bool parseSimCommandLine(int argc, char** argv, SimCommandLine& out, std::string& error) {
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto needValue = [&]() {
      if (!value) error = arg + " needs a value";
      return value != nullptr;
    };
    long number = 0;
    std::uint8_t command = 0;
    int count = 0;
    // These four share one value check. --firmware copies at most 5 characters and zero-fills the
    // rest, so "D01" becomes 'D' '0' '1' 0 0 and longer text is cut.
    if (arg == "--model" || arg == "--serial" || arg == "--firmware" || arg == "--save") {
      if (!needValue()) return false;
      ++i;
      if (arg == "--model") out.radio.modelNumber = value;
      if (arg == "--serial") out.radio.serialNumber = value;
      if (arg == "--save") out.saveFile = value;
      if (arg == "--firmware") {
        std::array<std::uint8_t, 5> fw{};
        for (std::size_t k = 0; k < fw.size() && value[k]; ++k) fw[k] = static_cast<std::uint8_t>(value[k]);
        out.radio.firmware = fw;
      }
    } else if (arg == "--radio-id") {
      if (!needValue() || !parseNumber(value, 1, 9999999, number)) return error = "--radio-id needs 1..9999999", false;
      out.radio.radioId = static_cast<std::uint32_t>(number);
      ++i;
    } else if (arg == "--battery") {
      if (!needValue() || !parseNumber(value, 0, 255, number)) return error = "--battery needs 0..255", false;
      out.radio.battery = static_cast<std::uint8_t>(number);
      ++i;
    } else if (arg == "--disabled") {
      out.radio.disabled = true;
    } else if (arg == "--no-stdin") {
      out.watchStdin = false;
    } else if (arg == "--verbose") {
      out.verbose = true;
    } else if (arg == "--lose") {
      int from = 0;
      if (!needValue() || !parseCommandFromCount(value, command, from, count))
        return error = "--lose needs CMD:FROM:N (CMD in hex, FROM from 1)", false;
      // Both fields go into the fault entry of the parsed command. A later --lose for the same
      // command overwrites them.
      out.radio.faults[command].loseFrom = from;
      out.radio.faults[command].loseCount = count;
      ++i;
    } else if (arg == "--wrong-block") {
      if (!needValue() || !parseNumber(value, 0, 1000000, number)) return error = "--wrong-block needs 0..1000000", false;
      // No command is given here: the count always goes into the entry of kCmdReadBlock.
      out.radio.faults[kCmdReadBlock].wrongBlockFirst = static_cast<int>(number);
      ++i;
    } else if (arg == "--ignore" || arg == "--nak" || arg == "--bad-checksum" || arg == "--split" ||
               arg == "--short-reply") {
      // Only --nak has a default count, 1000000, the top of the N range, which stands for the
      // usage text's "all". The other four need N.
      if (!needValue() || !parseCommandCount(value, command, count, arg == "--nak" ? 1000000 : -1))
        return error = arg + " needs CMD:N (CMD in hex)", false;
      // All five options write into the same entry of the command, so different fault kinds on one
      // command combine. A repeated option keeps its last count.
      CommandFaults& faults = out.radio.faults[command];
      if (arg == "--ignore") faults.ignoreFirst = count;
      if (arg == "--nak") faults.nakFirst = count;
      if (arg == "--bad-checksum") faults.badChecksumFirst = count;
      if (arg == "--split") faults.splitFirst = count;
      if (arg == "--short-reply") faults.shortFirst = count;
      ++i;
    } else if (arg == "--split-pause") {
      if (!needValue() || !parseNumber(value, 0, 10000, number)) return error = "--split-pause needs 0..10000", false;
      out.radio.splitPauseMs = static_cast<int>(number);
      ++i;
    } else if (arg == "--noise") {
      if (!needValue() || !parseNumber(value, 0, 1000, number)) return error = "--noise needs 0..1000", false;
      out.radio.noiseBytes = static_cast<int>(number);
      ++i;
    } else if (arg == "--silent-after-block") {
      if (!needValue() || !parseNumber(value, 0, 255, number)) return error = "--silent-after-block needs 0..255", false;
      out.radio.silentAfterBlock = static_cast<int>(number);
      ++i;
    } else if (arg == "--reply-delay") {
      if (!needValue() || !parseNumber(value, 0, 10000, number)) return error = "--reply-delay needs 0..10000", false;
      out.radio.replyDelayMs = static_cast<int>(number);
      ++i;
    } else if (arg == "--stray-byte") {
      // The address must lie inside the image and be a multiple of kBlockSize. Each occurrence of
      // the option inserts another address.
      if (!needValue() || !parseDecimalOrHex(value, 0, static_cast<long>(kImageSize) - 1, number) ||
          number % static_cast<long>(kBlockSize) != 0)
        return error = "--stray-byte needs a block address 0..0x1FE0, a multiple of 32 (decimal, or hex with 0x)", false;
      out.radio.strayByteAt.insert(static_cast<std::size_t>(number));
      ++i;
    } else if (arg == "--stick") {
      std::size_t offset = 0;
      std::uint8_t byte = 0;
      if (!needValue() || !parseStuckByte(value, offset, byte))
        return error = "--stick needs OFFSET:VALUE, OFFSET 0..0x1FFF and VALUE 0..0xFF (decimal, or hex with 0x)", false;
      // A repeated OFFSET keeps the last VALUE given for it.
      out.radio.stuck[offset] = byte;
      ++i;
    } else if (arg == "--help" || arg == "-h") {
      // Returns at once, so later arguments are never checked. Errors in earlier arguments have
      // already returned false.
      out.request = SimCommandLine::Request::Help;
      return true;
    } else if (arg == "--version") {
      out.request = SimCommandLine::Request::Version;
      return true;
    } else if (!arg.empty() && arg[0] != '-' && out.codeplugFile.empty()) {
      out.codeplugFile = arg;
    } else {
      error = "unknown argument: " + arg;
      return false;
    }
  }
  // The request stays Run unless --help or --version returned early.
  return true;
}
