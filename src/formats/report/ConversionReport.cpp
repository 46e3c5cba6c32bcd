/*
 * Gives each warning kind its Spanish plural description and keeps a report's warnings in the
 * order noted, with a set of keys beside the list that drops a case noted twice.
 */
#include "formats/report/ConversionReport.h"

#include "text/Windows1252.h"

namespace enlazora::formats {

std::string_view KindDescription(WarningKind kind) {
  switch (kind) {
    case WarningKind::ValueCut: return "valores guardados cortados al ancho de su campo";
    case WarningKind::CharactersLost: return "valores con caracteres que Windows-1252 no tiene";
    case WarningKind::RecordSkipped: return "registros pasados por alto por tener menos de dos valores";
    case WarningKind::CourseWithoutLevel: return "cursos que no están en NIVELLARI.DBF";
    case WarningKind::ClassUnitWithoutCourse: return "grupos cuya clave de curso no da con ningún curso";
    case WarningKind::SubjectWithoutLoad: return "materias que no dan ningún registro de ASIGT.DBF";
    case WarningKind::RepeatedActivity: return "actividades repetidas";
    case WarningKind::SharedSlotNumber: return "tramos horarios que comparten número de tramo";
    case WarningKind::TeacherNotFound: return "profesores de SOLUC.DBF que no están en PROFT.DBF";
    case WarningKind::LessonWithoutTimeSlot: return "actividades sin tramo horario";
    case WarningKind::LessonKeyMissing: return "actividades con una clave vacía";
    case WarningKind::LessonsNotPlaced: return "clases con DIA 0";
  }
  // Reached only by a value outside the named kinds, such as one cast from an int; the switch has
  // a case for every named kind.
  return "avisos";
}

std::string QuotedValue(std::string_view ansi) { return "«" + text::AnsiToUtf8(ansi) + "»"; }

void ConversionReport::add(WarningKind kind, std::string text) {
  // The key is the kind's number, a colon and the text (kind 0 with "«X»" gives "0:«X»"), so one
  // text under two kinds stays two warnings.
  std::string key = std::to_string(static_cast<int>(kind)) + ':' + text;
  if (!seen_.insert(std::move(key)).second) return;
  warnings_.push_back({kind, std::move(text)});
}

// The pointers point into warnings_ and stay valid only until an add makes the vector grow.
std::vector<const Warning*> ConversionReport::ofKind(WarningKind kind) const {
  std::vector<const Warning*> found;
  for (const auto& warning : warnings_)
    if (warning.kind == kind) found.push_back(&warning);
  return found;
}

}  // namespace enlazora::formats
