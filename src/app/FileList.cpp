/*
 * A proxy over the file dialog's model rewrites two display columns, date modified and size, in
 * the default QLocale's short formats, and passes every other column and role through from the
 * source. ShapeFileList installs that proxy on a dialog and, when the dialog's own tree view is
 * present, sizes the columns to their contents with the name column stretching.
 */
#include "app/FileList.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace enlazora::app {
namespace {
// The file model's columns.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kDateModifiedColumn = 3;
}  // namespace

QVariant SpanishFileList::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // Without a QFileSystemModel source, or for any role but display, the proxy changes nothing.
  if (files == nullptr || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
  const QModelIndex entry = mapToSource(index);
  if (index.column() == kDateModifiedColumn)
    return QLocale().toString(files->lastModified(entry), QLocale::ShortFormat);
  // Folders keep the source's size text; only files get a locale-formatted size.
  if (index.column() == kSizeColumn && !files->isDir(entry))
    return QLocale().formattedDataSize(files->size(entry));
  return QIdentityProxyModel::data(index, role);
}

void ShapeFileList(QFileDialog& dialog) {
  dialog.setProxyModel(new SpanishFileList(&dialog));
  // The toolkit's own dialog holds the detailed list; a system dialog has none.
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details == nullptr) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
}

}  // namespace enlazora::app
