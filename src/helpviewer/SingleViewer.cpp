#include "helpviewer/SingleViewer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace enlazora::helpviewer {
namespace {

constexpr int kWaitMilliseconds = 1000;
// What travels: the context's number, or this word for the contents.
const QByteArray kContents = "contenido";

QByteArray RequestText(std::optional<int> context) {
  return (context ? QByteArray::number(*context) : kContents) + '\n';
}

std::optional<int> ContextOf(const QByteArray& line) {
  bool number = false;
  const int context = line.trimmed().toInt(&number);
  if (!number) return std::nullopt;
  return context;
}

}  // namespace

// The name tells users and help files apart: a server of another user or for
// another file is never reached.
SingleViewer::SingleViewer(const QString& helpFile) {
  const QString key = QFileInfo(helpFile).absoluteFilePath() + QLatin1Char('\n') + QDir::homePath();
  name_ = QStringLiteral("enlazora-ayuda-") +
          QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
  server_.setSocketOptions(QLocalServer::UserAccessOption);
}

bool SingleViewer::handOver(std::optional<int> context) const {
  QLocalSocket open;
  open.connectToServer(name_);
  if (!open.waitForConnected(kWaitMilliseconds)) return false;
  open.write(RequestText(context));
  if (!open.waitForBytesWritten(kWaitMilliseconds)) return false;
  // Answered once the window has taken the request.
  return open.waitForReadyRead(kWaitMilliseconds);
}

void SingleViewer::listen(std::function<void(std::optional<int> context)> show) {
  // A viewer that was killed leaves its socket behind: nobody answers there.
  QLocalServer::removeServer(name_);
  if (!server_.listen(name_)) return;  // this window still works, on its own
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, show = std::move(show)] {
    while (QLocalSocket* next = server_.nextPendingConnection()) {
      QObject::connect(next, &QLocalSocket::disconnected, next, &QObject::deleteLater);
      QObject::connect(next, &QLocalSocket::readyRead, next, [next, show] {
        if (!next->canReadLine()) return;
        show(ContextOf(next->readLine()));
        next->write("ok\n");
      });
    }
  });
}

}  // namespace enlazora::helpviewer
