/*
 * Backs the test fixtures with a temporary directory made by mkdtemp and deleted recursively when
 * it goes out of scope, whole-file byte writes and reads, and a lookup of one row's value in an
 * image's text rendering.
 */
#include "ImageFixtures.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CodeplugText.h"

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keltra-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, hence the writable buffer from pattern.data().
  path = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path, ec);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string shownRow(const ImageBytes& image, const std::string& title, const std::string& label) {
  for (const TextSection& s : codeplugText(image, 0))
    if (s.title == title)
      for (const TextRow& row : s.rows)
        if (row.label == label) return row.value;
  return "(no row)";
}
