// A progress bar (0 to 100) that draws a caption centred on the bar: in the
// highlighted-text colour over the filled part and in the window-text colour
// over the rest.
#pragma once
#include <QProgressBar>
#include <QString>

class CProgressEx : public QProgressBar {
  Q_OBJECT

 public:
  explicit CProgressEx(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  // Without caption mode the bar draws no text.
  void setCaptionMode(bool on);
  bool captionMode() const { return captionMode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  bool captionMode_ = false;
};
