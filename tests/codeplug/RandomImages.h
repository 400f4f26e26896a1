// Random valid codeplugs of both models for property tests: records added,
// linked and deleted through the same calls the pages make, one-touch
// entries set, and random bytes where no page reads.
#pragma once
#include <random>
#include <vector>

#include "CodeplugImage.h"
#include "Records.h"

struct Random {
  std::mt19937 engine;
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
  bool chance(int percent) { return below(100) < percent; }
  std::uint8_t byte() { return static_cast<std::uint8_t>(below(256)); }
  template <class T>
  T pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]; }
};

// The 1-based numbers of the table's records in use.
std::vector<int> numbersInUse(const ImageBytes& image, RecordTable table);

ImageBytes randomImage(Random& r, Model model);
