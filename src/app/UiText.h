#pragma once
// Crossing between the window's Unicode texts and the core's texts: Windows-
// 1252 for document values and table texts, native encoding for paths
// (messages: desktop/ShownText.h).
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace enlazora::app {

QString FromAnsi(std::string_view ansi);
std::string ToAnsi(const QString& text);

std::filesystem::path ToPath(const QString& file);
QString FromPath(const std::filesystem::path& file);

}  // namespace enlazora::app
