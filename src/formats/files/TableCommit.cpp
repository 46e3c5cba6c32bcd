#include "formats/files/TableCommit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

#include "formats/dbf/TableMessages.h"
#include "formats/files/TableFolderMessages.h"
#include "platform/PathText.h"
#include "formats/files/TableFolderNames.h"
#include "platform/FileSystem.h"

namespace enlazora::formats {
namespace fs = std::filesystem;
using messages::TableFolderText;
namespace {


bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

fs::path Parked(const fs::path& staging, const std::string& name) {
  return staging / (std::string(names::kParkedPrefix) + name);
}

// A failed file operation and the file it was about.
struct Failure {
  std::string file;
  std::error_code cause;
  std::string describe() const { return file + ": " + dbf::DescribeFileError(cause); }
};

// Runs one file operation, naming its file when it fails.
template <typename Operation>
void Step(const fs::path& file, Operation operation) {
  try {
    operation();
  } catch (const std::system_error& error) {
    throw Failure{platform::PathUtf8(file.filename()), error.code()};
  }
}

void WriteDurably(const fs::path& file, std::string_view bytes) {
  auto& files = platform::Files();
  Step(file, [&] {
    platform::OpenFile out(files.create(file));
    files.write(out.handle(), bytes);
    files.flush(out.handle());
    out.close();
  });
}

void FlushFolder(const fs::path& folder) {
  Step(folder, [&] { platform::Files().flushFolder(folder); });
}

void Remove(const fs::path& path) {
  Step(path, [&] { platform::Files().remove(path); });
}

void Move(const fs::path& from, const fs::path& to) {
  Step(from, [&] { platform::Files().replace(from, to); });
}

// The moves of a decided commit, from whatever point a stop left them at: an
// old file is moved aside unless it already is; then every new file still in
// the staging folder is moved in. Every old file is aside before the first
// new one moves, so an old file found in place was never replaced.
void MoveForward(const fs::path& folder, const fs::path& staging, const CommitJournal& journal) {
  for (const auto& name : journal.parked)
    if (!Exists(Parked(staging, name)) && Exists(folder / name)) Move(folder / name, Parked(staging, name));
  for (const auto& name : journal.placed)
    if (Exists(staging / name)) Move(staging / name, folder / name);
}

// The moves undone, from whatever point: a new file that left the staging
// folder goes back into it; then every old file aside comes back.
void MoveBack(const fs::path& folder, const fs::path& staging, const CommitJournal& journal) {
  for (auto name = journal.placed.rbegin(); name != journal.placed.rend(); ++name)
    if (!Exists(staging / *name) && Exists(folder / *name)) Move(folder / *name, staging / *name);
  for (auto name = journal.parked.rbegin(); name != journal.parked.rend(); ++name)
    if (Exists(Parked(staging, *name))) Move(Parked(staging, *name), folder / *name);
}

// Removes a staging folder and the files in it. One that holds a folder of
// its own was not left by this program as it is now: it stays.
void RemoveStagingFolder(const fs::path& staging) {
  auto& files = platform::Files();
  std::vector<fs::path> entries;
  Step(staging, [&] { entries = files.list(staging); });
  for (const auto& entry : entries) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(entry, error))) return;
  }
  for (const auto& entry : entries) Remove(entry);
  Remove(staging);
}

// Step 4, once the moves of either direction are durable: the journal goes
// first, so that nothing is left to finish; then the mark of an undo and the
// staging folder.
void EndCommit(const fs::path& folder, const fs::path& staging) {
  Remove(folder / names::kJournal);
  FlushFolder(folder);
  Remove(folder / names::kUndo);
  if (Exists(staging)) RemoveStagingFolder(staging);
}

void FlushMoves(const fs::path& folder, const fs::path& staging) {
  FlushFolder(folder);
  FlushFolder(staging);
}

TableFolderError Unchanged(const fs::path& folder, const Failure& failure) {
  return TableFolderError("No se puede reemplazar " + failure.file + " en " + TableFolderText(folder) + " (" +
                          dbf::DescribeFileError(failure.cause) + "); las tablas quedan como estaban.");
}

TableFolderError PendingForward(const fs::path& folder, const fs::path& staging, const Failure& failure) {
  return TableFolderError("No se puede terminar de reemplazar las tablas en " + TableFolderText(folder) + " (" +
                          failure.describe() + "). Las tablas anteriores se guardan en " +
                          platform::ShownPath(staging) +
                          "; la próxima conversión que se inicie terminará de colocar las nuevas.");
}

TableFolderError AwaitingForward(const fs::path& folder, const fs::path& staging, const Failure& failure) {
  return TableFolderError("No se puede terminar de reemplazar las tablas en " + TableFolderText(folder) + " (" +
                          failure.describe() + "). Las tablas nuevas esperan en " + platform::ShownPath(staging) +
                          "; la próxima conversión que se inicie las colocará.");
}

TableFolderError PendingBack(const fs::path& folder, const fs::path& staging, const Failure& failure,
                             const Failure& undoFailure) {
  return TableFolderError("No se puede reemplazar " + failure.file + " en " + TableFolderText(folder) + " (" +
                          dbf::DescribeFileError(failure.cause) + ") ni reponer todas las tablas anteriores (" +
                          undoFailure.describe() + "). Las tablas anteriores se guardan en " +
                          platform::ShownPath(staging) + "; la próxima conversión que se inicie las repondrá.");
}

// The commit decided and a move failed: undone, or left marked for undoing.
[[noreturn]] void Undo(const fs::path& folder, const fs::path& staging, const CommitJournal& journal,
                       const Failure& failure) {
  try {
    WriteDurably(folder / names::kUndo, "");
    FlushFolder(folder);
  } catch (const Failure& markFailure) {
    // Without its mark an undo could be taken for the commit and finished
    // the other way: the commit stays to be finished, in the direction that
    // the files on disk tell the next run.
    try {
      Remove(folder / names::kUndo);
    } catch (const Failure&) {
    }
    if (Exists(folder / names::kUndo)) throw PendingBack(folder, staging, failure, markFailure);
    throw PendingForward(folder, staging, failure);
  }
  try {
    MoveBack(folder, staging, journal);
    FlushMoves(folder, staging);
  } catch (const Failure& undoFailure) {
    throw PendingBack(folder, staging, failure, undoFailure);
  }
  try {
    EndCommit(folder, staging);
  } catch (const Failure&) {
    // the tables are back; the next run removes what is left
  }
  throw Unchanged(folder, failure);
}

std::optional<std::string> ReadJournal(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Failure{platform::PathUtf8(file.filename()), std::make_error_code(std::errc::io_error)};
  return text.str();
}

bool JournalDecides(const fs::path& file) {
  try {
    const auto text = ReadJournal(file);
    return text && ParseJournal(*text);
  } catch (const Failure&) {
    return true;  // unreadable now: the next run decides
  }
}

bool IsStagingFolder(const fs::path& entry) {
  std::error_code error;
  return platform::PathUtf8(entry.filename()).starts_with(names::kStagingPrefix) &&
         fs::is_directory(fs::symlink_status(entry, error));
}

void FinishLeftCommit(const fs::path& folder) {
  const fs::path journalFile = folder / names::kJournal;
  const auto text = ReadJournal(journalFile);
  if (!text) return;
  if (const auto journal = ParseJournal(*text)) {
    const fs::path staging = folder / journal->staging;
    if (fs::is_directory(staging)) {
      if (Exists(folder / names::kUndo))
        MoveBack(folder, staging, *journal);
      else
        MoveForward(folder, staging, *journal);
      FlushMoves(folder, staging);
    }
  }
  // A journal that does not read back whole was cut short before the
  // decision: nothing moved.
  Remove(journalFile);
  FlushFolder(folder);
}

}  // namespace

void CommitStagedFiles(const fs::path& folder, const CommitJournal& journal) {
  auto& files = platform::Files();
  const fs::path staging = folder / journal.staging;
  try {
    for (const auto& name : journal.placed) Step(staging / name, [&] { files.flushFile(staging / name); });
    FlushFolder(staging);
  } catch (const Failure& failure) {
    throw Unchanged(folder, failure);
  }

  const fs::path journalFile = folder / names::kJournal;
  try {
    WriteDurably(journalFile, JournalText(journal));
    FlushFolder(folder);
  } catch (const Failure& failure) {
    // Not known to be decided, and nothing moved: the journal goes. One that
    // stays decides the commit if it reads back whole.
    try {
      Remove(journalFile);
      FlushFolder(folder);
    } catch (const Failure&) {
    }
    if (JournalDecides(journalFile)) throw AwaitingForward(folder, staging, failure);
    throw Unchanged(folder, failure);
  }

  try {
    MoveForward(folder, staging, journal);
    FlushMoves(folder, staging);
  } catch (const Failure& failure) {
    Undo(folder, staging, journal, failure);
  }
  try {
    EndCommit(folder, staging);
  } catch (const Failure&) {
    // The new tables are in place for good; the next run removes the rest.
  }
}

void DiscardStaging(const fs::path& folder, const fs::path& staging) {
  if (Exists(folder / names::kJournal)) return;
  try {
    RemoveStagingFolder(staging);
  } catch (const Failure&) {
  }
}

void RecoverTableFolder(const fs::path& folder) {
  try {
    std::vector<fs::path> entries;
    Step(folder, [&] { entries = platform::Files().list(folder); });
    const auto has = [&](std::string_view name) {
      return std::any_of(entries.begin(), entries.end(), [&](const fs::path& e) { return e.filename() == name; });
    };
    if (has(names::kJournal)) FinishLeftCommit(folder);
    if (has(names::kUndo)) Remove(folder / names::kUndo);
    for (const auto& entry : entries)
      if (IsStagingFolder(entry)) RemoveStagingFolder(entry);
  } catch (const Failure& failure) {
    throw TableFolderError("No se puede terminar el cambio de tablas que una conversión anterior dejó a medias en " +
                           TableFolderText(folder) + " (" + failure.describe() +
                           "); no se ha cambiado nada más. Vuelva a intentarlo.");
  }
}

}  // namespace enlazora::formats
