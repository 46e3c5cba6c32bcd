#pragma once
// A label for a text of any length in a fixed box: shown whole, wrapped, when
// it fits; otherwise on one line cut with "…", the whole text as its tooltip.
// text() is always the whole text.
#include <QLabel>

namespace enlazora::app {

class ElidingLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Sets the text, and the tooltip when the text does not fit.
  void showWhole(const QString& text);
  // The text as the label draws it.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool fitsWrapped() const;
};

}  // namespace enlazora::app
