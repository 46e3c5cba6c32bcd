/*
 * Turns lesson problems into Spanish report lines. NoteActivityLosses checks the values an
 * activity came out with and, only when something was lost, builds the location text once and adds
 * up to two warnings. For empty keys, NoteEmptyKeys repeats the lookups by the lesson's subject
 * and class unit, and each Finding helper turns one lookup outcome into a phrase naming the table
 * or field that gave nothing. The last two functions report counts.
 */
#include "outbound/LessonNotes.h"

#include <unordered_set>
#include <vector>


namespace enlazora::outbound {
namespace {
using formats::ConversionReport;
using formats::WarningKind;

using formats::QuotedValue;

// The activity and teacher numbers come from the place, each table text goes through QuotedValue,
// and HORA is printed as a plain number.
std::string Describe(const ActivityPlace& place, const SolutionLesson& lesson) {
  return "ACTIVIDAD_" + std::to_string(place.activityNumber) + " de HORARIO_REGULAR_PROFESOR_" +
         std::to_string(place.teacherNumber) + " (profesor " + QuotedValue(place.teacherCode) + "; ASIG " +
         QuotedValue(lesson.subject) + ", CODGRUPO " + QuotedValue(lesson.classUnit) + ", DIA " + QuotedValue(lesson.dayText) +
         ", HORA " + std::to_string(lesson.slot) + ")";
}

// A null load means ASIGT.DBF has no row for this subject and class unit; otherwise the row
// exists, so the blame falls on the field the caller names.
std::string SubjectLoadFinding(const SolutionLesson& lesson, const SubjectLoadKeys* load, const char* field) {
  if (load == nullptr)
    return "ASIGT.DBF no tiene la asignatura " + QuotedValue(lesson.subject) + " en el grupo " + QuotedValue(lesson.classUnit);
  return std::string("su registro de ASIGT.DBF tiene vacío ") + field;
}

// The blank class unit is checked first, since a lookup of a blank CODGRUPO would otherwise read
// as GRUPOST.DBF lacking that group.
std::string ClassUnitFinding(const SolutionLesson& lesson, const ClassUnitKeys* unit, const char* field) {
  if (IsBlank(lesson.classUnit)) return "la clase no tiene CODGRUPO";
  if (unit == nullptr) return "GRUPOST.DBF no tiene el grupo " + QuotedValue(lesson.classUnit);
  return "el grupo " + QuotedValue(lesson.classUnit) + " de GRUPOST.DBF tiene vacío " + field;
}

// Looks up with the course offer key the activity came out with, which may itself be blank; a row
// found there means only its MATERIA can be empty.
std::string OfferingFinding(const SolutionLesson& lesson, const LessonLookups& lookups,
                            const std::string& courseOfferKey) {
  if (lookups.subjectOffering(lesson.subject, courseOfferKey) != nullptr)
    return "su registro de ASIGNOMT2.DBF tiene vacío MATERIA";
  return "ASIGNOMT2.DBF no tiene la asignatura " + QuotedValue(lesson.subject) + " con la oferta " +
         QuotedValue(courseOfferKey);
}

// One line for the lesson: each key that came out empty, with the lookups
// that found nothing for it.
void NoteEmptyKeys(ConversionReport& report, const std::string& where, const SolutionLesson& lesson,
                   const LessonLookups& lookups, const ActivityValues& values) {
  const SubjectLoadKeys* load = lookups.subjectLoad(lesson.subject, lesson.classUnit);
  const ClassUnitKeys* unit = lookups.classUnit(lesson.classUnit);
  // One entry per blank key, always in the order X_UNIDAD, X_OFERTAMATRIG, X_MATERIAOMG; the last
  // two each join two findings with " y ".
  std::vector<std::string> empty;
  if (IsBlank(values.classUnitKey)) empty.push_back("X_UNIDAD (" + ClassUnitFinding(lesson, unit, "CLAVE") + ")");
  if (IsBlank(values.courseOfferKey))
    empty.push_back("X_OFERTAMATRIG (" + SubjectLoadFinding(lesson, load, "CLAVECURSO") + " y " +
                    ClassUnitFinding(lesson, unit, "CLAVECURSO") + ")");
  if (IsBlank(values.subjectKey))
    empty.push_back("X_MATERIAOMG (" + SubjectLoadFinding(lesson, load, "CLAVE") + " y " +
                    OfferingFinding(lesson, lookups, values.courseOfferKey) + ")");
  std::string list;
  for (const auto& key : empty) list += (list.empty() ? "" : "; ") + key;
  // Reached only when some key is blank, so the list holds one to three entries. With two entries,
  // the line reads ": van vacías X_UNIDAD (…); X_MATERIAOMG (…)."
  report.add(WarningKind::LessonKeyMissing, where + (empty.size() == 1 ? ": va vacía " : ": van vacías ") + list + ".");
}

}  // namespace

void NoteActivityLosses(ConversionReport& report, const ActivityPlace& place, const SolutionLesson& lesson,
                        const LessonLookups& lookups, const ActivityValues& values) {
  // This warning needs both an empty slot key and no DIASHORAST.DBF row with the lesson's DIHO; a
  // row found with an empty CODDIHO raises none.
  const bool noTimeSlot = values.slotKey.empty() && lookups.timeSlot(DayAndSlotKey(lesson)) == nullptr;
  const bool emptyKey = IsBlank(values.classUnitKey) || IsBlank(values.courseOfferKey) || IsBlank(values.subjectKey);
  // Most activities leave here, before the location text is built; a single activity can get both
  // warnings.
  if (!noTimeSlot && !emptyKey) return;
  const std::string where = Describe(place, lesson);
  if (noTimeSlot)
    report.add(WarningKind::LessonWithoutTimeSlot,
               where + ": ningún tramo de DIASHORAST.DBF tiene DIHO " + QuotedValue(DayAndSlotKey(lesson)) +
                   "; N_DIASEMANA y X_TRAMO van vacíos y N_HORINI y N_HORFIN, 0.");
  if (emptyKey) NoteEmptyKeys(report, where, lesson, lookups, values);
}

void NoteTeachersNotFound(ConversionReport& report, const formats::DbfTable& teachers, const LessonLookups& lookups) {
  std::unordered_set<std::string> codes;
  for (std::size_t row = 0; row < teachers.size(); ++row) codes.insert(teachers.text(row, "ABREV"));
  // Codes come in the order of their first SOLUC.DBF row, so the warnings follow the table; each
  // missing code gets one line with its lesson count.
  for (const auto& [code, lessons] : lookups.lessonsByTeacherCode()) {
    if (codes.contains(code)) continue;
    const std::size_t count = lessons->size();
    report.add(WarningKind::TeacherNotFound,
               "SOLUC.DBF tiene " + std::to_string(count) + (count == 1 ? " clase" : " clases") +
                   " del profesor " + QuotedValue(code) + ", que no está en PROFT.DBF: " +
                   (count == 1 ? "no va" : "no van") + " en el resultado.");
  }
}

void NoteLessonsNotPlaced(ConversionReport& report, std::size_t lessons) {
  // A zero count adds no line.
  if (lessons == 0) return;
  report.add(WarningKind::LessonsNotPlaced,
             std::to_string(lessons) + (lessons == 1 ? " clase" : " clases") + " de SOLUC.DBF con DIA 0 (sin colocar) " +
                 (lessons == 1 ? "no va" : "no van") + " en el resultado.");
}

}  // namespace enlazora::outbound
