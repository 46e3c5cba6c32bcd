#pragma once
// The list of the file dialog as the program shows it: sizes and dates
// written as the program's language writes them ("36,64 KiB", "12/12/26
// 9:05"), rather than as the system's, which the toolkit's file model
// follows; and columns wide enough for what they hold.
#include <QIdentityProxyModel>

class QFileDialog;

namespace enlazora::app {

class SpanishFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// Puts the Spanish sizes and dates in place and sizes the size, type and date columns to their
// contents, the name taking the rest.
void ShapeFileList(QFileDialog& dialog);

}  // namespace enlazora::app
