// A value kept under a mask of a byte: where the mask's lowest bit lies.
#pragma once

// The position of the mask's lowest set bit; 0 for an empty mask.
constexpr unsigned lowestBit(unsigned mask) {
  unsigned shift = 0;
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
