/*
 * Each query checks whether the whole text, word-wrapped with the label's alignment, fits the
 * contents box: if it does, QLabel paints it as usual; if not, it is drawn on one line cut at the
 * right edge. showWhole sets a tooltip only in that second case.
 */
#include "app/ElidingLabel.h"

#include <QPainter>
#include <QStyle>

namespace enlazora::app {

bool ElidingLabel::fitsWrapped() const {
  const QRect needed = fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
  return needed.width() <= contentsRect().width() && needed.height() <= contentsRect().height();
}

void ElidingLabel::showWhole(const QString& text) {
  setText(text);
  // An empty tooltip clears one left behind by an earlier text that did not fit.
  setToolTip(fitsWrapped() ? QString() : text);
}

QString ElidingLabel::shownText() const {
  if (fitsWrapped()) return text();
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
  if (fitsWrapped()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                        foregroundRole());
}

}  // namespace enlazora::app
