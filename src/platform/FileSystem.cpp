#include "platform/FileSystem.h"

#include <system_error>

namespace enlazora::platform {
namespace {
FileSystem* current = nullptr;
}  // namespace

FileSystem& Files() { return current != nullptr ? *current : SystemFiles(); }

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
  open_ = false;
  Files().close(handle_);
}

}  // namespace enlazora::platform
