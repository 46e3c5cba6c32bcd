#include "desktop/support/WindowFolders.h"

#include "inbound/support/InboundFixture.h"
#include "outbound/support/OutboundFixture.h"

namespace enlazora::testing {

// Makes the program folder and the table folder and puts the level table NIVELLARI.DBF beside the
// program, so each bench starts with every input an inbound run needs except the document.
// writeSchoolWithTwoPlans and writeOutboundInputs then write the exchange document at document(),
// and the outbound one also fills tables(). A test that removes NIVELLARI.DBF sees the run stop
// with kNivellariNoEncontrado.
WindowFolders::WindowFolders() {
  std::filesystem::create_directories(programFolder());
  std::filesystem::create_directories(tables());
  WriteLevelTable(programFolder() / "NIVELLARI.DBF", SmallSchoolLevels());
}

void WindowFolders::writeSchoolWithTwoPlans() const {
  DocumentBuilder document;
  // The last field of each TRAMOS_HORARIOS row ties a slot to a day plan: T1 belongs to J1 and T2
  // to J2. Having two plans makes the run ask which one to use.
  document.block("MATERIAS", {{"100", "1", "Lengua"}, {"100", "2", "Matemáticas"}})
      .block("ACTIVIDADES", {{"0", "A1", "Guardia"}})
      .block("EMPLEADOS", {{"E1", "01/09/2020", "x", "García", "López", "Ana"}})
      .block("DEPENDENCIAS", {{"1001", "Aula 1"}})
      .block("CURSOS_DEL_CENTRO", {{"100", "1º ESO"}, {"200", "2º ESO"}})
      .block("UNIDADES", {{"U1", "1º ESO A", "100"}, {"U3", "2º ESO A", "200"}})
      .block("JORNADAS_ESCOLARES", {{"J1", "Jornada de mañana", "15/09/2024", "22/06/2025"},
                                    {"J2", "Jornada de tarde", "15/09/2024", "22/06/2025"}})
      .block("TRAMOS_HORARIOS", {{"T1", "1ª", "480", "540", "J1"}, {"T2", "1ª tarde", "900", "960", "J2"}});
  document.write(this->document());
}

void WindowFolders::writeOutboundInputs() const {
  // The outbound run reads the host's tables from tables(), so they are written there before the
  // exchange document.
  SchoolTables().write(tables());
  WriteBytes(document(), ExchangeDocumentText());
}

}  // namespace enlazora::testing
