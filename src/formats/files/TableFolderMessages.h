#pragma once
// The Spanish texts that name the folder of Horalix's tables, the same in
// both directions.
#include <filesystem>
#include <string>
#include <string_view>

namespace enlazora::formats::messages {

// "la carpeta de las tablas de Horalix" and the folder's path.
std::string TableFolderText(const std::filesystem::path& folder);

std::string TableFolderMissing(const std::filesystem::path& folder);
std::string TableFolderNotReadable(const std::filesystem::path& folder);
std::string TableFolderNotWritable(const std::filesystem::path& folder);
// The table's name without extension, as the host names it ("SOLUC").
std::string TableNotInFolder(std::string_view table, const std::filesystem::path& folder);

}  // namespace enlazora::formats::messages
