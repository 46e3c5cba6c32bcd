/*
 * Builds the help window: a contents tree and an index list filled from the archive's site maps,
 * beside a TopicBrowser that loads pages and images straight from the archive under the chm
 * scheme. Each entry keeps its topic under kTopicRole. Clicks, the home button and showTopic all
 * turn a topic into a chm URL through TopicUrl. When the shown source changes, markInContents
 * selects the matching contents entry. The window and the browser hold references to the archive,
 * which must outlive them.
 */
#include "helpviewer/HelpWindow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "helpviewer/SiteMap.h"

namespace enlazora::helpviewer {
namespace {

constexpr const char* kScheme = "chm";
constexpr int kTopicRole = Qt::UserRole;

// Splits at the first '#': "a/b.htm#x" becomes path "/a/b.htm" with fragment "x".
QUrl TopicUrl(const QString& topic) {
  QUrl url;
  url.setScheme(QString::fromLatin1(kScheme));
  const qsizetype hash = topic.indexOf(u'#');
  const QString path = hash < 0 ? topic : topic.left(hash);
  url.setPath(path.startsWith(u'/') ? path : QStringLiteral("/") + path);
  if (hash >= 0) url.setFragment(topic.mid(hash + 1));
  return url;
}

QList<SiteMapEntry> SiteMapOf(const ChmArchive& archive, const QString& file) {
  // No file named, or no such stored file, gives an empty list.
  if (file.isEmpty()) return {};
  const std::optional<QByteArray> bytes = archive.read(file);
  return bytes ? ReadSiteMap(FromHelpText(*bytes)) : QList<SiteMapEntry>{};
}

}  // namespace

TopicBrowser::TopicBrowser(const ChmArchive& archive, QWidget* parent) : QTextBrowser(parent), archive_(archive) {
  // Links are followed inside the browser rather than handed to the system.
  setOpenExternalLinks(false);
}

QVariant TopicBrowser::loadResource(int type, const QUrl& name) {
  // Other schemes go to QTextBrowser's own loader.
  if (name.scheme() != QLatin1String(kScheme)) return QTextBrowser::loadResource(type, name);
  const std::optional<QByteArray> bytes = archive_.read(name.path());
  // A stored file that is missing gives an empty QVariant.
  if (!bytes) return {};
  // Images are returned as raw bytes. Every other resource is decoded as help text.
  if (type == QTextDocument::ImageResource) return *bytes;
  return FromHelpText(*bytes);
}

HelpWindow::HelpWindow(const ChmArchive& archive) : archive_(archive) {
  setObjectName(QStringLiteral("AyudaEnlazora"));
  setWindowTitle(archive.title().isEmpty() ? QStringLiteral("Ayuda de Enlazora") : archive.title());
  resize(1000, 680);

  auto* back = new QPushButton(QStringLiteral("< Atrás"), this);
  auto* forward = new QPushButton(QStringLiteral("Adelante >"), this);
  auto* home = new QPushButton(QStringLiteral("Inicio"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addWidget(home);
  buttons->addStretch();

  auto* tabs = new QTabWidget(this);
  contents_ = new QTreeWidget(tabs);
  contents_->setHeaderHidden(true);
  index_ = new QListWidget(tabs);
  tabs->addTab(contents_, QStringLiteral("Contenido"));
  tabs->addTab(index_, QStringLiteral("Índice"));

  browser_ = new TopicBrowser(archive, this);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({250, 750});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter);

  fillContents();
  fillIndex();

  // Both buttons start disabled and then follow the browser's history signals.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::markInContents);
  // homeTopic is evaluated on each click, not when the window is built.
  connect(home, &QPushButton::clicked, this, [this] { showTopic(homeTopic()); });
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { showTopic(item->data(0, kTopicRole).toString()); });
  connect(index_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showTopic(item->data(kTopicRole).toString()); });
}

void HelpWindow::fillContents() {
  // parents holds the chain of items from the top down to the last one added. With depths 0, 1, 1,
  // 0, the second and third entries go under the first, and the fourth is top-level. A jump from
  // depth 0 to 2 lands one level below.
  QList<QTreeWidgetItem*> parents;
  for (const SiteMapEntry& entry : SiteMapOf(archive_, archive_.contentsFile())) {
    while (parents.size() > entry.depth) parents.removeLast();
    auto* item = parents.isEmpty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.last());
    item->setText(0, entry.name);
    item->setData(0, kTopicRole, entry.topic);
    parents.append(item);
  }
  contents_->expandAll();
}

void HelpWindow::fillIndex() {
  for (const SiteMapEntry& entry : SiteMapOf(archive_, archive_.indexFile())) {
    auto* item = new QListWidgetItem(entry.name, index_);
    item->setData(kTopicRole, entry.topic);
  }
}

// The system file's default topic comes first. Otherwise the first top-level contents entry is
// used, and otherwise the result is empty, which showTopic ignores.
QString HelpWindow::homeTopic() const {
  if (!archive_.defaultTopic().isEmpty()) return archive_.defaultTopic();
  return contents_->topLevelItemCount() > 0 ? contents_->topLevelItem(0)->data(0, kTopicRole).toString()
                                            : QString();
}

void HelpWindow::showTopic(const QString& topic) {
  // An empty topic leaves the current page as it is.
  if (topic.isEmpty()) return;
  // HtmlResource makes loadResource decode the page as text.
  browser_->setSource(TopicUrl(topic), QTextDocument::HtmlResource);
}

// The entry of the contents that shows the topic now on view, if any.
void HelpWindow::markInContents(const QUrl& shown) {
  // Only paths are compared, so "a.htm#x" and "a.htm" select the same entry. The first match in
  // tree order wins, and no match leaves the selection unchanged.
  const QString path = TopicUrl(shown.path()).path();  // a followed link may come unrooted
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
    if (TopicUrl((*it)->data(0, kTopicRole).toString()).path() == path) {
      contents_->setCurrentItem(*it);
      return;
    }
  }
}

}  // namespace enlazora::helpviewer
