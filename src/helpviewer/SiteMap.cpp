/*
 * Reads .hhc and .hhk HTML with regular expressions: the token pattern finds list opens, list
 * closes and whole object elements in document order, and a depth counter follows the ul nesting.
 * Each text/sitemap object with a Name becomes an entry, with its Local value as the topic.
 */
#include "helpviewer/SiteMap.h"

#include <QRegularExpression>

namespace enlazora::helpviewer {
namespace {

QString ParamValue(const QString& object, const QString& param) {
  // Only a double-quoted name followed by a double-quoted value matches, and the first match is
  // used. When there is none, the result is empty.
  const QRegularExpression pattern(
      QStringLiteral(R"re(<param\s+name\s*=\s*"%1"\s+value\s*=\s*"([^"]*)")re").arg(param),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(object);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QList<SiteMapEntry> ReadSiteMap(const QString& html) {
  static const QRegularExpression token(QStringLiteral(R"(<ul\b[^>]*>|</ul\s*>|<object\b[^>]*>.*?</object\s*>)"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  QList<SiteMapEntry> entries;
  // Starts at -1 so that the first <ul> makes depth 0. Objects outside any list are clamped to 0
  // below.
  int depth = -1;
  for (auto match = token.globalMatch(html); match.hasNext();) {
    const QString part = match.next().captured(0);
    // Objects start with "<o", so any closing token here is a </ul>.
    if (part.startsWith(QStringLiteral("</"))) {
      --depth;
    } else if (part.at(1).toLower() == u'u') {
      ++depth;
    } else if (part.contains(QStringLiteral("text/sitemap"), Qt::CaseInsensitive)) {
      SiteMapEntry entry{ParamValue(part, QStringLiteral("Name")), ParamValue(part, QStringLiteral("Local")),
                         std::max(depth, 0)};
      // Entries without a name are dropped. A missing Local gives an empty topic.
      if (!entry.name.isEmpty()) entries.append(entry);
    }
  }
  return entries;
}

}  // namespace enlazora::helpviewer
