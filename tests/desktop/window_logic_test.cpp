// The main window's decisions, driven through a front end that the test
// answers for: the host's command line, both runs to their end, the runs'
// stops and errors, the outcome report and help.
#include <gtest/gtest.h>

#include "desktop/support/FakeWindow.h"
#include "desktop/RunProgress.h"
#include "formats/Messages.h"
#include "formats/files/TableFolderClaim.h"

namespace enlazora::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kNoFile = messages::kNoExisteArchivo;
const std::string kDone = messages::kProcesoFinalizado;

// The command line decides whether the window is hosted and what runs when it
// is shown. Every run here meets a cancelled file dialog.
TEST(WindowLogic, CommandLine) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool hostExists;
    bool hosted;
    std::optional<std::uint32_t> embeddedIn;
    bool runs;
    const char* error;
  } cases[] = {
      {"no arguments", {}, true, false, std::nullopt, false, nullptr},
      {"one argument", {"exportar"}, true, false, std::nullopt, false, nullptr},
      {"three arguments", {"exportar", "1A2B", "x"}, true, false, std::nullopt, false, nullptr},
      {"EXPORTAR 1A2B", {"EXPORTAR", "1A2B"}, true, true, 0x1A2B, true, nullptr},
      {"12345 is hexadecimal", {"importar", "12345"}, true, true, 0x12345, true, nullptr},
      {"blank before the word", {" exportar", "1A2B"}, true, true, 0x1A2B, false, nullptr},
      {"other word", {"convertir", "1A2B"}, true, true, 0x1A2B, false, nullptr},
      {"bad handle", {"exportar", "XYZ"}, true, false, std::nullopt, true, "'$XYZ' no es un valor entero válido"},
      {"no such host window", {"exportar", "1A2B"}, false, false, 0x1A2B, true,
       "No se encuentra la ventana 1A2B de Horalix: Enlazora trabaja como ventana independiente."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogicBench bench;
    bench.window.hostExists = c.hostExists;
    desktop::WindowLogic& logic = bench.create(c.arguments);
    EXPECT_EQ(logic.hosted(), c.hosted);
    EXPECT_EQ(logic.hostedIndicator(), c.hosted ? 2 : 0);
    EXPECT_EQ(bench.window.embeddedIn, c.embeddedIn);
    EXPECT_EQ(bench.window.errors, c.error ? Lines{c.error} : Lines{});
    EXPECT_EQ(logic.outcome(), 0);

    logic.shown();
    EXPECT_EQ(bench.window.offered.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(bench.window.messages, c.runs ? Lines{kNoFile} : Lines{});
    // A hosted run that finds no file reports -1 and closes the window.
    const bool closedByRun = c.runs && c.hosted;
    EXPECT_EQ(bench.window.closed, closedByRun);
    if (!closedByRun) bench.window.closeWindow();
    EXPECT_EQ(bench.iniText(), !c.hosted ? ""
                               : std::string("[Transformadores]\r\nTransformado=") + (c.runs ? "-1" : "0") + "\r\n");
  }
}

TEST(WindowLogic, StandaloneInboundRunCompletes) {
  LogicBench bench;
  bench.writeSchoolWithTwoPlans();
  bench.window.files = {bench.document()};
  bench.window.dayPlan = " J2\t";  // handed back without what surrounds it
  bool busyWhileAsked = false;
  bench.window.whileDayPlan = [&] { busyWhileAsked = bench.window.busy; };
  desktop::WindowLogic& logic = bench.create();
  logic.shown();
  logic.inboundClicked();

  EXPECT_EQ(bench.window.errors, Lines{});
  EXPECT_EQ(bench.window.messages, Lines{kDone});
  EXPECT_EQ(bench.window.dayPlanDocuments, std::vector<fs::path>{bench.document()});
  EXPECT_TRUE(busyWhileAsked);
  EXPECT_FALSE(bench.window.busy);
  EXPECT_EQ(logic.outcome(), 1);
  EXPECT_EQ(logic.PlantillaElegida(), "J2");
  EXPECT_EQ(logic.ArchivoXML(), bench.document());
  EXPECT_FALSE(logic.conversionsEnabled());
  EXPECT_FALSE(bench.window.conversionsEnabled);
  // The details name the folder and each table the run wrote, with its rows.
  ASSERT_EQ(bench.window.details.size(), 1u);
  const std::string& details = bench.window.details.front();
  const std::u8string folder = bench.tables().u8string();
  EXPECT_EQ(details.rfind("Tablas escritas en \"" + std::string(folder.begin(), folder.end()) + "\":\n", 0), 0u)
      << details;
  for (const char* line : {"  ASIGNOMT.DBF: ", "  ASIGNOMT2.DBF: ", "  PROFT.DBF: 1 fila\n", "  AULAT.DBF: 1 fila\n",
                           "  CURSOST.DBF: 2 filas\n", "  GRUPOST.DBF: 2 filas\n", "  ASIGT.DBF: ", "  DIASHORAST.DBF: ",
                           "  DIASHORAST2.DBF: ", "  PERIODOS.DBF: 1 fila"}) {
    EXPECT_NE(details.find(line), std::string::npos) << line << " in\n" << details;
  }
  EXPECT_FALSE(bench.window.closed);  // stand-alone: the window stays
  bench.window.closeWindow();
  EXPECT_FALSE(fs::exists(bench.ini()));
}

TEST(WindowLogic, HostedInboundRunReportsOneAndCloses) {
  LogicBench bench;
  bench.writeSchoolWithTwoPlans();
  bench.window.files = {bench.document()};
  bench.window.dayPlan = "J1";
  bench.create({"exportar", "1A2B"}).shown();
  EXPECT_EQ(bench.window.messages, Lines{kDone});
  EXPECT_TRUE(bench.window.closed);
  EXPECT_EQ(bench.iniText(), "[Transformadores]\r\nTransformado=1\r\n");
}

TEST(WindowLogic, HostedOutboundRunCompletesWithItsResultInTheDetails) {
  LogicBench bench;
  bench.writeOutboundInputs();
  bench.window.files = {bench.document()};
  bench.create({"importar", "5"}).shown();
  EXPECT_EQ(bench.window.errors, Lines{});
  // The small school's solution leaves five cases to report.
  EXPECT_EQ(bench.window.messages, Lines{std::string(kDone) + "\n5 avisos: véanse los detalles."});
  const fs::path result = bench.document().parent_path() / "ResultadoHoralixcentro.xml";
  EXPECT_TRUE(fs::exists(result));
  const std::u8string shown = result.u8string();
  ASSERT_EQ(bench.window.details.size(), 1u);
  EXPECT_EQ(bench.window.details.front().rfind("Resultado: \"" + std::string(shown.begin(), shown.end()) + "\"\n", 0),
            0u)
      << bench.window.details.front();
  EXPECT_NE(bench.window.details.front().find("\nHorarios de 5 profesores con 9 actividades.\n\nAvisos:\n  ACTIVIDAD_2 de HORARIO_REGULAR_PROFESOR_2 "),
            std::string::npos)
      << bench.window.details.front();
  EXPECT_TRUE(bench.window.closed);
  EXPECT_EQ(bench.iniText(), "[Transformadores]\r\nTransformado=1\r\n");
}

// A cancelled file dialog never converts, not even the file confirmed before:
// it ends the run as when no file was ever chosen.
TEST(WindowLogic, CancelledDialogNeverConverts) {
  for (const bool hosted : {false, true}) {
    SCOPED_TRACE(hosted ? "hosted" : "stand-alone");
    LogicBench bench;
    bench.writeOutboundInputs();
    fs::remove(bench.tables() / "PERIODOS.DBF");
    bench.window.files = {bench.document()};
    desktop::WindowLogic& logic = bench.create(hosted ? Lines{"importar", "1A2B"} : Lines{});
    if (hosted) {
      logic.shown();
    } else {
      logic.outboundClicked();
    }
    EXPECT_EQ(bench.window.messages, Lines{messages::kPeriodosNoEncontrado});
    ASSERT_FALSE(bench.window.closed);

    const auto tablesBefore = SnapshotFolder(bench.tables());
    bench.window.messages.clear();
    logic.inboundClicked();  // cancelled
    EXPECT_EQ(bench.window.offered.back(), bench.document());  // the dialog offered the earlier file
    EXPECT_EQ(bench.window.messages, Lines{kNoFile});
    EXPECT_EQ(bench.window.dayPlanDocuments.size(), 0u);
    EXPECT_EQ(ChangedFiles(tablesBefore, SnapshotFolder(bench.tables())), "");
    EXPECT_EQ(logic.ArchivoXML(), bench.document());
    EXPECT_EQ(bench.window.closed, hosted);
    EXPECT_TRUE(logic.conversionsEnabled());
    EXPECT_EQ(logic.outcome(), hosted ? -1 : 0);
    EXPECT_EQ(bench.iniText(), hosted ? "[Transformadores]\r\nTransformado=-1\r\n" : "");
  }
}

TEST(WindowLogic, TypedNameThatDoesNotExist) {
  LogicBench bench;
  bench.window.files = {bench.document()};  // never written
  desktop::WindowLogic& logic = bench.create();
  logic.inboundClicked();
  EXPECT_EQ(bench.window.messages, Lines{kNoFile});
  EXPECT_EQ(logic.ArchivoXML(), bench.document());
  EXPECT_EQ(logic.outcome(), 0);
}

TEST(WindowLogic, MissingLevelTableLeavesHostedWindowOpen) {
  LogicBench bench;
  bench.writeSchoolWithTwoPlans();
  fs::remove(bench.programFolder() / "NIVELLARI.DBF");
  const auto tablesBefore = SnapshotFolder(bench.tables());
  bench.window.files = {bench.document()};
  desktop::WindowLogic& logic = bench.create({"exportar", "1A2B"});
  logic.shown();
  EXPECT_EQ(bench.window.messages, Lines{messages::kNivellariNoEncontrado});
  EXPECT_EQ(ChangedFiles(tablesBefore, SnapshotFolder(bench.tables())), "");
  EXPECT_FALSE(bench.window.closed);
  EXPECT_TRUE(logic.conversionsEnabled());
  bench.window.closeWindow();
  EXPECT_EQ(bench.iniText(), "[Transformadores]\r\nTransformado=0\r\n");
}

// An error stops the run and is shown; the window stays as it was, and a
// later run with a file chosen again completes.
TEST(WindowLogic, StoppingErrorThenALaterRun) {
  LogicBench bench;
  WriteBytes(bench.document(), "<SERVICIO><BLOQUE_DATOS>");  // not well-formed
  bench.window.files = {bench.document()};
  desktop::WindowLogic& logic = bench.create({"exportar", "1A2B"});
  logic.shown();
  ASSERT_EQ(bench.window.errors.size(), 1u);
  EXPECT_NE(bench.window.errors.front().find("centro.xml"), std::string::npos) << bench.window.errors.front();
  EXPECT_EQ(bench.window.messages, Lines{});
  EXPECT_FALSE(bench.window.busy);
  EXPECT_EQ(logic.outcome(), 0);
  EXPECT_FALSE(bench.window.closed);
  EXPECT_TRUE(logic.conversionsEnabled());

  bench.writeSchoolWithTwoPlans();
  bench.window.files = {bench.document()};
  bench.window.dayPlan = "J1";
  logic.inboundClicked();
  EXPECT_EQ(bench.window.errors.size(), 1u);
  EXPECT_EQ(bench.window.messages, Lines{kDone});
  EXPECT_TRUE(bench.window.closed);
  EXPECT_EQ(bench.iniText(), "[Transformadores]\r\nTransformado=1\r\n");
}

TEST(WindowLogic, UnwritableReportIsShownNotFatal) {
  LogicBench bench;
  fs::remove_all(bench.programFolder());
  bench.create({"convertir", "1A2B"});
  bench.window.closeWindow();
  ASSERT_EQ(bench.window.errors.size(), 1u);
  EXPECT_EQ(bench.window.errors.front().rfind("No se pudo escribir el archivo ", 0), 0u);
}

// The help button opens the contents, F1 help context 3, of the help file
// beside the program; a problem opening it is shown, except over a message
// box.
TEST(WindowLogic, Help) {
  LogicBench bench;
  WriteBytes(bench.programFolder() / "quirenda.CHM", "ITSF");
  desktop::WindowLogic& logic = bench.create();
  logic.helpClicked();
  bench.window.helpProblem = "No se pudo abrir la ayuda.";
  logic.helpKeyPressed();
  // F1 inside a message box: no box over the box.
  logic.helpKeyPressed(true);
  const std::vector<std::pair<fs::path, std::optional<int>>> expected = {
      {bench.programFolder() / "quirenda.CHM", std::nullopt},
      {bench.programFolder() / "quirenda.CHM", 3},
      {bench.programFolder() / "quirenda.CHM", 3}};
#ifdef _WIN32
  // Windows finds the file whatever the case of its name.
  EXPECT_EQ(bench.window.helpOpened.size(), 3u);
#else
  EXPECT_EQ(bench.window.helpOpened, expected);
#endif
  EXPECT_EQ(bench.window.errors, Lines{"No se pudo abrir la ayuda."});
}

}  // namespace
}  // namespace enlazora::testing

namespace enlazora::testing {
namespace {

// While a run works the window repaints at every step; the bottom strip says
// what runs once the run has taken a second, and is emptied when it ends.
TEST(WindowLogic, ProgressOfALongInboundRun) {
  LogicBench bench;
  bench.writeSchoolWithTwoPlans();
  bench.window.files = {bench.document()};
  bench.window.dayPlan = "J1";
  bench.clockStepping(std::chrono::milliseconds(400));
  bench.create().inboundClicked();
  EXPECT_EQ(bench.window.progress,
            (Lines{"", "", "Paso 3 de 7: profesores", "Paso 4 de 7: dependencias", "Paso 5 de 7: cursos y unidades",
                   "Paso 6 de 7: materias de cada unidad", "Paso 7 de 7: jornadas, tramos horarios y periodos", ""}));
}

TEST(WindowLogic, ProgressOfALongOutboundRunCountsTeachers) {
  LogicBench bench;
  bench.writeOutboundInputs();
  bench.window.files = {bench.document()};
  bench.clockStepping(std::chrono::seconds(2));
  bench.create().outboundClicked();
  EXPECT_EQ(bench.window.progress, (Lines{"Profesores: 1 de 5", "Profesores: 2 de 5", "Profesores: 3 de 5",
                                          "Profesores: 4 de 5", "Profesores: 5 de 5", ""}));
}

// Another conversion holding the tables: while the run waits for it, the
// strip says so (and the window repaints); then the run stops saying why.
TEST(WindowLogic, ProgressWhileAnotherConversionHoldsTheTables) {
  LogicBench bench;
  bench.writeOutboundInputs();
  bench.window.files = {bench.document()};
  bench.clockStepping(std::chrono::seconds(2));
  const auto other = formats::TableFolderClaim::Take(bench.tables());
  ASSERT_TRUE(other.held());
  bench.create().outboundClicked();
  ASSERT_GE(bench.window.progress.size(), 10u);  // about once a tenth of a second for five seconds
  EXPECT_EQ(Lines(bench.window.progress.begin(), bench.window.progress.end() - 1),
            Lines(bench.window.progress.size() - 1, desktop::kWaitingForTableFolder));
  EXPECT_EQ(bench.window.progress.back(), "");
  ASSERT_EQ(bench.window.errors.size(), 1u);
  EXPECT_TRUE(bench.window.errors.front().starts_with("Otra conversión está trabajando con la carpeta de las tablas"))
      << bench.window.errors.front();
  EXPECT_FALSE(fs::exists(bench.document().parent_path() / ("ResultadoHoralix" + bench.document().filename().string())));
}

// A quick run shows nothing in the strip, and a stopped run empties it too.
TEST(WindowLogic, ProgressOfQuickAndStoppedRuns) {
  LogicBench bench;
  bench.writeOutboundInputs();
  bench.window.files = {bench.document(), bench.document()};
  bench.clockStepping(std::chrono::milliseconds(1));
  desktop::WindowLogic& logic = bench.create();
  logic.outboundClicked();
  EXPECT_EQ(bench.window.progress, Lines(6, ""));

  bench.window.progress.clear();
  WriteBytes(bench.document(), "<SERVICIO><BLOQUE_DATOS>");  // not well-formed
  bench.create().inboundClicked();
  EXPECT_EQ(bench.window.progress, Lines{""});
}

}  // namespace
}  // namespace enlazora::testing
