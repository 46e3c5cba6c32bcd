// The warnings of a completed run on the command line: "Aviso: " lines after
// the summary, a kind with many cases summed up, and the whole list in the
// file --informe names.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/support/CliScene.h"
#include "support/TestSupport.h"

namespace enlazora::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The sample school's lessons of guard duty have no class unit: each is a
// case of empty keys, 82 in all, and 5 lessons were not placed.
TEST(WarningsOutput, TheSampleSchoolsWholeReport) {
  CliScene scene;
  const fs::path list = scene.root() / "avisos.txt";
  const auto run = scene.run(With(scene.outbound(), {"--informe", list.string()}));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(list), ReadBytes(fs::path(ENLAZORA_TESTS_DIR) / "cli" / "fixtures" / "avisos-instituto.txt"));

  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u + 5u + 2u);
  EXPECT_EQ(lines[0], "Proceso finalizado");
  const auto listed = Lines(ReadBytes(list));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[2 + i], listed[i]);
  EXPECT_EQ(lines[7], "Aviso: 82 actividades con una clave vacía en total; se muestran los 5 primeros casos (la lista "
                      "completa está en " + InQuotes(list) + ").");
  EXPECT_EQ(lines[8], "Aviso: 5 clases de SOLUC.DBF con DIA 0 (sin colocar) no van en el resultado.");
  EXPECT_EQ(lines[8], listed.back());
}

// 25 room names cut: the first five and the count; the list cannot be
// written, which is said after the tables were written and the warnings shown.
TEST(WarningsOutput, ManyCasesAreSummedUpAndAListThatCannotBeWrittenIsNoSuccess) {
  CliScene scene;
  std::string rooms;
  for (int i = 1; i <= 25; ++i)
    rooms += "<grupo_datos><dato nombre_dato=\"X_DEPENDENCIA\">R" + std::to_string(i) +
             "</dato><dato nombre_dato=\"D_DEPENDENCIA\">" + std::string(81, 'a') + std::to_string(i) +
             "</dato></grupo_datos>";
  const fs::path document = scene.root() / "aulas.xml";
  WriteBytes(document,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SERVICIO><BLOQUE_DATOS>"
             "<grupo_datos seq=\"JORNADAS_ESCOLARES\"><grupo_datos><dato>J1</dato><dato>Jornada</dato>"
             "<dato>01/09/2024</dato><dato>30/06/2025</dato></grupo_datos></grupo_datos>"
             "<grupo_datos seq=\"DEPENDENCIAS\">" + rooms + "</grupo_datos></BLOQUE_DATOS></SERVICIO>\n");
  const fs::path list = scene.root() / "no-existe" / "avisos.txt";

  const auto run = scene.run(With(scene.inbound(document), {"--informe", list.string()}));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "No se pudo escribir el informe " + InQuotes(list) + ": no se puede crear el fichero.\n");
  const auto lines = Lines(run.out);
  ASSERT_GE(lines.size(), 6u);
  const std::vector<std::string> warnings(lines.end() - 6, lines.end());
  EXPECT_EQ(warnings[0], "Aviso: AULAT.DBF, campo NOMBRE del registro de DEPCENTRO «R1»: el valor «" +
                             std::string(81, 'a') + "1» se guarda cortado a 80 caracteres.");
  EXPECT_EQ(warnings[5], "Aviso: 25 valores guardados cortados al ancho de su campo en total; se muestran los 5 "
                         "primeros casos (la lista completa se obtiene con --informe FICHERO).");
  EXPECT_EQ(lines[0], "Proceso finalizado");
  EXPECT_FALSE(fs::exists(list.parent_path()));
}

TEST(WarningsOutput, ARunWithoutLossesSaysSoInItsList) {
  CliScene scene;
  const fs::path list = scene.root() / "avisos.txt";
  WriteBytes(list, "una lista anterior\n");
  const auto run = scene.run(With(scene.inbound(), {"--informe", list.string()}));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out.find("Aviso: "), std::string::npos);
  EXPECT_EQ(ReadBytes(list), "Sin avisos.\n");
}

}  // namespace
}  // namespace enlazora::testing
