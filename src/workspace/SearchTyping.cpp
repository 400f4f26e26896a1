/*
 * An application-wide event filter, installed once, numbers type-to-search runs in non-editable
 * combo boxes. Printable, unmodified keys in the same box within the keyboard input interval share
 * one number, and any other key press resets it to 0. It never consumes an event. currentSearch()
 * reads 0 until install() has run.
 */
#include "SearchTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {
SearchTyping* watch = nullptr;
}

void SearchTyping::install() {
  if (watch) return;
  watch = new SearchTyping;
  // Parented to the application, so it is deleted with it.
  watch->setParent(qApp);
  qApp->installEventFilter(watch);
}

int SearchTyping::currentSearch() { return watch ? watch->m_current : 0; }

bool SearchTyping::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  auto* list = qobject_cast<QComboBox*>(watched);
  const bool searchKey = list && !list->isEditable() && !key->text().isEmpty() && key->text()[0].isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!searchKey) {
    m_current = 0;
    m_list = nullptr;
    return false;
  }
  const bool sameSearch = m_list == watched && m_current != 0 && m_sinceLastKey.isValid() &&
                          m_sinceLastKey.elapsed() < QApplication::keyboardInputInterval();
  // m_search only grows, so each new run gets a fresh nonzero number.
  if (!sameSearch) m_current = ++m_search;
  m_list = watched;
  m_sinceLastKey.start();
  return false;
}
