#pragma once
// One help window per help file and user, as the system's help viewer keeps
// one: a second start hands the topic it was asked for to the window already
// open, which shows it and comes to the front, and then ends.
#include <QLocalServer>
#include <QString>
#include <functional>
#include <optional>

namespace enlazora::helpviewer {

class SingleViewer {
 public:
  explicit SingleViewer(const QString& helpFile);

  // Whether a viewer already open for the file took the request (a help
  // context, or the table of contents when none).
  bool handOver(std::optional<int> context) const;

  // From now on, later starts for the file reach `show`.
  void listen(std::function<void(std::optional<int> context)> show);

 private:
  QString name_;
  QLocalServer server_;
};

}  // namespace enlazora::helpviewer
