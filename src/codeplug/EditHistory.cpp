/*
 * Keeps the current state apart from two stacks of whole earlier and later states. `record` pushes
 * the old current state onto the undo stack and clears redo. `undo` and `redo` trade the current
 * state with the top of one stack, pushing it onto the other. A join key folds a run of edits into
 * one step by overwriting only the current state.
 */
#include "EditHistory.h"

#include <utility>

bool operator==(const RecordListing& a, const RecordListing& b) {
  for (std::size_t t = 0; t < a.tables.size(); ++t) {
    if (a.tables[t].present != b.tables[t].present || a.tables[t].count != b.tables[t].count) return false;
    if (a.order[t] != b.order[t]) return false;
  }
  return true;
}

bool operator==(const EditState& a, const EditState& b) { return a.image == b.image && a.layout == b.layout; }

void EditHistory::reset(const EditState& current) {
  m_current = current;
  m_undo.clear();
  m_redo.clear();
  m_joinKey = 0;
}

bool EditHistory::record(const EditState& now, int joinKey) {
  if (now == m_current) return false;
  m_redo.clear();
  // A joined edit leaves the undo top holding the state from before the run; when the run returns
  // exactly to that state, the step is dropped as empty.
  if (joinKey != 0 && joinKey == m_joinKey && !m_undo.empty()) {
    m_current = now;
    if (m_current == m_undo.back()) {   // the search came back to where it started
      m_undo.pop_back();
      m_joinKey = 0;
    }
    return true;
  }
  m_undo.push_back(std::exchange(m_current, now));
  m_joinKey = joinKey;
  return true;
}

void EditHistory::replaceCurrent(const EditState& now) {
  const NodePlace place = m_current.place;
  m_current = now;
  m_current.place = place;
}

const EditState& EditHistory::undo(NodePlace& changedAt) {
  changedAt = m_current.place;
  m_joinKey = 0;
  if (!m_undo.empty()) {
    m_redo.push_back(std::exchange(m_current, std::move(m_undo.back())));
    m_undo.pop_back();
  }
  return m_current;
}

const EditState& EditHistory::redo(NodePlace& changedAt) {
  m_joinKey = 0;
  if (!m_redo.empty()) {
    m_undo.push_back(std::exchange(m_current, std::move(m_redo.back())));
    m_redo.pop_back();
  }
  changedAt = m_current.place;
  return m_current;
}
