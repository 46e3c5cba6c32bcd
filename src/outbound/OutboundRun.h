#pragma once
// The outbound run: the host's tables and its timetable solution SOLUC.DBF
// become an exchange document for Quirenda, written beside the chosen one.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "formats/files/TableFolderClaim.h"
#include "formats/report/ConversionReport.h"

namespace enlazora::outbound {

struct OutboundRequest {
  std::filesystem::path document;                   // the chosen exchange document
  std::filesystem::path tableFolder;
  std::optional<std::filesystem::path> resultFile;  // default: ResultFileFor(document)
};

struct OutboundResult {
  std::filesystem::path resultFile;
  std::size_t teachers = 0;
  std::size_t activities = 0;
  // What the run's rules left out or could not link.
  formats::ConversionReport warnings;
};

// The chosen file's folder, then "ResultadoHoralix" followed by its name.
std::filesystem::path ResultFileFor(const std::filesystem::path& document);

// Told after each teacher's timetable is written: how many are done of all.
using TeacherProgress = std::function<void(std::size_t done, std::size_t total)>;

// Throws RunStopped for the document or PERIODOS.DBF missing, and any other
// exception with its Spanish message when the run stops; no result file is
// left behind and an existing one stays as it was.
// `waitingForTableFolder` is told while another conversion holds the folder.
OutboundResult RunOutbound(const OutboundRequest& request, const TeacherProgress& teacherDone = {},
                           const formats::WhileWaiting& waitingForTableFolder = {});

}  // namespace enlazora::outbound
