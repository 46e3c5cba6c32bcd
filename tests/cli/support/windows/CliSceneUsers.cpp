// The scene's other user and other process on Windows: there is no other
// user to run as (tests that need one are about POSIX permissions and skip
// themselves), and the program under test is a process of its own, so this
// test process holding the lock is another process to it.
#include <optional>
#include <stdexcept>

#include "cli/support/CliScene.h"
#include "platform/FileLock.h"

namespace enlazora::testing {

void CliScene::giveToUnprivilegedUser() const {}

ProcessResult RunUnprivileged(const std::vector<std::string>&) {
  throw std::runtime_error("no unprivileged user on Windows");
}

HeldByOtherProcess::HeldByOtherProcess(const std::filesystem::path& file) {
  auto lock = std::make_shared<std::optional<platform::FileLock>>(platform::FileLock::tryExclusive(file));
  held_ = lock->has_value();
  holding_ = lock;
}

}  // namespace enlazora::testing
