/*
 * Builds the run's Spanish warnings and adds them to a ConversionReport. NoteDocumentLosses walks
 * the blocks the steps read, before the steps run, and notes skipped short records and lost
 * characters. WatchCutTexts hooks a table so that each cut text is noted with a name for its
 * record. The other Note functions are called by the steps for links they cannot make. All of them
 * describe a record's place through RecordPlace and name table records through NamingFields.
 */
#include "inbound/LossNotes.h"

#include <map>
#include <string_view>


namespace enlazora::inbound {
namespace {
using formats::ConversionReport;
using formats::WarningKind;

using formats::QuotedValue;

// The fields that name a record of each table, in order of preference: the
// first that is not empty names it.
const std::vector<std::string>& NamingFields(const std::string& table) {
  // Lookup is by exact name, so a table name that differs in letter case from these keys finds no
  // naming fields.
  static const std::map<std::string, std::vector<std::string>, std::less<>> kNaming = {
      {"ASIGNOMT.DBF", {"NOMBRE", "COD"}},        {"ASIGNOMT2.DBF", {"MATERIA", "NOMBRE"}},
      {"PROFT.DBF", {"X_EMPLEADO", "NOMBRE"}},    {"AULAT.DBF", {"DEPCENTRO", "NOMBRE"}},
      {"CURSOST.DBF", {"CLAVE"}},                 {"GRUPOST.DBF", {"CLAVE", "ABREV"}},
      {"ASIGT.DBF", {"CASIG", "CLAVE"}},          {"DIASHORAST.DBF", {"CODDIHO", "DIHO"}},
      {"DIASHORAST2.DBF", {"CODDIHO", "DIHO"}},   {"PERIODOS.DBF", {"CJORNADA", "JORNADA"}}};
  // Static, so the reference returned for an unknown table stays valid after the call.
  static const std::vector<std::string> kNone;
  const auto found = kNaming.find(table);
  return found == kNaming.end() ? kNone : found->second;
}

// Takes the first naming field with a non-empty value. With none, it falls back to the row counted
// from 1, so row 0 gives "registro 1".
std::string RecordName(const formats::DbfTable& table, std::size_t row) {
  for (const auto& field : NamingFields(table.name())) {
    const std::string value = table.text(row, field);
    if (!value.empty()) return "registro de " + field + " " + QuotedValue(value);
  }
  return "registro " + std::to_string(row + 1);
}

// What the steps read of each block: whether they pass over records with
// fewer than two values, and the positions whose values they take.
struct BlockRead {
  std::string_view block;
  bool skipsShortRecords;
  std::vector<std::size_t> positions;
};

const std::vector<BlockRead>& BlocksRead() {
  // The positions must match what each step reads of its block; a lost character at a position not
  // listed here is not reported. JORNADAS_ESCOLARES is read without the two-value skip, so its
  // short records are never noted as skipped.
  static const std::vector<BlockRead> kBlocks = {
      {"MATERIAS", true, {0, 1, 2}},          {"ACTIVIDADES", true, {1, 2}},
      {"EMPLEADOS", true, {0, 1, 3, 4, 5}},   {"DEPENDENCIAS", true, {0, 1}},
      {"CURSOS_DEL_CENTRO", true, {0, 1}},    {"UNIDADES", true, {0, 1, 2}},
      {"JORNADAS_ESCOLARES", false, {0, 1, 2, 3}}, {"TRAMOS_HORARIOS", true, {0, 1, 2, 3, 4}}};
  return kBlocks;
}

constexpr std::size_t kMinRecordValues = 2;

// A linear scan, since each position list has only a few entries.
bool Takes(const BlockRead& read, std::size_t position) {
  for (std::size_t taken : read.positions)
    if (taken == position) return true;
  return false;
}

// Shared by the block notes and by the subject and activity notes, so all of them name places the
// same way.
std::string RecordPlace(std::string_view block, std::size_t number) {
  return "el registro " + std::to_string(number) + " del bloque " + std::string(block);
}

void NoteLostCharacters(ConversionReport& report, const BlockRead& read, std::size_t number,
                        const formats::Record& record) {
  for (const auto& [position, documentText] : record.lostCharacters()) {
    // Only positions in read.positions are noted. The message gives the document's text and the
    // value as converted.
    if (!Takes(read, position)) continue;
    report.add(WarningKind::CharactersLost,
               "El valor «" + documentText + "» (" + RecordPlace(read.block, number) + ", posición " +
                   std::to_string(position) + ") lleva caracteres que Windows-1252 no tiene: se toma como " +
                   QuotedValue(record.value(position)) + ".");
  }
}

}  // namespace

std::size_t FieldWidth(const formats::DbfTable& table, std::string_view field) {
  for (const auto& def : table.fields())
    if (def.name == field) return static_cast<std::size_t>(def.length);
  // The name is compared exactly, and the length is returned for a field of any type.
  return 0;
}

void WatchCutTexts(formats::DbfTable& table, ConversionReport& report) {
  // The report is captured by reference and must outlive every post to the table. The width is
  // looked up again for each cut.
  table.onCutText([&report](const formats::DbfTable& cutTable, std::size_t row, const formats::DbfTable::CutText& cut) {
    report.add(WarningKind::ValueCut, cutTable.name() + ", campo " + cut.field + " del " + RecordName(cutTable, row) +
                                          ": el valor " + QuotedValue(cut.whole) + " se guarda cortado a " +
                                          std::to_string(FieldWidth(cutTable, cut.field)) + " caracteres.");
  });
}

void NoteDocumentLosses(const formats::StreamedDocument& document, ConversionReport& report) {
  for (const BlockRead& read : BlocksRead()) {
    // Counts every record, skipped ones included, so each number matches the record's place in its
    // block, counted from 1.
    std::size_t number = 0;
    for (const auto& record : document.records(read.block)) {
      ++number;
      if (read.skipsShortRecords && record.size() < kMinRecordValues) {
        report.add(WarningKind::RecordSkipped,
                   "Se pasa por alto " + RecordPlace(read.block, number) + ": tiene " +
                       std::to_string(record.size()) + (record.size() == 1 ? " valor" : " valores") +
                       " y hacen falta al menos dos.");
        // A skipped record gets no lost-character note, even for values at positions it does have.
        continue;
      }
      NoteLostCharacters(report, read, number, record);
    }
  }
}

void NoteCourseWithoutLevel(ConversionReport& report, const std::string& courseKey) {
  report.add(WarningKind::CourseWithoutLevel, "El curso " + QuotedValue(courseKey) +
                                                  " no está en NIVELLARI.DBF: en CURSOST.DBF lleva el nivel «Niv».");
}

void NoteClassUnitWithoutCourse(ConversionReport& report, const std::string& unitKey, const std::string& unitName,
                                const std::string& courseKey, std::size_t keyWidth) {
  std::string note = "El grupo " + QuotedValue(unitKey) + " (" + QuotedValue(unitName) + ") tiene la clave de curso " +
                     QuotedValue(courseKey) + ", que no es la de ningún curso de CURSOST.DBF";
  // Compares the key's size with the stored width. A 12-character key against a width of 10 adds
  // the hint that CURSOST.DBF keeps it cut, while a key of 10 or fewer gets no hint.
  if (courseKey.size() > keyWidth)
    note += " (la clave tiene más de " + std::to_string(keyWidth) + " caracteres y CURSOST.DBF la guarda cortada)";
  report.add(WarningKind::ClassUnitWithoutCourse, note + ": queda sin nivel, curso ni estudios.");
}

void NoteSubjectWithoutLoad(ConversionReport& report, std::size_t recordNumber, const std::string& name,
                            const std::string& courseKey, NoLoadReason reason, std::size_t keyWidth) {
  std::string why;
  switch (reason) {
    case NoLoadReason::NameNotFound: why = "su nombre no está en ASIGNOMT.DBF"; break;
    case NoLoadReason::NoShortCode: why = "su registro de ASIGNOMT.DBF no tiene código"; break;
    case NoLoadReason::NoClassUnits:
      why = "ningún grupo de GRUPOST.DBF tiene la clave de curso " + QuotedValue(courseKey);
      // Only NoClassUnits uses courseKey and keyWidth; the other reasons ignore them.
      if (courseKey.size() > keyWidth)
        why += " (la clave tiene más de " + std::to_string(keyWidth) + " caracteres y GRUPOST.DBF la guarda cortada)";
      break;
  }
  report.add(WarningKind::SubjectWithoutLoad, "La materia " + QuotedValue(name) + " (" +
                                                  RecordPlace("MATERIAS", recordNumber) +
                                                  ") no da ningún registro de ASIGT.DBF: " + why + ".");
}

void NoteRepeatedActivity(ConversionReport& report, std::size_t recordNumber, const std::string& code,
                          const std::string& name) {
  report.add(WarningKind::RepeatedActivity, "La actividad " + QuotedValue(code) + " (" + QuotedValue(name) + ", " +
                                                RecordPlace("ACTIVIDADES", recordNumber) +
                                                ") repite el código de otra anterior: ASIGNOMT.DBF la lleva otra vez.");
}

void NoteSharedSlotNumber(ConversionReport& report, const std::vector<std::string>& slotCodes, long long slotNumber,
                          const std::string& startClock) {
  std::string codes;
  // Joins the quoted codes in the order given, with a comma and a space between them and nothing
  // before the first.
  for (const auto& code : slotCodes) codes += (codes.empty() ? "" : ", ") + QuotedValue(code);
  report.add(WarningKind::SharedSlotNumber, "Los tramos " + codes + " empiezan a la misma hora (" + startClock +
                                                "): en DIASHORAST.DBF comparten el número de tramo " +
                                                std::to_string(slotNumber) + ".");
}

}  // namespace enlazora::inbound
