/*
 * Runs hacia-quirenda: it builds an outbound request from the parsed line and prints how many
 * teachers and activities were written and to which file, then the warnings. Any exception caught
 * here, a failed --informe file included, prints its message and returns kStopped.
 */
#include <exception>
#include <string>

#include "cli/Commands.h"
#include "cli/WarningOutput.h"
#include "formats/Messages.h"
#include "outbound/OutboundRun.h"
#include "platform/Console.h"
#include "platform/Locations.h"
#include "platform/PathText.h"

namespace enlazora::cli {

int RunHaciaQuirenda(const CommandLine& line) {
  outbound::OutboundRequest request;
  request.document = line.document;
  request.tableFolder = line.option("--tablas").value_or(platform::DefaultTableFolder());
  // Without --resultado, the request keeps its default result file; the summary names the file
  // that the result reports.
  if (const auto resultFile = line.option("--resultado")) request.resultFile = *resultFile;
  try {
    const outbound::OutboundResult result = outbound::RunOutbound(request);
    platform::WriteOutput(std::string(messages::kProcesoFinalizado) + "\nEscritos " + std::to_string(result.teachers) +
                          " profesores y " + std::to_string(result.activities) + " actividades en " +
                          platform::ShownPath(result.resultFile) + "\n");
    ReportWarnings(line, result.warnings);
    return kCompleted;
  } catch (const std::exception& error) {
    platform::WriteError(std::string(error.what()) + "\n");
    return kStopped;
  }
}

}  // namespace enlazora::cli
