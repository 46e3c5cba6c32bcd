/*
 * Runs hacia-horalix. It fills an inbound request from the parsed line, with a default table
 * folder and level table, and answers the day-plan question from --plantilla or else the
 * document's first plan. It then prints the chosen plan and each table's row count before the
 * warnings.
 */
#include <exception>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "cli/WarningOutput.h"
#include "formats/Messages.h"
#include "formats/xml/StreamedDocument.h"
#include "inbound/InboundRun.h"
#include "platform/Arguments.h"
#include "platform/Console.h"
#include "platform/Locations.h"
#include "text/Windows1252.h"

namespace enlazora::cli {
namespace {

// The day plan comes from --plantilla; without it, the first plan of the
// document, as the day-template dialog shows it when it opens.
class CommandLineDayPlan : public inbound::InboundInteraction {
 public:
  explicit CommandLineDayPlan(const std::optional<std::filesystem::path>& plan) {
    // The option's value is kept as UTF-8 and converted to Windows-1252 only when the run asks for
    // it.
    if (plan) plan_ = platform::ArgumentText(*plan);
  }

  std::string chooseDayPlan(const std::filesystem::path& document) override {
    if (plan_) return text::Utf8ToAnsi(*plan_);
    const auto read = formats::StreamedDocument::load(document, {"JORNADAS_ESCOLARES"});
    const auto& plans = read.records("JORNADAS_ESCOLARES");
    // Only the plans block is read, and with no plans the answer is an empty code.
    return plans.empty() ? std::string() : plans.front().value(0);
  }

 private:
  std::optional<std::string> plan_;
};

}  // namespace

int RunHaciaHoralix(const CommandLine& line) {
  inbound::InboundRequest request;
  request.document = line.document;
  request.tableFolder = line.option("--tablas").value_or(platform::DefaultTableFolder());
  request.levelTable = line.option("--niveles").value_or(platform::ProgramFolder() / "NIVELLARI.DBF");
  CommandLineDayPlan dayPlan(line.option("--plantilla"));
  try {
    const inbound::InboundResult result = inbound::RunInbound(request, dayPlan);
    std::string summary = std::string(messages::kProcesoFinalizado) + "\n";
    summary += "Plantilla horaria: " + text::AnsiToUtf8(result.chosenPlan) + "\n";
    for (const auto& table : result.tables)
      summary += table.table + ": " + std::to_string(table.rows) + (table.rows == 1 ? " registro\n" : " registros\n");
    platform::WriteOutput(summary);
    ReportWarnings(line, result.warnings);
    return kCompleted;
  } catch (const std::exception& error) {
    platform::WriteError(std::string(error.what()) + "\n");
    return kStopped;
  }
}

}  // namespace enlazora::cli
