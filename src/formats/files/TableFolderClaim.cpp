/*
 * Claims the host's table folder for one conversion. Take first checks that the path is a
 * directory, then tries the lock file every tenth of a second until it gets the lock or the wait
 * runs out. Once it holds the lock, it runs RecoverTableFolder, so a stopped run's leftovers are
 * finished before anything reads the tables. A folder where no lock can be made for lack of write
 * permission gives an unheld claim, unless a stopped run's journal or staging folder is there,
 * which stops the run.
 */
#include "formats/files/TableFolderClaim.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "formats/dbf/TableMessages.h"
#include "formats/files/TableCommit.h"
#include "formats/files/TableFolderMessages.h"
#include "formats/files/TableFolderNames.h"
#include "platform/PathText.h"

namespace enlazora::formats {
namespace fs = std::filesystem;
namespace {

// Whether a stopped run left something that a recovery would have to change.
bool HasLeftovers(const fs::path& folder) {
  // Any error reading the folder ends the scan and counts as no leftovers; the lock file and the
  // undo mark alone do not count, only the journal or a name such as ".enlazora-entrada-3".
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto name = platform::PathUtf8(it->path().filename());
    if (name == names::kJournal || name.starts_with(names::kStagingPrefix)) return true;
  }
  return false;
}

// Only these three codes mean the folder cannot be written to; any other failure to lock stops the
// run.
bool IsReadOnly(const std::error_code& error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
         error == std::errc::read_only_file_system;
}

}  // namespace

TableFolderClaim TableFolderClaim::Take(const fs::path& folder, std::chrono::milliseconds wait,
                                        const WhileWaiting& whileWaiting) {
  std::error_code status;
  // A path that is not a directory, or whose status cannot be read, gives an unheld claim without
  // an error.
  if (!fs::is_directory(folder, status)) return TableFolderClaim(nullptr);

  // The deadline is on the steady clock, so changing the system time does not lengthen or shorten
  // the wait.
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  std::unique_ptr<platform::FolderLock> lock;
  for (;;) {
    try {
      lock = platform::Files().lockFolder(folder, names::kLock);
    } catch (const std::system_error& error) {
      if (!IsReadOnly(error.code()))
        throw TableFolderError("No se puede reservar " + messages::TableFolderText(folder) +
                               " para esta conversión: " + dbf::DescribeFileError(error.code()) +
                               "; no se ha cambiado nada.");
      // No lock file can be made here: a folder only to read.
      if (HasLeftovers(folder))
        throw TableFolderError("Una conversión anterior dejó a medias el cambio de las tablas en " +
                               messages::TableFolderText(folder) +
                               " y no se puede terminar sin permiso para escribir en ella.");
      return TableFolderClaim(nullptr);
    }
    // A null lock with no exception means another run holds the folder, so the loop tries again.
    if (lock) break;
    // The deadline is checked after an attempt, so even a zero wait tries once; with the default
    // 5000 ms and 100 ms sleeps, that is about fifty attempts.
    if (std::chrono::steady_clock::now() >= giveUp)
      throw TableFolderBusy("Otra conversión está trabajando con " + messages::TableFolderText(folder) +
                            ". Espere a que termine y vuelva a intentarlo; no se ha cambiado nada.");
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Recovery runs only under the lock. If it throws, the local lock is destroyed and the folder is
  // let go.
  RecoverTableFolder(folder);
  return TableFolderClaim(std::move(lock));
}

}  // namespace enlazora::formats
