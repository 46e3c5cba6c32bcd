#include "inbound/StagedTables.h"

#include <algorithm>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include "formats/dbf/DbfTable.h"
#include "formats/dbf/TableMessages.h"
#include "formats/files/TableCommit.h"
#include "formats/files/TableFolderMessages.h"
#include "formats/files/TableFolderNames.h"
#include "inbound/InboundError.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "text/Clipper.h"

namespace enlazora::inbound {
namespace fs = std::filesystem;
using platform::PathUtf8;

namespace {

// File names compare as the host's file system does: without regard to the
// case of the letters A to Z ("aulat.dbf" is AULAT.DBF).
std::string FileKey(const fs::path& name) { return text::UpperAsciiLetters(PathUtf8(name)); }

std::string IndexFileOf(const std::string& table) {
  return PathUtf8(fs::path(table).replace_extension(".MDX"));
}

fs::path NewStagingFolder(const fs::path& folder) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = folder / (std::string(formats::names::kStagingPrefix) + std::to_string(random()));
    try {
      platform::Files().createFolder(candidate);
      return candidate;
    } catch (const std::system_error& error) {
      if (error.code() != std::errc::file_exists) break;
    }
  }
  throw InboundError(formats::messages::TableFolderNotWritable(folder));
}

// The files the steps left in the staging folder, each to take the place of
// the file of its name: the tables in the order they were recreated, then any
// other file put beside them (a table's index), by name.
std::vector<std::string> StagedFiles(const fs::path& staging, const std::vector<std::string>& tables) {
  std::vector<std::string> files = tables;
  std::vector<std::string> companions;
  for (const auto& entry : fs::directory_iterator(staging)) {
    const auto name = PathUtf8(entry.path().filename());
    if (!entry.is_regular_file() || std::find(files.begin(), files.end(), name) != files.end()) continue;
    companions.push_back(name);
  }
  std::sort(companions.begin(), companions.end());
  files.insert(files.end(), companions.begin(), companions.end());
  return files;
}

}  // namespace

StagedTables::StagedTables(const fs::path& tableFolder) : folder_(tableFolder) {
  std::error_code error;
  if (!fs::is_directory(folder_, error))
    throw InboundError(formats::messages::TableFolderMissing(folder_));
  staging_ = NewStagingFolder(folder_);
}

StagedTables::~StagedTables() { formats::DiscardStaging(folder_, staging_); }

fs::path StagedTables::recreate(const std::string& table, const std::vector<formats::FieldDef>& fields,
                                OldIndex oldIndex, const std::vector<formats::IndexDef>& indexes) {
  const fs::path file = staging_ / table;
  formats::DbfTable::create(file, fields, indexes);
  if (std::find(replaced_.begin(), replaced_.end(), table) == replaced_.end()) replaced_.push_back(table);
  if (oldIndex == OldIndex::Deleted) deleteOnCommit(IndexFileOf(table));
  return file;
}

fs::path StagedTables::staged(const std::string& table) const { return staging_ / table; }

void StagedTables::deleteOnCommit(const std::string& file) {
  if (std::find(deleted_.begin(), deleted_.end(), file) == deleted_.end()) deleted_.push_back(file);
}

std::vector<fs::path> StagedTables::existingTargets(const std::vector<std::string>& placed) const {
  std::set<std::string> wanted;
  for (const auto& name : placed) wanted.insert(FileKey(name));
  for (const auto& name : deleted_) wanted.insert(FileKey(name));
  std::vector<fs::path> targets;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (entry.path() == staging_) continue;
    if (wanted.contains(FileKey(entry.path().filename()))) targets.push_back(entry.path());
  }
  std::sort(targets.begin(), targets.end());
  return targets;
}

std::vector<platform::FileLock> StagedTables::takeTargets(const std::vector<fs::path>& targets) const {
  std::vector<platform::FileLock> locks;
  for (const auto& target : targets) {
    // A folder of a table's name would be moved away with the old tables and
    // deleted with them: it is not ours to replace.
    std::error_code status;
    if (fs::is_directory(fs::symlink_status(target, status)))
      throw InboundError("No se puede reemplazar " + PathUtf8(target.filename()) + " en " +
                         formats::messages::TableFolderText(folder_) +
                         ": en su lugar hay una carpeta; las tablas quedan como estaban.");
    if (auto lock = platform::FileLock::tryExclusive(target)) {
      locks.push_back(std::move(*lock));
      continue;
    }
    std::error_code error;
    if (!fs::exists(target, error)) continue;  // gone meanwhile: nothing to take
    throw formats::dbf::TableHeldElsewhere(PathUtf8(target.filename()));
  }
  // Where a file open even by us cannot be moved (Windows), the check has to do.
  if (platform::ReplacingNeedsTargetClosed()) locks.clear();
  return locks;
}

void StagedTables::commit() {
  formats::CommitJournal journal;
  std::vector<fs::path> targets;
  try {
    journal.placed = StagedFiles(staging_, replaced_);
    targets = existingTargets(journal.placed);
  } catch (const fs::filesystem_error&) {
    throw InboundError(formats::messages::TableFolderNotReadable(folder_));
  }
  // Held until the new tables are in place, so that no other program can
  // open an old table between the check and the move.
  const auto heldTargets = takeTargets(targets);
  journal.staging = PathUtf8(staging_.filename());
  for (const auto& target : targets) journal.parked.push_back(PathUtf8(target.filename()));
  formats::CommitStagedFiles(folder_, journal);
}

}  // namespace enlazora::inbound
