// Times the table commands a user waits for on the fullest codeplug, each
// to the table painted again:
// - a paste of 128 complete calls over the Contacts table (timed from the
//   moment the question is answered), the records reversed each time so
//   every slot changes;
// - Sort by RX Frequency of 16 channels kept in falling order (undone,
//   untimed, between runs).
// Prints the median and the worst. Run by scripts/bench-tables.
//
//   keltra-bench-tables CODEPLUG.dpg
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "CChildFrame.h"
#include "NavigationTree.h"
#include "CodeplugFile.h"
#include "CodeplugImage.h"
#include "RecordMoves.h"
#include "RecordTableModel.h"
#include "RecordTablePage.h"

namespace {
constexpr int kRuns = 21;

void print(const char* what, std::vector<qint64> ns) {
  std::sort(ns.begin(), ns.end());
  std::printf("%-36s %3zu runs, median %7.3f ms, worst %7.3f ms\n", what, ns.size(), ns[ns.size() / 2] / 1e6,
              ns.back() / 1e6);
}

// The text with its record lines in the opposite order (the heading first).
QString reversedRecords(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  std::reverse(lines.begin() + 1, lines.end());
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: keltra-bench-tables CODEPLUG.dpg\n");
    return 64;
  }
  if (readCodeplugFileChecked(argv[1], CodeplugImage) != FileStatus::Ok) {
    std::fprintf(stderr, "keltra-bench-tables: cannot open %s\n", argv[1]);
    return 2;
  }
  // The channels in falling RX frequency order, so the sort moves them all.
  SlotOrder falling = channelsByRxFrequencyOrder(CodeplugImage);
  for (int& slot : falling) slot = static_cast<int>(kChannelCount) - 1 - slot;
  renumberRecords(CodeplugImage, RecordTable::Channels, falling);

  CChildFrame frame(nullptr);
  SetMarkModifiedHook([&frame] { frame.recordEdit(); });
  frame.resize(1280, 800);
  frame.show();
  NavigationTree* tree = frame.tree();
  tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Contacts));
  auto* calls = qobject_cast<RecordTablePage*>(frame.currentPage());
  std::vector<int> all(kCallCount);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  calls->selectSlots(all);
  calls->copySelection();
  const QString copied = QGuiApplication::clipboard()->text();
  const QString texts[] = {reversedRecords(copied), copied};

  const std::string firstId = calls->model()->cell(0, 1), lastId = calls->model()->cell(kCallCount - 1, 1);

  QElapsedTimer timer;
  std::vector<qint64> pastes;
  for (int run = 0; run < kRuns; ++run) {
    calls->selectSlots(all);
    QTimer::singleShot(0, [&timer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer.start();
      box->button(QMessageBox::Yes)->click();
    });
    calls->paste(texts[run % 2]);
    frame.repaint();
    pastes.push_back(timer.nsecsElapsed());
    // The paste took: the first slot holds the last call of the text.
    if (calls->model()->cell(0, 1) != (run % 2 == 0 ? lastId : firstId)) {
      std::fprintf(stderr, "keltra-bench-tables: paste %d was not entered\n", run + 1);
      return 1;
    }
  }

  tree->setCurrentItem(tree->node(NavigationTree::NodeKind::Channels));
  std::vector<qint64> sorts;
  for (int run = 0; run < kRuns; ++run) {
    timer.start();
    tree->sortRecordsByValue(RecordTable::Channels);
    frame.repaint();
    sorts.push_back(timer.nsecsElapsed());
    frame.undo();
  }
  SetMarkModifiedHook(nullptr);
  print("paste of 128 complete calls", pastes);
  print("sort of 16 channels by RX frequency", sorts);
  return 0;
}
