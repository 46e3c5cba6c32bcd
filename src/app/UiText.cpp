/*
 * Converts between the window's QString and the core's Windows-1252 strings by way of UTF-8, and
 * converts paths through the toolkit's file-name encoding so that names keep the system's bytes.
 */
#include "app/UiText.h"

#include <QFile>

#include "text/Windows1252.h"

namespace enlazora::app {

QString FromAnsi(std::string_view ansi) { return QString::fromStdString(text::AnsiToUtf8(ansi)); }

std::string ToAnsi(const QString& text) { return text::Utf8ToAnsi(text.toStdString()); }

std::filesystem::path ToPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString FromPath(const std::filesystem::path& file) {
  return QFile::decodeName(QByteArray::fromStdString(file.string()));
}

}  // namespace enlazora::app
