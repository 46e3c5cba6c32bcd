/*
 * Wraps the system file system so that each operation is counted and logged in next() before it is
 * passed on, and the chosen fault is raised at the chosen count. The fault is raised before the
 * real call, so a failing operation leaves the disk untouched; close is the one exception.
 */
#include "support/FaultyFiles.h"

#include <cstdlib>
#include <system_error>

namespace enlazora::testing {
namespace {
platform::FileSystem& Real() { return platform::SystemFiles(); }
// Every injected failure is the same std::system_error carrying io_error.
[[noreturn]] void IoError() { throw std::system_error(std::make_error_code(std::errc::io_error)); }
}  // namespace

std::string FaultName(Fault fault) {
  switch (fault) {
    case Fault::None: return "none";
    case Fault::Crash: return "crash";
    case Fault::Error: return "error";
    case Fault::TwoErrors: return "two errors";
    case Fault::Exit: return "exit";
  }
  return "?";
}

// Counts and logs the operation before checking anything, so operations() and log() include the
// ones that fail.
void FaultyFiles::next(const char* operation, const std::filesystem::path& file) {
  ++count_;
  log_.push_back(std::string(operation) + " " + file.filename().string());
  // Once a crash has happened, every later operation fails.
  if (dead_) IoError();
  // For example, with step 3 and TwoErrors, operations 3 and 4 throw and operation 5 goes through.
  // A step of 0 never matches, because the first operation has count 1.
  const bool hit = count_ == step_ || (fault_ == Fault::TwoErrors && count_ == step_ + 1);
  if (!hit || fault_ == Fault::None) return;
  struck_ = true;
  // std::_Exit ends the process at once with status 137, without running destructors or flushing
  // streams.
  if (fault_ == Fault::Exit) std::_Exit(137);
  if (fault_ == Fault::Crash) {
    dead_ = true;
    // Closes every handle still open through this wrapper, as the death of the process would,
    // before the crash's error is thrown.
    for (const auto handle : open_) Real().close(handle);
    open_.clear();
  }
  IoError();
}

platform::FileSystem::Handle FaultyFiles::create(const std::filesystem::path& file) {
  next("create", file);
  // The handle is recorded only once the real create has succeeded, so a crash later closes only
  // files that really exist.
  const auto handle = Real().create(file);
  open_.insert(handle);
  return handle;
}

void FaultyFiles::write(Handle file, std::string_view bytes) {
  next("write");
  Real().write(file, bytes);
}

void FaultyFiles::flush(Handle) {
  // Only counted: nothing is flushed, and a fault here is just the error thrown by next().
  next("flush");  // a crash of the program, not of the machine: the cache survives
}

void FaultyFiles::close(Handle file) {
  // After a crash the handle has already been closed, so it is not closed a second time.
  if (dead_) IoError();  // closed when the process died
  open_.erase(file);
  // The real close comes before next(), so even a close that fails through a fault has released
  // the handle and taken it out of open_.
  Real().close(file);  // a failing close lets the file go all the same
  next("close");
}

void FaultyFiles::flushFile(const std::filesystem::path& file) {
  // Counted without flushing, for the same reason as flush.
  next("flushFile", file);
}

void FaultyFiles::flushFolder(const std::filesystem::path& folder) {
  next("flushFolder", folder);
}

void FaultyFiles::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The fault is checked before the rename, so a failing replace leaves both files as they were.
  next("replace", from);
  Real().replace(from, to);
}

void FaultyFiles::remove(const std::filesystem::path& path) {
  next("remove", path);
  Real().remove(path);
}

void FaultyFiles::createFolder(const std::filesystem::path& folder) {
  next("createFolder", folder);
  Real().createFolder(folder);
}

std::vector<std::filesystem::path> FaultyFiles::list(const std::filesystem::path& folder) {
  next("list", folder);
  return Real().list(folder);
}

std::unique_ptr<platform::FolderLock> FaultyFiles::lockFolder(const std::filesystem::path& folder,
                                                            const std::filesystem::path& lockFile) {
  next("lockFolder", lockFile);
  return Real().lockFolder(folder, lockFile);
}

}  // namespace enlazora::testing
