// Texts as the window shows them: core messages and paths.
#include <gtest/gtest.h>

#include "desktop/RunDetails.h"
#include "desktop/ShownText.h"

namespace enlazora::desktop {
namespace {

TEST(ShownText, MessagesBecomeUtf8) {
  EXPECT_EQ(ShownMessage("ATENCIÓN - NIVELLARI.DBF"), "ATENCIÓN - NIVELLARI.DBF");
  // A value of a table that reached a message undecoded.
  EXPECT_EQ(ShownMessage("Aula de M\xFAsica"), "Aula de Música");
  EXPECT_EQ(ShownMessage("cut \xC3"), "cut Ã");
}

TEST(RunDetails, WrittenLinesThenWarnings) {
  inbound::InboundResult inbound;
  inbound.tables = {{"PROFT.DBF", 1}, {"AULAT.DBF", 12}, {"ASIGT.DBF", 0}};
  RunDetails details = InboundDetails(inbound, "/datos/HTEMP");
  EXPECT_EQ(DetailsText(details),
            "Tablas escritas en \"/datos/HTEMP\":\n  PROFT.DBF: 1 fila\n  AULAT.DBF: 12 filas\n  ASIGT.DBF: 0 filas");
  details.warnings = {"primer aviso", "segundo aviso"};
  EXPECT_EQ(DetailsText(details).substr(DetailsText(details).find("\n\n")),
            "\n\nAvisos:\n  primer aviso\n  segundo aviso");

  outbound::OutboundResult outbound;
  outbound.resultFile = "/datos/ResultadoHoralixcentro.xml";
  outbound.teachers = 1;
  outbound.activities = 1;
  EXPECT_EQ(DetailsText(OutboundDetails(outbound)),
            "Resultado: \"/datos/ResultadoHoralixcentro.xml\"\nHorarios de 1 profesor con 1 actividad.");
}

// The run's own warnings, kind after kind, and their count in the main text.
TEST(RunDetails, TheRunsWarningsAndTheirCount) {
  outbound::OutboundResult outbound;
  EXPECT_EQ(CompletedText(OutboundDetails(outbound)), "Proceso finalizado");
  outbound.warnings.add(formats::WarningKind::LessonsNotPlaced, "clases con DIA 0");
  outbound.warnings.add(formats::WarningKind::TeacherNotFound, "profesor ausente");
  const RunDetails details = OutboundDetails(outbound);
  EXPECT_EQ(details.warnings, (std::vector<std::string>{"profesor ausente", "clases con DIA 0"}));
  EXPECT_EQ(CompletedText(details), "Proceso finalizado\n2 avisos: véanse los detalles.");
}

}  // namespace
}  // namespace enlazora::desktop
