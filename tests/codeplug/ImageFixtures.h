// Small helpers for building test images.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "CodeplugImage.h"

inline void putBytes(ImageBytes& image, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) image[offset++] = b;
}

// A unique, empty temporary directory removed at destruction.
struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return path + "/" + name; }
};

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> readBytes(const std::string& path);

// The value of a row of `show` (English), or "(no row)".
std::string shownRow(const ImageBytes& image, const std::string& title, const std::string& label);
