#pragma once
// What the outbound rules leave out or cannot link, noted in the run's report
// in Spanish. Values are quoted as the tables hold them.
#include <cstddef>
#include <string>

#include "formats/report/ConversionReport.h"
#include "outbound/ActivityValues.h"
#include "outbound/LessonLookups.h"
#include "outbound/SolutionLesson.h"

namespace enlazora::outbound {

// Where an activity stands in the result.
struct ActivityPlace {
  std::size_t teacherNumber = 0;
  std::string teacherCode;  // ABREV
  std::size_t activityNumber = 0;
};

// An activity whose day and slot match no time slot, or whose class-unit,
// course-offer or subject key came out empty, with the lookups that found
// nothing.
void NoteActivityLosses(formats::ConversionReport& report, const ActivityPlace& place, const SolutionLesson& lesson,
                        const LessonLookups& lookups, const ActivityValues& values);

// The lessons of every PROF code that no teacher of PROFT.DBF has: they are
// in no teacher record.
void NoteTeachersNotFound(formats::ConversionReport& report, const formats::DbfTable& teachers,
                          const LessonLookups& lookups);

// Lessons of the teachers passed over for DIA 0.
void NoteLessonsNotPlaced(formats::ConversionReport& report, std::size_t lessons);

}  // namespace enlazora::outbound
