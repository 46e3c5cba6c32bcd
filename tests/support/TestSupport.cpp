/*
 * Shared test helpers for both platforms: a uniquely named scratch folder that is emptied and
 * removed on destruction, whole-file reads and writes, and folder snapshots that map each relative
 * path to its bytes so that ChangedFiles can compare two of them. SnapshotFolder reads each file
 * through ReadBytes, and where there are no POSIX permissions a file that cannot be read is
 * recorded by its size.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace enlazora::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
  // The clock reading, a process-wide counter and a random number together keep two folders apart
  // even when they are made in the same tick by threads or by parallel test processes.
  const auto name = "enlazora-test-" + std::to_string(clock) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(random());
  path_ = fs::temp_directory_path() / name;
  fs::create_directories(path_);
}

// Every call takes `ignored`, so errors are dropped rather than thrown; owner rights go back on
// every entry and on the folder before remove_all, which could otherwise fail on an unwritable
// folder.
TempFolder::~TempFolder() {
  std::error_code ignored;
  // Give back write permission that a test may have taken away.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string InQuotes(const fs::path& path) {
  // u8string gives UTF-8 bytes on Windows too, where string() would use the code page.
  const std::u8string text = path.u8string();
  return "\"" + std::string(text.begin(), text.end()) + "\"";
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing or unreadable file throws runtime_error, which SnapshotOfFile catches.
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // binary keeps the bytes unchanged, with no CRLF translation on Windows.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << bytes;
}

// Windows lets nobody read a table that another program holds without sharing: its size stands for it.
static std::string SnapshotOfFile(const fs::path& file) {
  try {
    return ReadBytes(file);
  } catch (const std::runtime_error&) {
    // With POSIX permissions an unreadable file comes from the test itself, so the exception goes
    // on.
    if (HasPosixPermissions()) throw;
    return "<held by another program, " + std::to_string(fs::file_size(file)) + " bytes>";
  }
}

std::map<std::string, std::string> SnapshotFolder(const fs::path& folder) {
  std::map<std::string, std::string> snapshot;
  // A missing folder gives an empty snapshot, so ChangedFiles reports every file a run created
  // there as added.
  if (!fs::exists(folder)) return snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // generic_string uses '/', so keys match on every platform; folders are entered as "<folder>",
    // so an added empty folder is noticed too.
    const auto relative = fs::relative(entry.path(), folder).generic_string();
    snapshot[relative] = entry.is_regular_file() ? SnapshotOfFile(entry.path()) : std::string("<folder>");
  }
  return snapshot;
}

std::string ChangedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
  std::string names;
  // Removed or changed names come first, in sorted order, then added ones: before {a, b}, after {b
  // changed, c} gives "a b c ".
  for (const auto& [name, bytes] : before)
    if (!after.contains(name) || after.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : after)
    if (!before.contains(name)) names += name + " ";
  return names;
}

fs::path TestsFile(const std::string& relative) { return fs::path(ENLAZORA_TESTS_DIR) / relative; }

}  // namespace enlazora::testing
