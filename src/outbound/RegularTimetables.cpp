/*
 * Builds the HORARIOS_REGULARES block. It walks the teachers table in row order and appends one
 * record per teacher. Each record gets the lessons that LessonLookups lists under the teacher's
 * ABREV, split into placed and not placed by DIA. Each placed lesson is turned into one activity
 * element. The activity counts and the progress callback follow each teacher record. Unplaced rows
 * are gathered across all teachers and, with the unlinked teachers, noted in the report after the
 * loop.
 */
#include "outbound/RegularTimetables.h"

#include <set>
#include <string>
#include <vector>

#include "outbound/ActivityValues.h"
#include "outbound/DocumentValues.h"
#include "outbound/LessonLookups.h"
#include "outbound/LessonNotes.h"
#include "outbound/SolutionLesson.h"

namespace enlazora::outbound {
namespace {

using Element = formats::StreamElement;

// Writes one activity as a grupo_datos with eleven values in a fixed order; for number 3 the seq
// is "ACTIVIDAD_3".
void AppendActivity(Element teacherRecord, std::size_t number, const ActivityValues& values) {
  Element activity = teacherRecord.appendElement("grupo_datos");
  activity.setAttribute("seq", "ACTIVIDAD_" + std::to_string(number));
  AppendValue(activity, "N_DIASEMANA", values.day);
  AppendValue(activity, "X_TRAMO", values.slotKey);
  AppendValue(activity, "X_DEPENDENCIA", values.room);
  AppendValue(activity, "X_UNIDAD", values.classUnitKey);
  AppendValue(activity, "X_OFERTAMATRIG", values.courseOfferKey);
  AppendValue(activity, "X_MATERIAOMG", values.subjectKey);
  AppendValue(activity, "F_INICIO", values.periodStart);
  AppendValue(activity, "F_FIN", values.periodEnd);
  AppendValue(activity, "N_HORINI", values.startMinutes);
  AppendValue(activity, "N_HORFIN", values.endMinutes);
  AppendValue(activity, "X_ACTIVIDAD", values.activityCode);
}

// The teacher's lessons that were placed, those whose DIA is not 0, and
// those passed over.
struct TeacherLessons {
  std::vector<std::size_t> placed;
  std::vector<std::size_t> notPlaced;
};

TeacherLessons SortLessons(const formats::DbfTable& solution, const std::vector<std::size_t>& rows) {
  TeacherLessons lessons;
  // DIA 0 marks a lesson left unplaced; any other day, negative included, counts as placed.
  for (std::size_t row : rows) (SolutionDay(solution, row) != 0 ? lessons.placed : lessons.notPlaced).push_back(row);
  return lessons;
}

// One teacher record with its activities; answers the teacher's lessons.
TeacherLessons AppendTeacher(Element block, std::size_t teacherNumber, std::size_t teacherRow,
                            const OutboundTables& tables, const LessonLookups& lookups, const PeriodDates& periods,
                            formats::ConversionReport& report) {
  const auto& teachers = tables.teachers;
  Element teacherRecord = block.appendElement("grupo_datos");
  teacherRecord.setAttribute("seq", "HORARIO_REGULAR_PROFESOR_" + std::to_string(teacherNumber));
  // Activity numbers start at 1 for each teacher and advance after every activity written below,
  // so a teacher's third placed lesson becomes ACTIVIDAD_3.
  ActivityPlace place{teacherNumber, teachers.text(teacherRow, "ABREV"), 1};
  TeacherLessons lessons = SortLessons(tables.solution, lookups.lessonsOf(place.teacherCode));
  // registros counts only the placed lessons, which matches the number of activities the loop
  // appends.
  teacherRecord.setAttribute("registros", std::to_string(lessons.placed.size()));
  AppendValue(teacherRecord, "X_EMPLEADO", teachers.text(teacherRow, "X_EMPLEADO"));
  AppendValue(teacherRecord, "F_TOMAPOS", teachers.text(teacherRow, "F_TOMAPOS"));
  for (std::size_t row : lessons.placed) {
    const SolutionLesson lesson = ReadSolutionLesson(tables.solution, row);
    const ActivityValues values = BuildActivityValues(lesson, lookups, periods);
    // Losses are noted from the values already built, before the activity is written, so the
    // report reflects exactly what went into the element.
    NoteActivityLosses(report, place, lesson, lookups, values);
    AppendActivity(teacherRecord, place.activityNumber++, values);
  }
  return lessons;
}

}  // namespace

TimetableCounts AppendRegularTimetables(Element dataContainer, const OutboundTables& tables,
                                        const PeriodDates& periods, formats::ConversionReport& report,
                                        const TeacherProgress& teacherDone) {
  const LessonLookups lookups(tables);
  Element block = dataContainer.appendElement("grupo_datos");
  block.setAttribute("seq", "HORARIOS_REGULARES");
  // Every teacher row gets a record, even one with no lessons, so the block's registros is the
  // full row count.
  block.setAttribute("registros", std::to_string(tables.teachers.size()));
  TimetableCounts counts;
  // Lessons of two teachers with one code are passed over once.
  std::set<std::size_t> notPlaced;
  for (std::size_t row = 0; row < tables.teachers.size(); ++row) {
    // Teacher numbers are 1-based: row 0 becomes HORARIO_REGULAR_PROFESOR_1.
    const TeacherLessons lessons = AppendTeacher(block, row + 1, row, tables, lookups, periods, report);
    counts.activities += lessons.placed.size();
    notPlaced.insert(lessons.notPlaced.begin(), lessons.notPlaced.end());
    ++counts.teachers;
    // Told once per teacher after the record is finished: with 3 teachers the calls are (1,3),
    // (2,3), (3,3).
    if (teacherDone) teacherDone(counts.teachers, tables.teachers.size());
  }
  NoteTeachersNotFound(report, tables.teachers, lookups);
  // The count is of distinct rows. If two teachers share code X with 2 lessons at DIA 0, both
  // collect the same 2 rows, and 2 is reported, not 4.
  NoteLessonsNotPlaced(report, notPlaced.size());
  return counts;
}

}  // namespace enlazora::outbound
