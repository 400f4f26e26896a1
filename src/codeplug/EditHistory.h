// The undo and redo history of a codeplug document. A state is the whole
// image plus the record layout (which records each table lists and in which
// order), so an added list that holds no member yet and a sorted group are
// undone like any byte change. The image is 8 KiB: whole copies are cheap
// and restore every byte exactly.
#pragma once
#include <array>
#include <vector>

#include "CodeplugImage.h"
#include "Records.h"

// The records each table lists: per table the present flags and the record
// numbers (1-based) in the order they are shown.
struct RecordListing {
  std::array<TableState, 4> tables;
  std::array<std::vector<int>, 4> order;
};
bool operator==(const RecordListing& a, const RecordListing& b);

// Where an edit was made, as the window that made it names it (the tree's
// node kind and, for a record node, the record number, 1-based); the
// history only keeps it for undo and redo to show.
struct NodePlace {
  int kind = 0;
  int record = 0;
};

struct EditState {
  ImageBytes image{};
  RecordListing layout;
  NodePlace place;   // where the edit that led to this state was made
};
// Equal image and layout; the place is not compared.
bool operator==(const EditState& a, const EditState& b);

class EditHistory {
 public:
  // Starts over from `current` with nothing to undo or redo.
  void reset(const EditState& current);
  // After an edit: the state before it becomes undoable and the redo list is
  // dropped. An edit that changed nothing is not recorded (returns false).
  // Edits with the same non-zero `joinKey` in a row make one step.
  bool record(const EditState& now, int joinKey = 0);
  // Takes in a change that is not undone on its own (the date stamp of a
  // write): it becomes part of the current state, which keeps its place.
  void replaceCurrent(const EditState& now);

  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  // Step back or forward; returns the state to show (the new current one).
  // `changedAt` is where the edit undone or redone was made.
  const EditState& undo(NodePlace& changedAt);
  const EditState& redo(NodePlace& changedAt);
  const EditState& current() const { return m_current; }

 private:
  EditState m_current;
  std::vector<EditState> m_undo;
  std::vector<EditState> m_redo;
  int m_joinKey = 0;   // of the edit that made the current state
};
