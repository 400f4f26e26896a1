// Base of every editor page: a scroll area whose content starts with the
// page's title band. The workspace calls initialUpdate() each time the page
// is shown, so the page re-reads its fields from the image.
#pragma once
#include <QScrollArea>
#include <QString>

#include "BiText.h"

class CTitleBand;
class QVBoxLayout;

class CPageView : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kWheelStepPixels = 50;

  // `recordNumber`, when given, points at the tree's 0-based current record
  // number of this page's table; the title is then the title text followed
  // by that number + 1 ("Channel 3").
  explicit CPageView(const BiText& title, QWidget* parent = nullptr, const int* recordNumber = nullptr);

  // Sets the page up from the image: title text, then the page's fields;
  // every drop-down list of the page is kept wide enough for its longest
  // item (ListWidth.h).
  void initialUpdate();

  CTitleBand* titleBand() const { return m_title; }
  QString titleText() const;

  // The image changed while the page is shown (an edit anywhere, undo):
  // a page that shows more than one record reads it again.
  virtual void imageChanged() {}

 protected:
  // The page's own set-up from the image; the base has no fields.
  virtual void loadFromImage() {}
  // A left click on the page outside any field that takes the mouse: moves
  // the keyboard focus to the title, so a field being edited commits.
  virtual void backgroundClicked();

  // Cuts every connection from the page's fields to the page. A page whose
  // fields call back into it calls this first in its destructor: a field
  // that still has the focus reports leaving it while the page goes, and
  // that report must not reach a page already half destroyed.
  void detachFields();

  // The layout below the title band, for the page's fields.
  QVBoxLayout* bodyLayout() const { return m_body; }
  // The body takes the whole height of the page, for a page whose one
  // field (a table) scrolls inside itself.
  void letBodyFill();

  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BiText m_titleText;
  const int* m_recordNumber;
  CTitleBand* m_title;
  QVBoxLayout* m_outer;
  QVBoxLayout* m_body;
  int m_wheelRemainder = 0;   // eighths of a degree not yet scrolled
};
