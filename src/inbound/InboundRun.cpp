/*
 * Runs an inbound conversion from start to finish. It checks that the document and the level table
 * exist, claims the table folder, and loads the document. It then runs the seven steps over one
 * shared StepContext, whose StagedTables collects each recreated table in a staging folder. Commit
 * puts the staged files in place only after every step has returned, and an exception before that
 * point skips the commit.
 */
#include "inbound/InboundRun.h"

#include <system_error>

#include "formats/Messages.h"
#include "formats/RunStopped.h"
#include "formats/files/TableFolderClaim.h"
#include "formats/xml/StreamedDocument.h"
#include "inbound/LossNotes.h"
#include "inbound/StagedTables.h"
#include "inbound/StepContext.h"
#include "inbound/Steps.h"

namespace enlazora::inbound {
namespace fs = std::filesystem;
namespace {

bool IsExistingFile(const fs::path& file) {
  std::error_code error;
  return !file.empty() && fs::is_regular_file(file, error);
}

// The preconditions, checked before anything is touched.
void CheckPreconditions(const InboundRequest& request) {
  // The document is checked first, so when both files are missing the stop reason is
  // MissingDocument.
  if (!IsExistingFile(request.document))
    throw RunStopped(StopReason::MissingDocument, messages::kNoExisteArchivo);
  if (!IsExistingFile(request.levelTable))
    throw RunStopped(StopReason::MissingPrerequisite, messages::kNivellariNoEncontrado);
}

void RunSteps(StepContext& context) {
  using Step = void (*)(StepContext&);
  // Each step is announced with its place in this array, counted from 1.
  const Step steps[] = {SubjectsStep,  ActivitiesStep,           TeachersStep,   RoomsStep,
                        CoursesAndClassUnitsStep, SubjectLoadStep, DayPlansStep};
  std::size_t number = 0;
  for (const Step step : steps) {
    context.interaction.stepStarting(++number);
    step(context);
  }
}

}  // namespace

InboundResult RunInbound(const InboundRequest& request, InboundInteraction& interaction) {
  CheckPreconditions(request);
  // Held until the commit has ended; no table is read or written before.
  const auto claim = formats::TableFolderClaim::Take(request.tableFolder, formats::TableFolderClaim::kWait,
                                                     [&interaction] { interaction.waitingForTableFolder(); });
  const auto document = formats::StreamedDocument::load(request.document);
  document.requireExchangeContent(request.document);
  StagedTables tables(request.tableFolder);
  formats::ConversionReport report;
  NoteDocumentLosses(document, report);
  StepContext context{document, request.document, request.levelTable, interaction, tables, report, nullptr, {}, {}};
  RunSteps(context);
  // This is reached only when no step threw.
  tables.commit();
  return {std::move(context.written), std::move(context.PlantillaElegida), std::move(report)};
}

}  // namespace enlazora::inbound
