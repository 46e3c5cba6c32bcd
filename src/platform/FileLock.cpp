/*
 * Move and destruction of FileLock. A moved-from lock keeps -1, so only one object ever releases a
 * given handle.
 */
#include "platform/FileLock.h"

#include <utility>

namespace enlazora::platform {

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

FileLock::~FileLock() { release(); }

}  // namespace enlazora::platform
