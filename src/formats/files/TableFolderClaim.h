#pragma once
// One conversion at a time on the host's table folder. A run claims the folder
// before it reads or writes any table there and keeps the claim until its
// commit has ended (or its result is written); a second conversion of either
// direction waits a few seconds for it, then stops without changing anything.
// Claiming also finishes what a stopped run left (RecoverTableFolder). The
// host's own opening of the tables is not affected.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/FileSystem.h"

namespace enlazora::formats {

// The folder is held by another conversion; the message says so in Spanish.
class TableFolderBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Told again and again, every tenth of a second, while a run waits for
// another to let go of the folder.
using WhileWaiting = std::function<void()>;

class TableFolderClaim {
 public:
  static constexpr std::chrono::milliseconds kWait{5000};

  // Takes the folder's lock, waiting up to `wait` for another run to let go
  // (TableFolderBusy after that), then recovers the folder. A missing folder,
  // or one this user cannot write to, is not claimed (the run reports what it
  // cannot do there); in the latter, a commit left unfinished stops the run.
  static TableFolderClaim Take(const std::filesystem::path& folder, std::chrono::milliseconds wait = kWait,
                               const WhileWaiting& whileWaiting = {});

  TableFolderClaim(TableFolderClaim&&) noexcept = default;
  TableFolderClaim& operator=(TableFolderClaim&&) noexcept = default;
  ~TableFolderClaim() = default;

  bool held() const { return lock_ != nullptr; }

 private:
  explicit TableFolderClaim(std::unique_ptr<platform::FolderLock> lock) : lock_(std::move(lock)) {}
  std::unique_ptr<platform::FolderLock> lock_;
};

}  // namespace enlazora::formats
