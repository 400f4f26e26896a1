// Typing the first characters of an item in a closed drop-down list selects
// it key by key: "151.4" in the tone list passes 100.0 and 151.4 on its way.
// Keys typed within the platform's keyboard input interval are one search,
// and the list commits at every key; the edits of one search make one undo
// step. This watch tells which search the key being handled belongs to.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class SearchTyping : public QObject {
 public:
  // Watches every key of the application.
  static void install();
  // A number shared by every key of one search in one drop-down list; 0
  // while the key being handled is none.
  static int currentSearch();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QObject> m_list;
  QElapsedTimer m_sinceLastKey;
  int m_search = 0;
  int m_current = 0;
};
