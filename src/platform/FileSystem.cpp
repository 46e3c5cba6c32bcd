/*
 * Holds the file system in use as one global pointer. UseFiles sets it and restores it in nested
 * order, and a null pointer falls back to the system's. Folders are listed through the standard
 * library.
 */
#include "platform/FileSystem.h"

#include <system_error>

namespace enlazora::platform {
namespace {
FileSystem* current = nullptr;
}  // namespace

FileSystem& Files() { return current != nullptr ? *current : SystemFiles(); }

std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  std::error_code error;
  // An error from opening or advancing ends the loop and is raised below, so a partial listing is
  // never returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  if (error) throw std::system_error(error);
  return entries;
}

UseFiles::UseFiles(FileSystem& files) : previous_(current) { current = &files; }
UseFiles::~UseFiles() { current = previous_; }

OpenFile::~OpenFile() {
  if (!open_) return;
  try {
    close();
  } catch (const std::system_error&) {
    // already failing: the first error is the one reported
  }
}

void OpenFile::close() {
  // open_ is cleared first, so a close that throws is not tried again by the destructor.
  open_ = false;
  Files().close(handle_);
}

}  // namespace enlazora::platform
