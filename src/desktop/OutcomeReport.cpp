/*
 * Writes the outcome flag, as decimal text, into the report file beside the program, found with
 * letter case ignored, through the platform's profile-string writer.
 */
#include "desktop/OutcomeReport.h"

#include <string>

#include "desktop/ProgramFiles.h"
#include "platform/ProfileFile.h"

namespace enlazora::desktop {

void WriteOutcomeReport(const std::filesystem::path& programFolder, int outcome) {
  platform::WriteProfileString(FileInFolder(programFolder, kReportFileName), kReportSection, kReportKey,
                               std::to_string(outcome));
}

}  // namespace enlazora::desktop
