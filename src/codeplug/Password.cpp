#include "Password.h"

std::string storedPassword(const ImageBytes& image) {
  std::string text;
  for (std::size_t i = 0; i < kPasswordSize && image[kPassword + i] != 0; ++i)
    text.push_back(static_cast<char>(image[kPassword + i]));
  return text;
}

bool hasPassword(const ImageBytes& image) { return image[kPassword] != 0; }

bool passwordMatches(const ImageBytes& image, const std::string& typed) { return typed == storedPassword(image); }
