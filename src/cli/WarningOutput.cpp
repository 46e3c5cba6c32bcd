/*
 * Shows a run's warnings kind by kind, in the order of kWarningKinds. PrintWarnings caps each kind
 * for the console, WriteWarningFile puts every case into a file through a temporary sibling, and
 * ReportWarnings ties both to --informe. The file is written first, so the console's note can
 * point at it.
 */
#include "cli/WarningOutput.h"

#include <fstream>
#include <random>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/Console.h"
#include "platform/PathText.h"

namespace enlazora::cli {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = "Aviso: ";

void WriteAll(std::ostream& out, const formats::ConversionReport& report) {
  for (const formats::WarningKind kind : formats::kWarningKinds)
    for (const formats::Warning* warning : report.ofKind(kind)) out << kPrefix << warning->text << '\n';
}

std::string FullListNote(const std::optional<fs::path>& fullList) {
  if (fullList) return "la lista completa está en " + platform::ShownPath(*fullList);
  return "la lista completa se obtiene con --informe FICHERO";
}

std::runtime_error NotWritten(const fs::path& file, const std::string& cause) {
  return std::runtime_error("No se pudo escribir el informe " + platform::ShownPath(file) + ": " + cause + ".");
}

}  // namespace

void PrintWarnings(std::ostream& out, const formats::ConversionReport& report,
                   const std::optional<fs::path>& fullList) {
  for (const formats::WarningKind kind : formats::kWarningKinds) {
    const auto cases = report.ofKind(kind);
    // Example: a kind with 21 cases exceeds kMaxShownOfKind (20), so 5 lines are printed, then a
    // line with the count 21 and the kind's description. A kind with exactly 20 cases has all of
    // them printed.
    const bool summed = cases.size() > kMaxShownOfKind;
    const std::size_t shown = summed ? kShownWhenSummed : cases.size();
    for (std::size_t i = 0; i < shown; ++i) out << kPrefix << cases[i]->text << '\n';
    if (summed)
      out << kPrefix << cases.size() << ' ' << formats::KindDescription(kind) << " en total; se muestran los "
          << shown << " primeros casos (" << FullListNote(fullList) << ").\n";
  }
}

void WriteWarningFile(const fs::path& file, const formats::ConversionReport& report) {
  // Written beside the file and renamed over it when complete.
  fs::path partial = file;
  // The random suffix makes a clash with another run's temporary file beside the same target
  // unlikely.
  partial += ".parcial-" + std::to_string(std::random_device{}());
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw NotWritten(file, "no se puede crear el fichero");
    if (report.empty()) out << "Sin avisos.\n";
    WriteAll(out, report);
    out.flush();
    // The stream is checked after the flush, so a failed write is caught before any rename could
    // replace an earlier report.
    if (!out) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      throw NotWritten(file, "la escritura falló");
    }
  }
  std::error_code error;
  fs::rename(partial, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw NotWritten(file, error.message());
  }
}

void ReportWarnings(const CommandLine& line, const formats::ConversionReport& report) {
  const std::optional<fs::path> fullList = line.option("--informe");
  std::ostringstream shown;
  if (fullList) {
    try {
      WriteWarningFile(*fullList, report);
    } catch (...) {
      PrintWarnings(shown, report, std::nullopt);
      platform::WriteOutput(shown.str());
      throw;
    }
  }
  PrintWarnings(shown, report, fullList);
  platform::WriteOutput(shown.str());
}

}  // namespace enlazora::cli
