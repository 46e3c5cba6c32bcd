#pragma once
// What a completed conversion cut, dropped or could not link, case by case.
// The runs only note here what their rules did: the tables and the result
// document are the same with or without the report.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace enlazora::formats {

enum class WarningKind {
  // Inbound.
  ValueCut,                // a text stored cut to its field's width
  CharactersLost,          // a value holding characters that Windows-1252 lacks
  RecordSkipped,           // a record with too few values
  CourseWithoutLevel,      // a course key missing from NIVELLARI.DBF
  ClassUnitWithoutCourse,  // a class unit whose course key matches no course
  SubjectWithoutLoad,      // a subject record that gives no ASIGT.DBF row
  RepeatedActivity,        // an activity written twice into ASIGNOMT.DBF
  SharedSlotNumber,        // time slots of the chosen plan with one slot number
  // Outbound.
  TeacherNotFound,        // lessons of a code that PROFT.DBF lacks
  LessonWithoutTimeSlot,  // a lesson whose day and slot match no time slot
  LessonKeyMissing,       // a lesson whose platform key came out empty
  LessonsNotPlaced,       // lessons passed over for DIA 0
};

// Every kind, in the order the report is shown.
inline constexpr WarningKind kWarningKinds[] = {
    WarningKind::ValueCut,           WarningKind::CharactersLost,       WarningKind::RecordSkipped,
    WarningKind::CourseWithoutLevel, WarningKind::ClassUnitWithoutCourse, WarningKind::SubjectWithoutLoad,
    WarningKind::RepeatedActivity,   WarningKind::SharedSlotNumber,     WarningKind::TeacherNotFound,
    WarningKind::LessonWithoutTimeSlot, WarningKind::LessonKeyMissing, WarningKind::LessonsNotPlaced};

// What the cases of a kind are, in Spanish, plural ("valores guardados
// cortados al ancho de su campo").
std::string_view KindDescription(WarningKind kind);

// A value of the tables or the document (Windows-1252) as a warning names
// it: between Spanish quotes, in UTF-8.
std::string QuotedValue(std::string_view ansi);

struct Warning {
  WarningKind kind;
  std::string text;  // Spanish, UTF-8; names the value as the document or table holds it
};

class ConversionReport {
 public:
  // Notes a case. The same case noted again (the same kind and text) is kept
  // once: a rule that meets one value twice still made one loss.
  void add(WarningKind kind, std::string text);

  // In the order noted.
  const std::vector<Warning>& warnings() const { return warnings_; }
  std::size_t size() const { return warnings_.size(); }
  bool empty() const { return warnings_.empty(); }
  // The cases of one kind, in the order noted.
  std::vector<const Warning*> ofKind(WarningKind kind) const;

 private:
  std::vector<Warning> warnings_;
  std::unordered_set<std::string> seen_;
};

}  // namespace enlazora::formats
