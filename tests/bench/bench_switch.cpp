// Switches a codeplug window between every ordered pair of its tree nodes
// (each switch sets the new page up from the image and paints it) and
// prints the median, the 99.9th percentile and the worst time per switch
// (with the node it went onto, and how often the system took the processor
// away from the benchmark during that switch), overall and for the switches
// onto the Channels and Contacts tables, and every switch over 16 ms with
// how often it waited, was preempted and faulted pages in, and how much
// processor time the virtual machine's host took meanwhile. The window
// paints with the program's style. What a switch leaves for the event loop
// runs after it, as before a user's next click, and is timed on its own.
// Run by scripts/bench-switch.
//
//   keltra-bench-switch CODEPLUG.dpg
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidgetItemIterator>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "CChildFrame.h"
#include "CLeftView.h"
#include "CodeplugFile.h"
#include "CodeplugImage.h"
#include "CpsStyle.h"

namespace {
struct Times {
  std::vector<qint64> ns;
  qint64 worst = -1;
  QString worstOnto;   // the node of the slowest switch
  long worstPreempted = 0;
  void add(qint64 time, const QString& onto, long preempted) {
    if (time > worst) {
      worst = time;
      worstOnto = onto;
      worstPreempted = preempted;
    }
    ns.push_back(time);
  }
  void print(const char* what) {
    if (ns.empty()) return;
    std::sort(ns.begin(), ns.end());
    std::printf("%-22s %6zu switches, median %7.3f ms, 99.9th %7.3f ms, worst %7.3f ms (onto %s, preempted %ld times)\n",
                what, ns.size(), ns[ns.size() / 2] / 1e6, ns[ns.size() * 999 / 1000] / 1e6, ns.back() / 1e6,
                qPrintable(worstOnto), worstPreempted);
  }
};
// This thread's context switches and page faults so far. Voluntary: the
// thread waited (for another thread, say); involuntary (preempted): the
// system gave the processor to another before the thread yielded it.
struct Usage {
  long voluntary, involuntary, minorFaults, majorFaults;
  qint64 cpuNs;  // processor time this thread ran
  long stolenTicks;  // of every processor: time the virtual machine's host ran something else
};
// The "steal" column of /proc/stat's first line, in clock ticks.
long stolenTicks() {
  std::FILE* stat = std::fopen("/proc/stat", "r");
  if (!stat) return 0;
  unsigned long long user, nice, system, idle, iowait, irq, softirq, steal = 0;
  const int read = std::fscanf(stat, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system, &idle,
                               &iowait, &irq, &softirq, &steal);
  std::fclose(stat);
  return read == 8 ? long(steal) : 0;
}
Usage usageNow() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return {usage.ru_nvcsw, usage.ru_nivcsw, usage.ru_minflt, usage.ru_majflt,
          qint64(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec, stolenTicks()};
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: keltra-bench-switch CODEPLUG.dpg\n");
    return 64;
  }
  if (readCodeplugFileChecked(argv[1], CodeplugImage) != FileStatus::Ok) {
    std::fprintf(stderr, "keltra-bench-switch: cannot open %s\n", argv[1]);
    return 2;
  }
  installCpsStyle();  // the program's style, as keltra-cps paints with it
  CChildFrame frame(nullptr);
  frame.resize(1280, 800);
  frame.show();
  CLeftView* tree = frame.leftView();
  tree->expandAll();
  QCoreApplication::processEvents();
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back(*it);
  const QTreeWidgetItem* channels = tree->node(CLeftView::NodeKind::Channels);
  const QTreeWidgetItem* contacts = tree->node(CLeftView::NodeKind::Contacts);

  Times all, toChannels, toContacts, idle;
  struct Slow {
    qint64 ns;
    QString from, onto;
    Usage used;
  };
  std::vector<Slow> slowest;
  QElapsedTimer timer;
  QTreeWidgetItem* current = tree->currentItem();
  const auto switchTo = [&](QTreeWidgetItem* node) {
    const Usage before = usageNow();
    timer.start();
    tree->setCurrentItem(node);
    frame.repaint();
    const qint64 ns = timer.nsecsElapsed();
    const Usage after = usageNow();
    const long preempted = after.involuntary - before.involuntary;
    if (ns > 16'000'000)
      slowest.push_back({ns, current ? current->text(0) : QString(), node->text(0),
                         {after.voluntary - before.voluntary, preempted,
                          after.minorFaults - before.minorFaults, after.majorFaults - before.majorFaults,
                          after.cpuNs - before.cpuNs, after.stolenTicks - before.stolenTicks}});
    current = node;
    all.add(ns, node->text(0), preempted);
    // What the switch left for later (posted events, zero timers) runs
    // before the next click, as the event loop runs it; timed on its own.
    const Usage beforeIdle = usageNow();
    timer.start();
    QCoreApplication::processEvents();
    idle.add(timer.nsecsElapsed(), node->text(0), usageNow().involuntary - beforeIdle.involuntary);
    if (node == channels) toChannels.add(ns, node->text(0), preempted);
    if (node == contacts) toContacts.add(ns, node->text(0), preempted);
  };
  // Every ordered pair (a, b): a switch to a, then to b.
  for (QTreeWidgetItem* a : nodes)
    for (QTreeWidgetItem* b : nodes)
      if (a != b) {
        switchTo(a);
        switchTo(b);
      }
  std::printf("%zu tree nodes\n", nodes.size());
  all.print("every switch");
  for (const Slow& slow : slowest)
    std::printf("  over 16 ms: %7.3f ms from %s onto %s (waited %ld, preempted %ld, page faults %ld minor %ld major,"
                " host took %.0f ms of the processors)\n",
                slow.ns / 1e6, qPrintable(slow.from), qPrintable(slow.onto), slow.used.voluntary,
                slow.used.involuntary, slow.used.minorFaults, slow.used.majorFaults,
                slow.used.stolenTicks * 1000.0 / sysconf(_SC_CLK_TCK));
  toChannels.print("onto Channels table");
  toContacts.print("onto Contacts table");
  idle.print("left for after a switch");
  return 0;
}
