#pragma once
// How enlazora-cli shows the warnings of a completed run: after its summary,
// one "Aviso: " line per case, a kind with many cases summed up by its count
// and its first few; with --informe FICHERO, the whole list in a UTF-8 file.
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "cli/CommandLine.h"
#include "formats/report/ConversionReport.h"

namespace enlazora::cli {

// Cases of one kind shown one by one up to this many; past it, only the first
// kShownWhenSummed and the count.
constexpr std::size_t kMaxShownOfKind = 20;
constexpr std::size_t kShownWhenSummed = 5;

// fullList: where the whole list is written, when it is.
void PrintWarnings(std::ostream& out, const formats::ConversionReport& report,
                   const std::optional<std::filesystem::path>& fullList);

// Every case, none summed up. Raises an error with a Spanish message when the
// file cannot be written; a file left from before stays whole then.
void WriteWarningFile(const std::filesystem::path& file, const formats::ConversionReport& report);

// After a completed run's summary: prints the warnings and writes the file
// that --informe names.
void ReportWarnings(const CommandLine& line, const formats::ConversionReport& report);

}  // namespace enlazora::cli
