// What the outbound run reports it left out or could not link: one solution
// per kind of case over the small school's tables, and the whole school's
// report compared as a whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outbound/support/OutboundFixture.h"
#include "support/NotedWarnings.h"

using namespace enlazora::testing;
using enlazora::formats::WarningKind;

namespace {

std::vector<Noted> NotedBy(OutboundScene& scene) {
  return NotedIn(scene.run().warnings);
}

using Lesson = TableRow;
Lesson Placed(const std::string& teacher, const std::string& day, const std::string& slot,
              const std::string& subject, const std::string& classUnit) {
  return SchoolTables::Lesson(teacher, day, slot, subject, classUnit, "", "A1");
}

struct LossCase {
  const char* name;
  std::vector<Lesson> solution;
  std::vector<Noted> expected;
};

// MPR is the second teacher of PROFT.DBF; MAT in 1ESOA has its subject load,
// and day 1 slot 1 its time slot.
std::vector<LossCase> Cases() {
  return {
      {"a lesson that loses nothing", {Placed("MPR", "1", "1", "MAT", "1ESOA")}, {}},
      {"lessons of a teacher that PROFT.DBF lacks",
       {Placed("ZZZ", "1", "1", "MAT", "1ESOA"), Placed("MPR", "1", "1", "MAT", "1ESOA"),
        Placed("ZZZ", "0", "2", "MAT", "1ESOA")},
       {{WarningKind::TeacherNotFound,
         "SOLUC.DBF tiene 2 clases del profesor «ZZZ», que no está en PROFT.DBF: no van en el resultado."}}},
      {"a lesson whose day and slot match no time slot",
       {Placed("MPR", "3", "9", "MAT", "1ESOA")},
       {{WarningKind::LessonWithoutTimeSlot,
         "ACTIVIDAD_1 de HORARIO_REGULAR_PROFESOR_2 (profesor «MPR»; ASIG «MAT», CODGRUPO «1ESOA», DIA «3», HORA 9): "
         "ningún tramo de DIASHORAST.DBF tiene DIHO «39»; N_DIASEMANA y X_TRAMO van vacíos y N_HORINI y N_HORFIN, "
         "0."}}},
      {"a lesson of a class unit that GRUPOST.DBF lacks",
       {Placed("MPR", "1", "1", "MAT", "9ZZZ")},
       {{WarningKind::LessonKeyMissing,
         "ACTIVIDAD_1 de HORARIO_REGULAR_PROFESOR_2 (profesor «MPR»; ASIG «MAT», CODGRUPO «9ZZZ», DIA «1», HORA 1): "
         "van vacías X_UNIDAD (GRUPOST.DBF no tiene el grupo «9ZZZ»); X_OFERTAMATRIG (ASIGT.DBF no tiene la "
         "asignatura «MAT» en el grupo «9ZZZ» y GRUPOST.DBF no tiene el grupo «9ZZZ»); X_MATERIAOMG (ASIGT.DBF no "
         "tiene la asignatura «MAT» en el grupo «9ZZZ» y ASIGNOMT2.DBF no tiene la asignatura «MAT» con la oferta "
         "«»)."}}},
      // LEN in 2ESOB: a load with blank keys; the class unit gives C20, and
      // ASIGNOMT2.DBF has no GUA for it.
      {"a subject key that no lookup gives",
       {Placed("MPR", "1", "1", "GUA", "2ESOB")},
       {{WarningKind::LessonKeyMissing,
         "ACTIVIDAD_1 de HORARIO_REGULAR_PROFESOR_2 (profesor «MPR»; ASIG «GUA», CODGRUPO «2ESOB», DIA «1», HORA 1): "
         "va vacía X_MATERIAOMG (ASIGT.DBF no tiene la asignatura «GUA» en el grupo «2ESOB» y ASIGNOMT2.DBF no "
         "tiene la asignatura «GUA» con la oferta «C20»)."}}},
      {"lessons passed over for DIA 0",
       {Placed("MPR", "0", "1", "MAT", "1ESOA"), Placed("MPR", "0", "2", "MAT", "1ESOA")},
       {{WarningKind::LessonsNotPlaced, "2 clases de SOLUC.DBF con DIA 0 (sin colocar) no van en el resultado."}}},
  };
}

}  // namespace

TEST(OutboundLossReport, EachKindOfCaseIsReportedWithTheLessonConcerned) {
  for (const auto& lossCase : Cases()) {
    SCOPED_TRACE(lossCase.name);
    OutboundScene scene;
    scene.school.tables["SOLUC"].rows = lossCase.solution;
    EXPECT_EQ(NotedBy(scene), lossCase.expected);
  }
}

// The small school's solution as a whole: two teachers share GLA and both get
// its lessons, so a case of GLA is noted under each, and its lesson of DIA 0
// is counted once.
TEST(OutboundLossReport, TheWholeSchoolsReport) {
  OutboundScene scene;
  const std::string gua = " (profesor «GLA»; ASIG «GUA», CODGRUPO «», DIA «1», HORA 3): van vacías X_UNIDAD (la clase no "
                          "tiene CODGRUPO); X_OFERTAMATRIG (ASIGT.DBF no tiene la asignatura «GUA» en el grupo «» y la "
                          "clase no tiene CODGRUPO); X_MATERIAOMG (ASIGT.DBF no tiene la asignatura «GUA» en el grupo "
                          "«» y ASIGNOMT2.DBF no tiene la asignatura «GUA» con la oferta «»).";
  const std::string xxx = "ACTIVIDAD_2 de HORARIO_REGULAR_PROFESOR_2 (profesor «MPR»; ASIG «XXX», CODGRUPO «9ZZZ», DIA "
                          "«3», HORA 9): ";
  const std::vector<Noted> expected = {
      {WarningKind::LessonKeyMissing, "ACTIVIDAD_3 de HORARIO_REGULAR_PROFESOR_1" + gua},
      {WarningKind::LessonWithoutTimeSlot,
       xxx + "ningún tramo de DIASHORAST.DBF tiene DIHO «39»; N_DIASEMANA y X_TRAMO van vacíos y N_HORINI y "
             "N_HORFIN, 0."},
      {WarningKind::LessonKeyMissing,
       xxx + "van vacías X_UNIDAD (GRUPOST.DBF no tiene el grupo «9ZZZ»); X_OFERTAMATRIG (ASIGT.DBF no tiene la "
             "asignatura «XXX» en el grupo «9ZZZ» y GRUPOST.DBF no tiene el grupo «9ZZZ»); X_MATERIAOMG (ASIGT.DBF "
             "no tiene la asignatura «XXX» en el grupo «9ZZZ» y ASIGNOMT2.DBF no tiene la asignatura «XXX» con la "
             "oferta «»)."},
      {WarningKind::LessonKeyMissing, "ACTIVIDAD_3 de HORARIO_REGULAR_PROFESOR_4" + gua},
      {WarningKind::LessonsNotPlaced, "2 clases de SOLUC.DBF con DIA 0 (sin colocar) no van en el resultado."},
  };
  EXPECT_EQ(NotedBy(scene), expected);
}
