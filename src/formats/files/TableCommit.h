#pragma once
// Putting a set of new files in the place of the old ones in the host's table
// folder, all or nothing, whatever stops the program on the way (a crash, a
// power cut, an error of the disk):
//
// 1. The new files, built in a staging folder inside the table folder, are
//    flushed to the disk.
// 2. The journal (CommitJournal.h) is written and flushed, then the folder:
//    from here on the commit is decided.
// 3. The old files are moved aside into the staging folder, then the new ones
//    into the table folder; the folder is flushed.
// 4. The journal is removed and the folder flushed: the commit has ended.
//    Only then does the staging folder go, with the old files in it.
//
// A run that stops between 2 and 4 leaves the journal; the next conversion
// started on the folder finishes the moves (RecoverTableFolder). When a move
// fails, the run undoes the commit and marks it so (names::kUndo) before
// moving anything back, so that a stop while undoing is undone in turn.
#include <filesystem>
#include <stdexcept>

#include "formats/files/CommitJournal.h"

namespace enlazora::formats {

// A commit or a recovery that could not be done; the message, in Spanish,
// says what became of the tables and where any old ones are kept.
class TableFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Steps 1 to 4 for the files the journal names. Raises TableFolderError when
// it cannot complete: the folder then holds the old files, or, when even that
// fails, the journal that lets the next run finish.
void CommitStagedFiles(const std::filesystem::path& folder, const CommitJournal& journal);

// Removes a staging folder whose run ends without committing, unless the
// journal of an unfinished commit still needs it. Errors are not reported:
// the next run removes what is left.
void DiscardStaging(const std::filesystem::path& folder, const std::filesystem::path& staging);

// Finishes a commit that a stopped run left in the folder (forward once
// decided, back once being undone), then removes what such runs left behind:
// the journal, the mark of an undo and staging folders. Nothing to do leaves
// the folder untouched. Raises TableFolderError, changing nothing more, when
// the folder cannot be read or a file cannot be moved.
void RecoverTableFolder(const std::filesystem::path& folder);

}  // namespace enlazora::formats
