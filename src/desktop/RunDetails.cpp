/*
 * Turns a finished run's result into the lines of the completion box. InboundDetails and
 * OutboundDetails each fill a RunDetails with the lines about what was written plus the report's
 * warnings. CompletedText then builds the box's main text from that RunDetails, and DetailsText
 * builds its detailed text. Warnings are gathered kind by kind in the order formats::kWarningKinds
 * lists them, so the detailed text groups them by kind.
 */
#include "desktop/RunDetails.h"

#include "desktop/ShownText.h"
#include "formats/Messages.h"
#include "platform/PathText.h"

namespace enlazora::desktop {
namespace {

using platform::ShownPath;

// The singular is used only for exactly 1: Counted(1, "fila", "filas") gives "1 fila", while
// Counted(0, ...) gives "0 filas".
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The run's warnings, kind after kind as the command line shows them.
std::vector<std::string> WarningLines(const formats::ConversionReport& report) {
  std::vector<std::string> lines;
  for (const formats::WarningKind kind : formats::kWarningKinds)
    for (const formats::Warning* warning : report.ofKind(kind)) lines.push_back(warning->text);
  return lines;
}

}  // namespace

RunDetails InboundDetails(const inbound::InboundResult& result, const std::filesystem::path& tableFolder) {
  RunDetails details;
  details.written.push_back("Tablas escritas en " + ShownPath(tableFolder) + ":");
  for (const inbound::TableRows& table : result.tables)
    details.written.push_back("  " + table.table + ": " + Counted(table.rows, "fila", "filas"));
  details.warnings = WarningLines(result.warnings);
  return details;
}

RunDetails OutboundDetails(const outbound::OutboundResult& result) {
  RunDetails details;
  details.written.push_back("Resultado: " + ShownPath(result.resultFile));
  details.written.push_back("Horarios de " + Counted(result.teachers, "profesor", "profesores") + " con " +
                            Counted(result.activities, "actividad", "actividades") + ".");
  details.warnings = WarningLines(result.warnings);
  return details;
}

std::string CompletedText(const RunDetails& details) {
  std::string text = messages::kProcesoFinalizado;
  if (!details.warnings.empty())
    text += "\n" + Counted(details.warnings.size(), "aviso", "avisos") + ": véanse los detalles.";
  return text;
}

std::string DetailsText(const RunDetails& details) {
  std::string text;
  for (const std::string& line : details.written) text += line + "\n";
  if (!details.warnings.empty()) {
    text += "\nAvisos:\n";
    // Warnings sit under their own heading after a blank line, each indented like the table lines.
    for (const std::string& warning : details.warnings) text += "  " + warning + "\n";
  }
  // Drops the newline the last line added, so the text never ends in a line break. With no written
  // lines and no warnings, the text stays empty.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace enlazora::desktop
