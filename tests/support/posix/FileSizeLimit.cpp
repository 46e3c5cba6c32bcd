/*
 * Caps the size of files this process writes through RLIMIT_FSIZE while the object lives, and
 * restores the earlier limits and SIGXFSZ handler on destruction.
 */
#include "support/FileSizeLimit.h"

#include <sys/resource.h>

#include <csignal>

namespace enlazora::testing {

bool FileSizeLimit::Available() { return true; }

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  previousSoft_ = previous.rlim_cur;
  previousHard_ = previous.rlim_max;
  // SIGXFSZ is ignored, so a write past the limit fails with an error instead of killing the test
  // process.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // The hard limit stays unchanged, so the destructor can raise the soft limit back.
  const rlimit limit{static_cast<rlim_t>(bytes), previous.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  const rlimit previous{static_cast<rlim_t>(previousSoft_), static_cast<rlim_t>(previousHard_)};
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler_);
}
}  // namespace enlazora::testing
