// Times the sorts of `keltra-cli sort` in process on a codeplug whose
// channels and calls were first put in reverse slot order, so that the sort
// moves every record: the order and the renumbering with its references,
// each repetition on a fresh copy. Prints the median and the worst time per
// sort, and writes the reversed codeplug for timing the whole command. Run by
// scripts/bench-moves.
//
//   keltra-bench-moves CODEPLUG.dpg REVERSED.dpg [REPETITIONS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "RecordMoves.h"

namespace {
SlotOrder reversal(RecordTable table) {
  SlotOrder order = identityOrder(table);
  std::reverse(order.begin(), order.end());
  return order;
}

// Returns false when the sort would change nothing (nothing to time).
bool timeSort(const char* what, const ImageBytes& reversed, RecordTable table, SlotOrder (*sortOrder)(const ImageBytes&),
              int repetitions) {
  if (isIdentityOrder(sortOrder(reversed))) {
    std::fprintf(stderr, "keltra-bench-moves: %s changes nothing\n", what);
    return false;
  }
  std::vector<double> ms;
  for (int r = 0; r < repetitions; ++r) {
    ImageBytes image = reversed;
    const auto start = std::chrono::steady_clock::now();
    renumberRecords(image, table, sortOrder(image));
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s %6d runs, median %8.4f ms, worst %8.4f ms\n", what, repetitions, ms[ms.size() / 2], ms.back());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: keltra-bench-moves CODEPLUG.dpg REVERSED.dpg [REPETITIONS]\n");
    return 64;
  }
  const int repetitions = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1001;
  ImageBytes reversed{};
  if (readCodeplugFileChecked(argv[1], reversed) != FileStatus::Ok) {
    std::fprintf(stderr, "keltra-bench-moves: cannot open %s\n", argv[1]);
    return 2;
  }
  for (RecordTable table : {RecordTable::Channels, RecordTable::Calls}) renumberRecords(reversed, table, reversal(table));
  UpdateChecksums(reversed);
  if (const WriteResult written = writeCodeplugFile(argv[2], reversed); !written) {
    std::fprintf(stderr, "keltra-bench-moves: %s\n", written.message().c_str());
    return 2;
  }
  const bool timed = timeSort("sort 16 channels by rx-frequency", reversed, RecordTable::Channels,
                              channelsByRxFrequencyOrder, repetitions) &&
                     timeSort("sort 128 calls by call-id", reversed, RecordTable::Calls, callsByCallIdOrder, repetitions);
  return timed ? 0 : 1;
}
