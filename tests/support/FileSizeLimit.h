#pragma once
// Files may grow no larger than a limit while it lives; writing beyond it
// fails with EFBIG instead of a signal. Windows has no such limit for a
// process: there `Available()` is false and the limit does nothing.
#include <cstdint>

namespace enlazora::testing {

class FileSizeLimit {
 public:
  static bool Available();

  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t previousSoft_ = 0;
  std::uint64_t previousHard_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace enlazora::testing
