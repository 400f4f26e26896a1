/*
 * Writes the five last-programmed bytes of the image. StampLastProgrammedNow reads the current
 * time and converts it to local time. It passes that time to StampLastProgrammed, or null when
 * either step fails; StampLastProgrammed then writes the time's fields or the fixed unknown
 * pattern.
 */
#include "LastProgrammed.h"

void StampLastProgrammed(ImageBytes& image, const std::tm* t) {
  std::uint8_t* stamp = &image[kLastProgrammed];
  if (t == nullptr) {
    const std::uint8_t unknown[kLastProgrammedSize] = {0x30, 0, 0, 0xFF, 0xFF};
    std::copy(unknown, unknown + kLastProgrammedSize, stamp);
    return;
  }
  // tm_year counts from 1900: (1900 + tm_year) + 48 keeps the low 8 bits of year - 2000.
  stamp[0] = static_cast<std::uint8_t>(1900 + t->tm_year + 48);
  // tm_mon counts 0..11, so January is stored as 1; for 2025, tm_year 125 gives 2073, whose low
  // byte is 25.
  stamp[1] = static_cast<std::uint8_t>(t->tm_mon + 1);
  stamp[2] = static_cast<std::uint8_t>(t->tm_mday);
  stamp[3] = static_cast<std::uint8_t>(t->tm_hour);
  stamp[4] = static_cast<std::uint8_t>(t->tm_min);
}

void StampLastProgrammedNow(ImageBytes& image) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // std::time returns -1 when the time is unavailable and localtime_r returns null when it cannot
  // convert; either case writes the unknown stamp.
  const bool known = now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) != nullptr;
  StampLastProgrammed(image, known ? &local : nullptr);
}
