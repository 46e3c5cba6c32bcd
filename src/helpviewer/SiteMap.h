#pragma once
// The table of contents (.hhc) and the index (.hhk) of a help file: HTML
// lists of entries, each an object with a name and the topic it opens.
#include <QList>
#include <QString>

namespace enlazora::helpviewer {

struct SiteMapEntry {
  QString name;
  QString topic;  // path inside the help file, possibly with "#anchor"
  int depth = 0;  // 0 for the outermost list
};

QList<SiteMapEntry> ReadSiteMap(const QString& html);

}  // namespace enlazora::helpviewer
