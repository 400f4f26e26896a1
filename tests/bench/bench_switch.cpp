// Switches a codeplug window between every ordered pair of its tree nodes
// (each switch sets the new page up from the image and paints it) and
// prints the median, the 99.9th percentile and the worst time per switch
// (with the node it went onto, and how often the system took the processor
// away from the benchmark during that switch), overall and for the switches
// onto the Channels and Contacts tables. The window paints with the
// program's style. What a switch leaves for the event loop runs after it,
// as before a user's next click, and is timed on its own.
//
// A switch's time is the program's: any stretch in which its processor
// stood still, the virtual machine's host having stopped it, is taken out
// (see ProcessorStalls). The stalls are counted, and every switch over
// 16 ms on the clock is listed with how long its processor stood still
// during it, how long the thread ran, how often it waited, was preempted
// and faulted pages in, and how much processor time the host took by its
// own account (steal).
// Run by scripts/bench-switch.
//
//   keltra-bench-switch CODEPLUG.dpg
#include <QApplication>
#include <QTreeWidgetItemIterator>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "CChildFrame.h"
#include "NavigationTree.h"
#include "CodeplugFile.h"
#include "CodeplugImage.h"
#include "CpsStyle.h"
#include "ProcessorStalls.h"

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
  Usage operator-(const Usage& o) const {
    return {voluntary - o.voluntary, involuntary - o.involuntary, minorFaults - o.minorFaults,
            majorFaults - o.majorFaults, cpuNs - o.cpuNs, stolenTicks - o.stolenTicks};
  }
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
// This thread's preemptions so far (cheaper than usageNow(): no file read).
long preemptionsNow() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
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
  NavigationTree* tree = frame.tree();
  tree->expandAll();
  QCoreApplication::processEvents();
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back(*it);
  const QTreeWidgetItem* channels = tree->node(NavigationTree::NodeKind::Channels);
  const QTreeWidgetItem* contacts = tree->node(NavigationTree::NodeKind::Contacts);

  struct Switch {
    qint64 start, ns;  // CLOCK_MONOTONIC
    const QTreeWidgetItem *from, *onto;
    Usage used;
  };
  std::vector<Switch> switches;
  Times idle;
  if (!ProcessorStalls::start())
    std::fprintf(stderr, "keltra-bench-switch: no timer; the processor's stalls stay in the times\n");
  const QTreeWidgetItem* current = tree->currentItem();
  const auto switchTo = [&](QTreeWidgetItem* node) {
    const Usage before = usageNow();
    const qint64 start = ProcessorStalls::now();
    tree->setCurrentItem(node);
    frame.repaint();
    const qint64 ns = ProcessorStalls::now() - start;
    switches.push_back({start, ns, current, node, usageNow() - before});
    current = node;
    // What the switch left for later (posted events, zero timers) runs
    // before the next click, as the event loop runs it; timed on its own.
    const long preemptedBefore = preemptionsNow();
    const qint64 idleStart = ProcessorStalls::now();
    QCoreApplication::processEvents();
    const qint64 idleNs = ProcessorStalls::now() - idleStart;
    idle.add(idleNs, node->text(0), preemptionsNow() - preemptedBefore);
  };
  // Every ordered pair (a, b): a switch to a, then to b.
  for (QTreeWidgetItem* a : nodes)
    for (QTreeWidgetItem* b : nodes)
      if (a != b) {
        switchTo(a);
        switchTo(b);
      }
  ProcessorStalls::stop();

  const auto stalledDuring = [](const Switch& s) {
    return ProcessorStalls::totalOf(ProcessorStalls::within(s.start, s.start + s.ns));
  };
  const auto name = [](const QTreeWidgetItem* node) { return node ? node->text(0) : QString(); };
  Times all, onTheClock, toChannels, toContacts;
  qint64 stalledInSwitches = 0;
  for (const Switch& s : switches) {
    const qint64 stalled = stalledDuring(s);
    stalledInSwitches += stalled;
    const qint64 ns = s.ns - stalled;
    onTheClock.add(s.ns, name(s.onto), s.used.involuntary);
    all.add(ns, name(s.onto), s.used.involuntary);
    if (s.onto == channels) toChannels.add(ns, name(s.onto), s.used.involuntary);
    if (s.onto == contacts) toContacts.add(ns, name(s.onto), s.used.involuntary);
  }
  std::printf("%zu tree nodes\n", nodes.size());
  std::int64_t longest = 0;
  for (const ProcessorStalls::Stall& stall : ProcessorStalls::stalls()) longest = std::max(longest, stall.to - stall.from);
  std::printf("the processor stood still %zu times, for %.3f ms in all (%.3f ms of them in switches), at most %.3f ms\n",
              ProcessorStalls::stalls().size(), ProcessorStalls::totalOf(ProcessorStalls::stalls()) / 1e6,
              stalledInSwitches / 1e6, longest / 1e6);
  all.print("every switch");
  onTheClock.print("the same, on the clock");
  const qint64 first = switches.empty() ? 0 : switches.front().start;
  for (const Switch& s : switches) {
    if (s.ns <= 16'000'000) continue;
    std::printf("  over 16 ms on the clock at %6.1f s: %7.3f ms from %s onto %s, its processor stood still %.3f ms"
                " (ran %.3f ms, waited %ld, preempted %ld, page faults %ld minor %ld major, host took %.0f ms)\n",
                (s.start - first) / 1e9, s.ns / 1e6, qPrintable(name(s.from)), qPrintable(name(s.onto)),
                stalledDuring(s) / 1e6, s.used.cpuNs / 1e6, s.used.voluntary, s.used.involuntary,
                s.used.minorFaults, s.used.majorFaults, s.used.stolenTicks * 1000.0 / sysconf(_SC_CLK_TCK));
  }
  toChannels.print("onto Channels table");
  toContacts.print("onto Contacts table");
  idle.print("left for after a switch");
  return 0;
}
