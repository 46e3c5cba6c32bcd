#include "formats/xml/SaveTarget.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "formats/xml/DocumentMessages.h"
#include "formats/xml/ExchangeDocument.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace enlazora::formats {
namespace {

namespace fs = std::filesystem;

// The temporary files of a target are named after it: "." and the target's
// name, then ".enlazora-", a number and ".tmp".
std::string TemporaryPrefix(const fs::path& file) { return "." + platform::PathUtf8(file.filename()) + ".enlazora-"; }

bool IsTemporaryOf(const fs::path& entry, const fs::path& file) {
  const auto name = platform::PathUtf8(entry.filename());
  return name.starts_with(TemporaryPrefix(file)) && name.ends_with(".tmp");
}

// A temporary file that no run holds open any more (SaveTarget keeps its own
// open, and locked, until it is placed or removed) was left by a run that was
// killed: it goes.
void RemoveLeftTemporaries(const fs::path& file) {
  auto& files = platform::Files();
  try {
    for (const auto& entry : files.list(file.parent_path().empty() ? fs::path(".") : file.parent_path())) {
      if (!IsTemporaryOf(entry, file)) continue;
      if (!platform::FileLock::tryExclusive(entry)) continue;  // being written, or not ours to judge
      files.remove(entry);
    }
  } catch (const std::system_error&) {
    // a folder that cannot be listed or a file that stays: saving says so if it matters
  }
}

int ErrorNumber(const std::error_code& error) {
  const int number = error.default_error_condition().value();
  return number != 0 ? number : EIO;
}

// A read-only file is not replaced, even where the folder would allow it.
bool isReadOnlyFile(const fs::path& file) {
  std::error_code error;
  const auto status = fs::status(file, error);
  if (error || !fs::is_regular_file(status)) return false;
  return (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
         fs::perms::none;
}

}  // namespace

SaveTarget::SaveTarget(const fs::path& file) : file_(file) {
  std::error_code ignored;
  if (fs::is_directory(file, ignored)) throw DocumentError(messages::SaveTargetIsFolder(file));
  if (isReadOnlyFile(file)) throw DocumentError(messages::SaveFailed(file, EACCES));
  RemoveLeftTemporaries(file);
  static const auto run = std::random_device{}();
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && !created_; ++attempt) {
    temporary_ = file.parent_path() /
                 fs::u8path(TemporaryPrefix(file) + std::to_string(run) + "-" + std::to_string(counter++) + ".tmp");
    try {
      handle_ = platform::Files().create(temporary_);
      created_ = true;
    } catch (const std::system_error& error) {
      if (error.code() != std::errc::file_exists) throw DocumentError(messages::SaveFailed(file, ErrorNumber(error.code())));
    }
  }
  if (!created_) throw DocumentError(messages::SaveFailed(file, EEXIST));
}

SaveTarget::~SaveTarget() {
  if (!created_ || placed_) return;
  try {
    if (open_) platform::Files().close(handle_);
    platform::Files().remove(temporary_);
  } catch (const std::system_error&) {
    // left for the next run to remove
  }
}

int SaveTarget::Write(void* target, const char* bytes, int length) {
  return static_cast<SaveTarget*>(target)->write(bytes, length);
}

void SaveTarget::place(bool complete) {
  const bool finished = finish();
  if (!complete || !finished || !moveOntoTarget()) fail();
}

void SaveTarget::fail() const { throw DocumentError(messages::SaveFailed(file_, errorNumber_)); }

void SaveTarget::keepError(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber != 0 ? errorNumber : EIO;
}

int SaveTarget::write(const char* bytes, int length) {
  if (length <= 0) return 0;
  if (!open_ || errorNumber_ != 0) return -1;
  try {
    platform::Files().write(handle_, std::string_view(bytes, static_cast<std::size_t>(length)));
  } catch (const std::system_error& error) {
    keepError(ErrorNumber(error.code()));
    return -1;
  }
  return length;
}

// Flushes to the disk and closes; false (with the error kept) when any write
// failed.
bool SaveTarget::finish() {
  if (open_) {
    auto& files = platform::Files();
    try {
      if (errorNumber_ == 0) files.flush(handle_);
    } catch (const std::system_error& error) {
      keepError(ErrorNumber(error.code()));
    }
    open_ = false;
    try {
      files.close(handle_);
    } catch (const std::system_error& error) {
      keepError(ErrorNumber(error.code()));
    }
  }
  return errorNumber_ == 0;
}

// Moves the finished file onto the target, replacing it, and makes the move
// durable.
bool SaveTarget::moveOntoTarget() {
  auto& files = platform::Files();
  try {
    files.replace(temporary_, file_);
  } catch (const std::system_error& error) {
    keepError(ErrorNumber(error.code()));
    return false;
  }
  placed_ = true;
  try {
    files.flushFolder(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
  } catch (const std::system_error& error) {
    keepError(ErrorNumber(error.code()));
    return false;
  }
  return true;
}

}  // namespace enlazora::formats
