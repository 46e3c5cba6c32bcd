#pragma once
// The system's file system with one fault at operation k (counting from 1):
// a crash (operation k and every later one fail without touching the disk,
// and every file opened through it is closed, as when the process dies), an
// I/O error at k, or I/O errors at k and k + 1. Flushes are counted but not
// done: the crash is the program's, not the machine's, and the disk's cache
// survives it.
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace enlazora::testing {

// Exit: the process ends at operation k at once, as when it is killed.
enum class Fault { None, Crash, Error, TwoErrors, Exit };

std::string FaultName(Fault fault);

class FaultyFiles : public platform::FileSystem {
 public:
  explicit FaultyFiles(Fault fault = Fault::None, int step = 0) : fault_(fault), step_(step) {}

  int operations() const { return count_; }  // how many were asked for
  bool struck() const { return struck_; }     // whether the fault happened
  // Each operation asked for: its name and the name of its file.
  const std::vector<std::string>& log() const { return log_; }

  Handle create(const std::filesystem::path& file) override;
  void write(Handle file, std::string_view bytes) override;
  void flush(Handle file) override;
  void close(Handle file) override;
  void flushFile(const std::filesystem::path& file) override;
  void flushFolder(const std::filesystem::path& folder) override;
  void replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void remove(const std::filesystem::path& path) override;
  void createFolder(const std::filesystem::path& folder) override;
  std::vector<std::filesystem::path> list(const std::filesystem::path& folder) override;
  std::unique_ptr<platform::FolderLock> lockFolder(const std::filesystem::path& folder,
                                                   const std::filesystem::path& lockFile) override;

 private:
  // Counts one operation and raises its fault.
  void next(const char* operation, const std::filesystem::path& file = {});

  Fault fault_;
  int step_;
  int count_ = 0;
  bool struck_ = false;
  bool dead_ = false;
  std::set<Handle> open_;
  std::vector<std::string> log_;
};

}  // namespace enlazora::testing
