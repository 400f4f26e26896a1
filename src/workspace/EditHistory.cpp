/*
 * Compares and steps through whole editor states. record, undo and redo swap complete EditState
 * copies between the current state and two stacks, so each step restores the image and the tree
 * layout together.
 */
#include "EditHistory.h"

#include <utility>

// Equal only when every table has the same present flags, the same count and the same shown record
// order.
bool operator==(const TreeLayout& a, const TreeLayout& b) {
  for (std::size_t t = 0; t < a.tables.size(); ++t) {
    if (a.tables[t].present != b.tables[t].present || a.tables[t].count != b.tables[t].count) return false;
    if (a.order[t] != b.order[t]) return false;
  }
  return true;
}

bool operator==(const EditState& a, const EditState& b) { return a.image == b.image && a.tree == b.tree; }

void EditHistory::reset(const EditState& current) {
  m_current = current;
  m_undo.clear();
  m_redo.clear();
}

bool EditHistory::record(const EditState& now) {
  if (now == m_current) return false;
  // The old current state goes onto undo, and the new state takes its place.
  m_undo.push_back(std::exchange(m_current, now));
  m_redo.clear();
  return true;
}

const EditState& EditHistory::undo() {
  if (!m_undo.empty()) {
    // Example: after A→B→C the undo stack is [A,B] with C current; undo makes B current and redo
    // [C]. With an empty stack the current state stays as it is.
    m_redo.push_back(std::exchange(m_current, std::move(m_undo.back())));
    m_undo.pop_back();
  }
  return m_current;
}

const EditState& EditHistory::redo() {
  if (!m_redo.empty()) {
    m_undo.push_back(std::exchange(m_current, std::move(m_redo.back())));
    m_redo.pop_back();
  }
  return m_current;
}
