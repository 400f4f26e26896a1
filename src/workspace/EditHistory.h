// The undo and redo history of one codeplug window. A state is the whole
// image plus the layout of the tree (which record nodes exist and in which
// order), so an added list that holds no member yet and a sorted group are
// undone like any byte change. The image is 8 KiB: whole copies are cheap
// and restore every byte exactly.
#pragma once
#include <array>
#include <vector>

#include "CodeplugImage.h"
#include "Records.h"

// The record nodes of a tree: per table the present flags and the record
// numbers (1-based) of its nodes in the order they are shown.
struct TreeLayout {
  std::array<TableState, 4> tables;
  std::array<std::vector<int>, 4> order;
};
bool operator==(const TreeLayout& a, const TreeLayout& b);

struct EditState {
  ImageBytes image{};
  TreeLayout tree;
};
bool operator==(const EditState& a, const EditState& b);

class EditHistory {
 public:
  // Starts over from `current` with nothing to undo or redo.
  void reset(const EditState& current);
  // After an edit: the state before it becomes undoable and the redo list is
  // dropped. An edit that changed nothing is not recorded (returns false).
  bool record(const EditState& now);
  // Takes in a change that is not undone on its own (the date stamp of a
  // write): it becomes part of the current state.
  void replaceCurrent(const EditState& now) { m_current = now; }

  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  // Step back or forward; returns the state to show (the new current one).
  const EditState& undo();
  const EditState& redo();
  const EditState& current() const { return m_current; }

 private:
  EditState m_current;
  std::vector<EditState> m_undo;
  std::vector<EditState> m_redo;
};
