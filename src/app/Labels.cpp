/*
 * SetUpLabel gives an existing label its object name, text, fixed geometry, font and WindowText
 * colour, with word wrap and top-left alignment. MakeLabel creates a label under the parent, which
 * then owns it, and applies the same setup.
 */
#include "app/Labels.h"

#include <QPalette>

namespace enlazora::app {

void SetUpLabel(QLabel& label, const char* name, const QString& text, QRect geometry, const QFont& font,
                const QColor& colour) {
  label.setObjectName(QString::fromLatin1(name));
  label.setText(text);
  label.setGeometry(geometry);
  label.setFont(font);
  label.setWordWrap(true);
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
                  const QColor& colour) {
  auto* label = new QLabel(parent);
  SetUpLabel(*label, name, text, geometry, font, colour);
  return label;
}

}  // namespace enlazora::app
