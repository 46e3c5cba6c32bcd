#pragma once
// The journal of a commit into the host's table folder: one text file that
// names the staging folder, the old files to move aside into it and the new
// files to move out of it into the table folder. Once it is durably written
// the commit is decided; a journal cut short by a crash does not read back
// and decides nothing.
//
//   enlazora-journal 1
//   staging .enlazora-entrada-1234
//   park ASIGNOMT.DBF
//   place ASIGNOMT.DBF
//   end 0123456789abcdef        (FNV-1a 64 of every byte before this line)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enlazora::formats {

struct CommitJournal {
  std::string staging;              // folder name inside the table folder
  std::vector<std::string> parked;  // old files of the table folder moved aside
  std::vector<std::string> placed;  // new files of the staging folder moved in
};

std::string JournalText(const CommitJournal& journal);

// Nothing when the text is not a whole journal.
std::optional<CommitJournal> ParseJournal(std::string_view text);

}  // namespace enlazora::formats
