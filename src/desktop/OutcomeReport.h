#pragma once
// The report a hosted window leaves for the host when it closes: the outcome
// flag under section "Transformadores", key "Transformado" of Horalix.ini in
// the program's folder.
#include <filesystem>

namespace enlazora::desktop {

// The outcome flag.
inline constexpr int kOutcomeNone = 0;       // nothing completed (also a run that stopped)
inline constexpr int kOutcomeCompleted = 1;  // a run completed
inline constexpr int kOutcomeNoFile = -1;    // hosted: no file to convert

inline constexpr const char* kReportSection = "Transformadores";
inline constexpr const char* kReportKey = "Transformado";

// Raises platform::ProfileError with a Spanish message when the file cannot
// be written.
void WriteOutcomeReport(const std::filesystem::path& programFolder, int outcome);

}  // namespace enlazora::desktop
