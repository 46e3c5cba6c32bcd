#pragma once
// The help window: the table of contents and the index on the left, the topic
// on the right, with back, forward and home buttons.
#include <QTextBrowser>
#include <QWidget>

#include "helpviewer/ChmArchive.h"

class QListWidget;
class QTreeWidget;

namespace enlazora::helpviewer {

// Shows topics straight from the help file.
class TopicBrowser : public QTextBrowser {
 public:
  TopicBrowser(const ChmArchive& archive, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const ChmArchive& archive_;
};

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(const ChmArchive& archive);
  // Shows the topic (a path inside the help file, "#anchor" allowed).
  void showTopic(const QString& topic);
  QString homeTopic() const;

 private:
  void fillContents();
  void fillIndex();
  void markInContents(const QUrl& shown);

  const ChmArchive& archive_;
  TopicBrowser* browser_ = nullptr;
  QTreeWidget* contents_ = nullptr;
  QListWidget* index_ = nullptr;
};

}  // namespace enlazora::helpviewer
