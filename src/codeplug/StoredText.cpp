/*
 * Converts text between UTF-8 and the radio's CP936 bytes through iconv converters cached per
 * thread. Encoding goes one character at a time and rejects control characters and anything CP936
 * cannot hold in one or two non-zero bytes. Decoding stops at the first zero byte and turns any
 * byte it cannot convert into a private-use code point, which encodes back to that same byte, so
 * odd stored text still round-trips unchanged.
 */
#include "StoredText.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Byte 0x9A, for example, decodes to U+F79A, and encodeStoredChar turns U+F79A back into 0x9A.
constexpr char32_t kEscapeBase = 0xF700;   // U+F780..U+F7FF stand for bytes 0x80..0xFF

class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or nothing.
  std::optional<std::string> convert(const std::string& in) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Resets any shift state left by an earlier failed call, since each converter is reused.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    // Four output bytes per input byte plus slack covers either direction, as one or two CP936
    // bytes become at most three UTF-8 bytes.
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    // A partial conversion counts as failure, so callers never get half a character.
    if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
      return std::nullopt;
    if (iconv(m_cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
  }

 private:
  iconv_t m_cd;
};

Converter& toStored() {
  // thread_local gives each thread its own iconv descriptor, since a descriptor carries conversion
  // state.
  thread_local Converter c("CP936", "UTF-8");
  return c;
}
Converter& fromStored() {
  thread_local Converter c("UTF-8", "CP936");
  return c;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The code point of a single UTF-8 character of three bytes, else 0.
char32_t threeByteCodePoint(const std::string& utf8) {
  // E.g. bytes EF 9E 9A give (0xF << 12) | (0x1E << 6) | 0x1A = 0xF79A.
  if (utf8.size() != 3 || (static_cast<unsigned char>(utf8[0]) & 0xF0) != 0xE0) return 0;
  return (static_cast<char32_t>(static_cast<unsigned char>(utf8[0]) & 0x0F) << 12) |
         (static_cast<char32_t>(static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
         (static_cast<char32_t>(static_cast<unsigned char>(utf8[2]) & 0x3F));
}

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::optional<std::string> encodeStoredChar(const std::string& utf8Char) {
  if (utf8Char.empty()) return std::nullopt;
  const char32_t escaped = threeByteCodePoint(utf8Char);
  if (escaped >= kEscapeBase + 0x80 && escaped <= kEscapeBase + 0xFF)
    return std::string(1, static_cast<char>(escaped - kEscapeBase));
  const auto first = static_cast<unsigned char>(utf8Char[0]);
  if (utf8Char.size() == 1 && (first < 0x20 || first == 0x7F)) return std::nullopt;
  // Printable ASCII is stored as it is: no conversion needed (a long text
  // is mostly such characters).
  if (utf8Char.size() == 1 && first < 0x80) return utf8Char;
  auto bytes = toStored().convert(utf8Char);
  // Anything CP936 maps to more than two bytes, or to bytes containing a zero, is refused, because
  // a zero byte ends the text when it is decoded.
  if (!bytes || bytes->empty() || bytes->size() > 2 || bytes->find('\0') != std::string::npos) return std::nullopt;
  return bytes;
}

std::optional<std::string> encodeStoredText(const std::string& utf8, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t len = utf8Length(static_cast<unsigned char>(utf8[i]));
    const auto bytes = encodeStoredChar(utf8.substr(i, len));
    // Fails as a whole when one character is unstorable or when its bytes would take the output
    // past `limit`.
    if (!bytes || out.size() + bytes->size() > limit) return std::nullopt;
    out += *bytes;
    i += len;
  }
  return out;
}

std::optional<std::string> unstorableChar(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t len = utf8Length(static_cast<unsigned char>(utf8[i]));
    if (!encodeStoredChar(utf8.substr(i, len))) return utf8.substr(i, len);
    i += len;
  }
  return std::nullopt;
}

std::string decodeStoredText(const std::uint8_t* bytes, std::size_t size) {
  std::string out;
  std::size_t i = 0;
  while (i < size && bytes[i] != 0) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // One byte (0x80 is the euro sign) or a lead byte with its trail byte.
    std::optional<std::string> text;
    std::size_t used = 1;
    // The pair is tried first; if it is not a valid double-byte character, the byte is tried alone
    // and the next byte is handled on its own turn.
    if (i + 1 < size && bytes[i + 1] != 0) {
      text = fromStored().convert(std::string{static_cast<char>(b), static_cast<char>(bytes[i + 1])});
      used = 2;
    }
    if (!text) {
      text = fromStored().convert(std::string(1, static_cast<char>(b)));
      used = 1;
    }
    if (text && !text->empty()) {
      out += *text;
    } else {
      // Unconvertible bytes become private-use code points so that nothing is lost on re-encoding.
      appendUtf8(out, kEscapeBase + b);
      used = 1;
    }
    i += used;
  }
  return out;
}

std::string storedSortKey(const std::string& utf8) {
  // Each character yields at most two bytes from at least one UTF-8 byte, so this limit is never
  // reached; only an unstorable character makes the key fall back to the UTF-8 itself.
  if (auto bytes = encodeStoredText(utf8, utf8.size() * 2 + 2)) return *bytes;
  return utf8;
}
