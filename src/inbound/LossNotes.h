#pragma once
// What the inbound rules cut, drop or cannot link, noted in the run's report
// in Spanish. Values are quoted as the document or the table holds them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/DbfTable.h"
#include "formats/report/ConversionReport.h"
#include "formats/xml/StreamedDocument.h"

namespace enlazora::inbound {

// The width of a character field of the table; 0 for a field it lacks.
std::size_t FieldWidth(const formats::DbfTable& table, std::string_view field);

// Every text that the table stores cut to its field's width, with the record
// it belongs to, named by the table's key (or name) field.
void WatchCutTexts(formats::DbfTable& table, formats::ConversionReport& report);

// Of the blocks the steps read: the records they pass over for having fewer
// than two values, and the values they take that held characters
// Windows-1252 lacks.
void NoteDocumentLosses(const formats::StreamedDocument& document, formats::ConversionReport& report);

// A course key that NIVELLARI.DBF does not hold: the course gets "Niv".
void NoteCourseWithoutLevel(formats::ConversionReport& report, const std::string& courseKey);

// A class unit whose course key matches no course of CURSOST.DBF, which holds
// keys cut to their width.
void NoteClassUnitWithoutCourse(formats::ConversionReport& report, const std::string& unitKey,
                                const std::string& unitName, const std::string& courseKey, std::size_t keyWidth);

// A subject record that gives no ASIGT.DBF row.
enum class NoLoadReason { NameNotFound, NoShortCode, NoClassUnits };
void NoteSubjectWithoutLoad(formats::ConversionReport& report, std::size_t recordNumber, const std::string& name,
                            const std::string& courseKey, NoLoadReason reason, std::size_t keyWidth);

// An activity whose code an earlier activity of the block already has.
void NoteRepeatedActivity(formats::ConversionReport& report, std::size_t recordNumber, const std::string& code,
                          const std::string& name);

// Time slots of the chosen plan that start at the same minute and so share a
// slot number.
void NoteSharedSlotNumber(formats::ConversionReport& report, const std::vector<std::string>& slotCodes,
                          long long slotNumber, const std::string& startClock);

}  // namespace enlazora::inbound
