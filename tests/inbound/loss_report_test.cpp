// What the inbound run reports it cut, dropped or could not link: one small
// document per kind of case, each giving exactly the cases it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inbound/support/InboundFixture.h"
#include "support/NotedWarnings.h"

using namespace enlazora::testing;
using enlazora::formats::WarningKind;

namespace {

// The case's name is shown on failure, and expected lists every warning of its document in the
// order they are noted.
struct LossCase {
  const char* name;
  DocumentBuilder document;
  std::vector<Noted> expected;
};

// The document is run on the bench and the run's warnings are turned into Noted values with
// NotedIn, so they can be compared whole.
std::vector<Noted> NotedBy(InboundBench& bench, const DocumentBuilder& document) {
  return NotedIn(bench.run(document).warnings);
}

// The prefix is 34 characters, so the name has 84 and must be reported as cut to 80.
const std::string kLongRoomName = "Laboratorio de ciencias naturales " + std::string(50, 'x');

// Every case builds on WithOneDayPlan, so each document has the one plan it needs. The only
// warnings are then the ones the case is about.
std::vector<LossCase> Cases() {
  // A 10-character key limit gives the middle case three warnings: the cut key in CURSOST.DBF, the
  // class unit that no longer matches it (explained by the cut), and the same key cut again in
  // GRUPOST.DBF. The last case's slot X1 is in plan J2 and takes no part, so only T1 and T1B share
  // slot number 1.
  return {
      {"a text longer than its field",
       WithOneDayPlan().block("DEPENDENCIAS", {{"1001", kLongRoomName}}),
       {{WarningKind::ValueCut, "AULAT.DBF, campo NOMBRE del registro de DEPCENTRO «1001»: el valor «" +
                                    kLongRoomName + "» se guarda cortado a 80 caracteres."}}},
      {"characters that Windows-1252 lacks",
       WithOneDayPlan().block("EMPLEADOS", {{"E1", "01/09/2020", "x", "Nguyễn", "López", "Ana"}}),
       {{WarningKind::CharactersLost,
         "El valor «Nguyễn» (el registro 1 del bloque EMPLEADOS, posición 3) lleva caracteres que Windows-1252 no "
         "tiene: se toma como «Nguy?n»."}}},
      {"a record with one value",
       WithOneDayPlan().block("DEPENDENCIAS", {{"1001", "Aula 1"}, {"solo"}}),
       {{WarningKind::RecordSkipped,
         "Se pasa por alto el registro 2 del bloque DEPENDENCIAS: tiene 1 valor y hacen falta al menos dos."}}},
      {"a course that the level table lacks",
       WithOneDayPlan().block("CURSOS_DEL_CENTRO", {{"100", "1º ESO"}, {"300", "3º ESO"}}),
       {{WarningKind::CourseWithoutLevel,
         "El curso «300» no está en NIVELLARI.DBF: en CURSOST.DBF lleva el nivel «Niv»."}}},
      {"a class unit of a course that does not exist",
       WithOneDayPlan()
           .block("CURSOS_DEL_CENTRO", {{"100", "1º ESO"}})
           .block("UNIDADES", {{"U1", "1º ESO A", "100"}, {"U9", "9º ESO A", "900"}}),
       {{WarningKind::ClassUnitWithoutCourse,
         "El grupo «U9» («9º ESO A») tiene la clave de curso «900», que no es la de ningún curso de CURSOST.DBF: "
         "queda sin nivel, curso ni estudios."}}},
      {"a class unit whose course key no longer matches once cut",
       WithOneDayPlan()
           .block("CURSOS_DEL_CENTRO", {{"00000000100", "1º ESO"}})
           .block("UNIDADES", {{"U1", "1º ESO A", "00000000100"}}),
       {{WarningKind::ValueCut, "CURSOST.DBF, campo CLAVE del registro de CLAVE «0000000010»: el valor "
                                "«00000000100» se guarda cortado a 10 caracteres."},
        {WarningKind::ClassUnitWithoutCourse,
         "El grupo «U1» («1º ESO A») tiene la clave de curso «00000000100», que no es la de ningún curso de "
         "CURSOST.DBF (la clave tiene más de 10 caracteres y CURSOST.DBF la guarda cortada): queda sin nivel, curso "
         "ni estudios."},
        {WarningKind::ValueCut, "GRUPOST.DBF, campo CLAVECURSO del registro de CLAVE «U1»: el valor «00000000100» "
                                "se guarda cortado a 10 caracteres."}}},
      {"a subject offered in a course without class units",
       WithOneDayPlan()
           .block("CURSOS_DEL_CENTRO", {{"100", "1º ESO"}})
           .block("UNIDADES", {{"U1", "1º ESO A", "100"}})
           .block("MATERIAS", {{"100", "1", "Lengua"}, {"200", "2", "Física"}}),
       {{WarningKind::SubjectWithoutLoad,
         "La materia «Física» (el registro 2 del bloque MATERIAS) no da ningún registro de ASIGT.DBF: ningún grupo "
         "de GRUPOST.DBF tiene la clave de curso «200»."}}},
      // A subject without name gets no short code.
      {"a subject whose record has no short code",
       WithOneDayPlan()
           .block("CURSOS_DEL_CENTRO", {{"100", "1º ESO"}})
           .block("UNIDADES", {{"U1", "1º ESO A", "100"}})
           .block("MATERIAS", {{"100", "7", ""}}),
       {{WarningKind::SubjectWithoutLoad,
         "La materia «» (el registro 1 del bloque MATERIAS) no da ningún registro de ASIGT.DBF: su registro de "
         "ASIGNOMT.DBF no tiene código."}}},
      {"an activity listed twice",
       WithOneDayPlan().block("ACTIVIDADES", {{"0", "A1", "Guardia"}, {"0", "A2", "Tutoría"},
                                              {"0", "A1", "Guardia de patio"}}),
       {{WarningKind::RepeatedActivity,
         "La actividad «A1» («Guardia de patio», el registro 3 del bloque ACTIVIDADES) repite el código de otra "
         "anterior: ASIGNOMT.DBF la lleva otra vez."}}},
      {"time slots of the plan that start together",
       WithOneDayPlan().block("TRAMOS_HORARIOS", {{"T1", "1ª", "480", "540", "J1"},
                                                  {"T1B", "1ª bis", "480", "510", "J1"},
                                                  {"T2", "2ª", "540", "600", "J1"},
                                                  {"X1", "otra", "540", "600", "J2"}}),
       {{WarningKind::SharedSlotNumber,
         "Los tramos «T1», «T1B» empiezan a la misma hora (08:00): en DIASHORAST.DBF comparten el número de "
         "tramo 1."}}},
  };
}

}  // namespace

// Comparing whole vectors makes a warning missing, a warning extra, a warning repeated or a change
// in order all fail.
TEST(InboundLossReport, EachKindOfCaseIsReportedOnceWithTheValueConcerned) {
  for (const auto& lossCase : Cases()) {
    SCOPED_TRACE(lossCase.name);
    // A fresh bench per case means no case sees files or warnings from another.
    InboundBench bench;
    EXPECT_EQ(NotedBy(bench, lossCase.document), lossCase.expected);
  }
}

// An empty warning list is expected for SmallSchool, so any warning the other tests expect comes
// from the block their case adds.
TEST(InboundLossReport, ASchoolThatLosesNothingGivesNoWarning) {
  InboundBench bench;
  EXPECT_EQ(NotedBy(bench, SmallSchool()), std::vector<Noted>{});
}

// A value written to seven rows is one case; the grid copies the rows of the
// work table, cut already.
TEST(InboundLossReport, ASlotLabelCutOnEveryDayOfTheWeekIsOneCase) {
  InboundBench bench;
  // The 20-character label lands in seven rows of the work table, each cut to 15. Only
  // DIASHORAST2.DBF is named, because the grid copies rows that are already cut.
  const auto noted = NotedBy(bench, WithOneDayPlan().block("TRAMOS_HORARIOS",
                                                           {{"T1", "Primera hora lectiva", "480", "540", "J1"}}));
  EXPECT_EQ(noted, (std::vector<Noted>{{WarningKind::ValueCut,
                                        "DIASHORAST2.DBF, campo TEXTOHOR del registro de CODDIHO «T1»: el valor "
                                        "«Primera hora lectiva» se guarda cortado a 15 caracteres."}}));
}

// Blanks cut off the end of a stored text are no loss: a surname of 78
// letters with the other parts empty makes a name of 81 characters ending in
// a blank, stored as its first 80.
TEST(InboundLossReport, BlanksCutOffAreNoLoss) {
  InboundBench bench;
  // The surname is followed by two empty parts.
  const auto noted =
      NotedBy(bench, WithOneDayPlan().block("EMPLEADOS", {{"E1", "01/09/2020", "x", std::string(78, 'G'), "", ""}}));
  EXPECT_EQ(noted, std::vector<Noted>{});
}
