#include "desktop/RunDetails.h"

#include "desktop/ShownText.h"

namespace enlazora::desktop {
namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

RunDetails InboundDetails(const inbound::InboundResult& result, const std::filesystem::path& tableFolder) {
  RunDetails details;
  details.written.push_back("Tablas escritas en " + ShownPath(tableFolder) + ":");
  for (const inbound::TableRows& table : result.tables)
    details.written.push_back("  " + table.table + ": " + Counted(table.rows, "fila", "filas"));
  return details;
}

RunDetails OutboundDetails(const outbound::OutboundResult& result) {
  RunDetails details;
  details.written.push_back("Resultado: " + ShownPath(result.resultFile));
  details.written.push_back("Horarios de " + Counted(result.teachers, "profesor", "profesores") + " con " +
                            Counted(result.activities, "actividad", "actividades") + ".");
  return details;
}

std::string DetailsText(const RunDetails& details) {
  std::string text;
  for (const std::string& line : details.written) text += line + "\n";
  if (!details.warnings.empty()) {
    text += "\nAvisos:\n";
    for (const std::string& warning : details.warnings) text += "  " + warning + "\n";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace enlazora::desktop
