/*
 * Builds the inputs of an outbound run in a scratch folder and the means to check its output.
 * SchoolTables keeps each host table as a field list plus rows of text values, and write() turns
 * each into NAME.DBF through WriteTable. OutboundScene fixes the clock and writes the exchange
 * document when it is constructed, but leaves the tables unwritten until run() or the test calls
 * school.write(), so rows can be edited first. FlattenDocument reads the result back as one line
 * per element, and ExpectedDocument builds the same kind of lines from Teacher and Activity pieces
 * so the two can be compared.
 */
#pragma once
// A small school's host tables for the outbound tests, written with our own
// table layer, and the written document read back with libxml2. Header only,
// so that the command-line tests can share it.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "formats/Clock.h"
#include "formats/dbf/DbfTable.h"
#include "formats/dbf/FieldDef.h"
#include "outbound/OutboundRun.h"
#include "support/TestSupport.h"

namespace enlazora::testing {

using formats::FieldDef;

// One record: field name -> value as text (numbers in decimal; an empty
// value leaves the field blank).
using TableRow = std::vector<std::pair<std::string, std::string>>;

// The rows name only the fields they set, in any order, and fields a row leaves out keep whatever
// append() gives them.
struct TableContent {
  std::vector<FieldDef> fields;
  std::vector<TableRow> rows;
};

// Creates the table with its field list, then reopens it and appends, fills and posts one record
// per row before closing.
inline void WriteTable(const std::filesystem::path& file, const TableContent& content) {
  formats::DbfTable::create(file, content.fields);
  auto table = formats::DbfTable::open(file);
  for (const auto& row : content.rows) {
    table.append();
    for (const auto& [name, value] : row) {
      // The field's type is looked up by name on each value, with 'C' as the default when the name
      // is not in the field list.
      char type = 'C';
      for (const auto& field : content.fields)
        if (field.name == name) type = field.type;
      if (type == 'C')
        table.set(name, value);
      else if (!value.empty())
        table.setInteger(name, std::stoll(value));
    }
    table.post();
  }
  table.close();
}

inline std::vector<FieldDef> Characters(std::initializer_list<std::pair<const char*, int>> fields) {
  std::vector<FieldDef> definitions;
  for (const auto& [name, width] : fields) definitions.push_back(FieldDef::character(name, width));
  return definitions;
}

// The host's table folder of a small school: every table of the outbound run,
// with the field lists the inbound conversion writes, and the host's SOLUC.
// Tests change rows before writing.
struct SchoolTables {
  // Keyed by table name, so write() creates the files in name order whatever order the constructor
  // fills them in.
  std::map<std::string, TableContent> tables;

  SchoolTables() {
    // GRUPOST has two rows with ABREV 1ESOA (U1 and U9), so a group abbreviation here does not
    // pick a single row.
    tables["GRUPOST"] = {Characters({{"ABREV", 10}, {"TURNO", 1}, {"NIVEL", 5}, {"CURSO", 3}, {"GRUPO", 2},
                                     {"CLAVE", 10}, {"CLAVECURSO", 10}, {"DESCRIP", 80}}),
                         {{{"ABREV", "1ESOA"}, {"CLAVE", "U1"}, {"CLAVECURSO", "C10"}},
                          {{"ABREV", "2ESOB"}, {"CLAVE", "U2"}, {"CLAVECURSO", "C20"}},
                          {{"ABREV", "1ESOA"}, {"CLAVE", "U9"}, {"CLAVECURSO", "C90"}}}};
    tables["CURSOST"] = {Characters({{"ABREV", 3}, {"TURNO", 1}, {"NIVEL", 5}, {"CURSO", 3}, {"CLAVE", 10},
                                     {"ESTUD", 80}}),
                         {{{"CLAVE", "C10"}}, {{"CLAVE", "C20"}}}};
    auto teacherFields = Characters({{"ABREV", 10}, {"NOMBRE", 80}, {"DEPART", 40}});
    // DNI is pushed between the character fields, so the field order is DEPART, DNI, X_EMPLEADO,
    // F_TOMAPOS.
    teacherFields.push_back(FieldDef::integer("DNI"));
    for (auto& field : Characters({{"X_EMPLEADO", 10}, {"F_TOMAPOS", 10}})) teacherFields.push_back(field);
    // GLA appears twice (E100 and E400), and SIN has an empty F_TOMAPOS and no lesson in SOLUC;
    // ExpectedDocument gives both GLA teachers the same activities and SIN none.
    tables["PROFT"] = {teacherFields,
                       {{{"ABREV", "GLA"}, {"X_EMPLEADO", "E100"}, {"F_TOMAPOS", "01/09/2025"}},
                        {{"ABREV", "MPR"}, {"X_EMPLEADO", "E200"}, {"F_TOMAPOS", "15/09/2025"}},
                        {{"ABREV", "SIN"}, {"X_EMPLEADO", "E300"}, {"F_TOMAPOS", ""}},
                        {{"ABREV", "GLA"}, {"X_EMPLEADO", "E400"}, {"F_TOMAPOS", "01/10/2025"}},
                        {{"ABREV", "CER"}, {"X_EMPLEADO", "E500"}, {"F_TOMAPOS", "01/09/2025"}}}};
    auto roomFields = Characters({{"ABREV", 10}, {"NOMBRE", 80}, {"EDIFICIO", 1}});
    roomFields.push_back(FieldDef::integer("MAXALUM"));
    roomFields.push_back(FieldDef::character("DEPCENTRO", 10));
    tables["AULAT"] = {roomFields, {{{"ABREV", "A1"}, {"DEPCENTRO", "A1"}}}};
    auto subjectFields = Characters({{"COD", 10}, {"CODLARGO", 10}, {"NOMBRE", 80}, {"CODTAREA", 10}});
    subjectFields.push_back(FieldDef::logical("ESTAREA"));
    tables["ASIGNOMT"] = {subjectFields,
                          {{{"COD", "MAT"}, {"CODTAREA", ""}},
                           {{"COD", "LEN"}, {"CODTAREA", "T55"}},
                           {{"COD", "GUA"}, {"CODTAREA", "T77"}},
                           {{"COD", "ING"}},
                           {{"COD", "LEN"}, {"CODTAREA", "T99"}}}};
    auto offeringFields = Characters({{"COD", 10}, {"CODLARGO", 10}, {"NOMBRE", 80}, {"MATERIA", 20},
                                      {"OFERTAMATRI", 20}, {"CODTAREA", 12}});
    offeringFields.push_back(FieldDef::logical("ESTAREA"));
    tables["ASIGNOMT2"] = {offeringFields,
                           {{{"COD", "MAT"}, {"MATERIA", "MX"}, {"OFERTAMATRI", "C11"}},
                            {{"COD", "LEN"}, {"MATERIA", "L2"}, {"OFERTAMATRI", "C20"}},
                            {{"COD", "LEN"}, {"MATERIA", "L3"}, {"OFERTAMATRI", "C20"}},
                            {{"COD", "MAT"}, {"MATERIA", "M20"}, {"OFERTAMATRI", "C20"}}}};
    // HORADESDE and HORAHASTA are kept as text; "9:05" has a one-digit hour, and DIHO 11 occurs
    // twice, the second time with DIA 9.
    tables["DIASHORAST"] = {Characters({{"DIHO", 10}, {"CODDIHO", 10}, {"DIA", 20}, {"TEXTODIA", 20}, {"HORA", 8},
                                        {"TEXTOHOR", 15}, {"HORADESDE", 8}, {"HORAHASTA", 8}, {"MINUTOS", 8}}),
                            {{{"DIHO", "11"}, {"CODDIHO", "T1"}, {"DIA", "1"}, {"HORADESDE", "08:30"},
                              {"HORAHASTA", "09:25"}},
                             {{"DIHO", "12"}, {"CODDIHO", "T2"}, {"DIA", "1"}, {"HORADESDE", "9:05"},
                              {"HORAHASTA", "10:00"}},
                             {{"DIHO", "13"}, {"CODDIHO", "T3"}, {"DIA", "1"}},
                             {{"DIHO", "21"}, {"CODDIHO", "T1"}, {"DIA", "2"}, {"HORADESDE", "08:30"},
                              {"HORAHASTA", "09:25"}},
                             {{"DIHO", "11"}, {"CODDIHO", "T9"}, {"DIA", "9"}, {"HORADESDE", "23:00"},
                              {"HORAHASTA", "23:59"}}}};
    auto loadFields = Characters({{"CASIG", 10}, {"CPROF", 10}, {"CGRUP", 10}, {"CAULA", 10}, {"TURNO", 1},
                                  {"NIVEL", 5}, {"CURSO", 3}, {"GRUPO", 2}});
    loadFields.push_back(FieldDef::floating("HORAS"));
    for (auto& field : Characters({{"SESIONES", 20}, {"CLAVE", 10}, {"CLAVECURSO", 10}, {"CTAREA", 10}}))
      loadFields.push_back(field);
    tables["ASIGT"] = {loadFields,
                       {{{"CASIG", "MAT"}, {"CGRUP", "1ESOA"}, {"CLAVE", "M1"}, {"CLAVECURSO", "C11"}},
                        {{"CASIG", "LEN"}, {"CGRUP", "2ESOB"}, {"CLAVE", ""}, {"CLAVECURSO", ""}},
                        {{"CASIG", "ING"}, {"CGRUP", "1ESOA"}, {"CLAVE", "I1"}, {"CLAVECURSO", ""}},
                        {{"CASIG", "MAT"}, {"CGRUP", "1ESOA"}, {"CLAVE", "M9"}, {"CLAVECURSO", "C99"}}}};
    // JORN1's dates are the F_INICIO and F_FIN of every expected activity; JORN2 covers two days
    // in 2000.
    tables["PERIODOS"] = {Characters({{"CJORNADA", 10}, {"JORNADA", 40}, {"FECINI", 10}, {"FECFIN", 10}}),
                          {{{"CJORNADA", "JORN1"}, {"FECINI", "01/09/2025"}, {"FECFIN", "30/06/2026"}},
                           {{"CJORNADA", "JORN2"}, {"FECINI", "01/01/2000"}, {"FECFIN", "02/01/2000"}}}};
    auto solutionFields = Characters({{"PROF", 10}});
    solutionFields.push_back(FieldDef::integer("DIA"));
    solutionFields.push_back(FieldDef::integer("HORA"));
    for (auto& field : Characters({{"ASIG", 10}, {"CODGRUPO", 10}, {"TAREA", 10}, {"AULA", 10}}))
      solutionFields.push_back(field);
    // DIA and HORA in SOLUC are integer fields, so SolutionRows' "0", "1" and so on are written
    // through setInteger.
    tables["SOLUC"] = {solutionFields, SolutionRows()};
  }

  // The host's placed lessons, in table order.
  static std::vector<TableRow> SolutionRows() {
    // Eight lessons: four for GLA, three for MPR and one for CER. The two with day "0" (GLA at
    // slot 3, and CER's only one) have no activity in ExpectedDocument, which is why GLA gets
    // three activities there and CER none.
    return {
        Lesson("GLA", "1", "1", "MAT", "1ESOA", "", "A1"),
        Lesson("MPR", "1", "2", "LEN", "2ESOB", "", "   "),
        Lesson("GLA", "0", "3", "MAT", "1ESOA", "", "A1"),
        Lesson("GLA", "2", "1", "ING", "1ESOA", "TX1", ""),
        Lesson("MPR", "3", "9", "XXX", "9ZZZ", "", " B2"),
        Lesson("CER", "0", "1", "MAT", "1ESOA", "", ""),
        Lesson("GLA", "1", "3", "GUA", "", "", ""),
        Lesson("MPR", "2", "1", "MAT", "2ESOB", "", "A1"),
    };
  }

  // Puts the seven values in SOLUC's field order; a room of spaces or empty text is written as
  // given.
  static TableRow Lesson(const std::string& teacher, const std::string& day, const std::string& slot,
                         const std::string& subject, const std::string& classUnit, const std::string& task,
                         const std::string& room) {
    return {{"PROF", teacher}, {"DIA", day},       {"HORA", slot}, {"ASIG", subject},
            {"CODGRUPO", classUnit}, {"TAREA", task}, {"AULA", room}};
  }

  void write(const std::filesystem::path& folder) const {
    // create_directories accepts a folder that already exists, so writing into an existing HTEMP
    // does not fail at this step.
    std::filesystem::create_directories(folder);
    for (const auto& [name, content] : tables) WriteTable(folder / (name + ".DBF"), content);
  }
};

// A small exchange document as the platform exports it.
inline std::string ExchangeDocumentText(const std::string& declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                        const std::string& firstBlock =
                                            "<grupo_datos seq=\"ANNO_ACADEMICO\"><dato nombre_dato=\"C_ANNO\">"
                                            "2025</dato></grupo_datos>") {
  // A different declaration or first block can be passed in, but the EMPLEADOS block with E100 is
  // always appended; ExpectedDocument keeps the first block and has no EMPLEADOS line.
  return declaration + "\n<SERVICIO modulo=\"EXPORTACION\"><BLOQUE_DATOS>" + firstBlock +
         "<grupo_datos seq=\"EMPLEADOS\"><grupo_datos><dato nombre_dato=\"X_EMPLEADO\">E100</dato></grupo_datos>"
         "</grupo_datos></BLOQUE_DATOS></SERVICIO>\n";
}

// The written document read back by libxml2, flattened to one line per
// element in document order: "grupo_datos seq registros" for records and
// blocks, "NAME=text" for values.
struct XmlDocDeleter {
  // Lets unique_ptr free a libxml2 document with xmlFreeDoc instead of delete.
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

inline XmlDocPtr ParseWithLibxml2(const std::filesystem::path& file) {
  // XML_PARSE_NONET stops libxml2 from fetching anything over the network, and XML_PARSE_NOBLANKS
  // drops whitespace-only text between elements.
  XmlDocPtr doc(xmlReadFile(file.string().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS));
  // A file that libxml2 cannot parse becomes an exception that names the file, so a malformed
  // result fails the test with its path.
  if (!doc) throw std::runtime_error("libxml2 cannot read " + file.string());
  return doc;
}

inline std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return "<none>";
  std::string text(reinterpret_cast<const char*>(value));
  // xmlGetProp returns a copy that the caller owns, so it is freed once it has been copied into
  // the string.
  xmlFree(value);
  return text;
}

inline std::string Content(const xmlNode* node) {
  xmlChar* value = xmlNodeGetContent(node);
  // xmlNodeGetContent joins the text of all descendants; a null result becomes empty text.
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

inline void Flatten(const xmlNode* node, std::vector<std::string>& lines) {
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const std::string name = reinterpret_cast<const char*>(child->name);
    if (name == "dato") {
      lines.push_back(Attribute(child, "nombre_dato") + "=" + Content(child));
    } else if (name == "grupo_datos") {
      lines.push_back(name + " " + Attribute(child, "seq") + " " + Attribute(child, "registros"));
      Flatten(child, lines);
    } else {
      lines.push_back(name);
      Flatten(child, lines);
    }
  }
}

inline std::vector<std::string> FlattenDocument(const std::filesystem::path& file) {
  const auto doc = ParseWithLibxml2(file);
  std::vector<std::string> lines;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  // The root element's name is the first line, and Flatten then adds only what lies below it.
  lines.push_back(std::string(reinterpret_cast<const char*>(root->name)));
  Flatten(root, lines);
  return lines;
}

// The document that the scene's tables give, flattened as FlattenDocument does.
inline std::tm FixedMoment() { return *formats::ParseMoment("2025-12-24 13:45:07"); }

// A scratch folder with the school's tables in HTEMP and the chosen document
// centro.xml beside it.
struct OutboundScene {
  // Declared first on purpose: members are initialized in declaration order, and the three paths
  // below are built from folder.
  TempFolder folder;
  std::filesystem::path tables = folder / "HTEMP";
  std::filesystem::path document = folder / "centro.xml";
  std::filesystem::path result = folder / "ResultadoHoralixcentro.xml";
  SchoolTables school;

  OutboundScene() {
    // Sets the formats clock to FixedMoment before anything is written, so dated output does not
    // depend on when the test runs.
    formats::SetFixedClock(FixedMoment());
    WriteBytes(document, ExchangeDocumentText());
  }
  // Writes the tables at the time of the call, so row changes made to school after construction
  // are included.
  outbound::OutboundResult run() {
    school.write(tables);
    return outbound::RunOutbound({document, tables, std::nullopt});
  }
};

inline std::vector<std::string> Activity(int number, std::vector<std::string> values) {
  static const char* const names[] = {"N_DIASEMANA", "X_TRAMO",  "X_DEPENDENCIA", "X_UNIDAD",
                                      "X_OFERTAMATRIG", "X_MATERIAOMG", "F_INICIO", "F_FIN",
                                      "N_HORINI", "N_HORFIN", "X_ACTIVIDAD"};
  std::vector<std::string> lines{"grupo_datos ACTIVIDAD_" + std::to_string(number) + " <none>"};
  for (std::size_t i = 0; i < values.size(); ++i) lines.push_back(std::string(names[i]) + "=" + values[i]);
  return lines;
}

// The registros attribute is the number of activities as text; for example, Teacher(3, 0, "E300",
// "") gives "grupo_datos HORARIO_REGULAR_PROFESOR_3 0".
inline std::vector<std::string> Teacher(int number, int activities, const std::string& employee, const std::string& since) {
  return {"grupo_datos HORARIO_REGULAR_PROFESOR_" + std::to_string(number) + " " + std::to_string(activities),
          "X_EMPLEADO=" + employee, "F_TOMAPOS=" + since};
}

inline std::vector<std::string> Concatenated(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  // Appends the parts in the order given, so the result keeps document order.
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The lessons of GLA, written for each of the two teachers with that code.
inline std::vector<std::string> GlaActivities() {
  // 510 and 565 are the minutes of 08:30 and 09:25, the times of the first DIASHORAST row, and the
  // dates are JORN1's from PERIODOS. The third activity, with no times, has 0 for both.
  return Concatenated({
      Activity(1, {"1", "T1", "A1", "U1", "C11", "M1", "01/09/2025", "30/06/2026", "510", "565", "1"}),
      Activity(2, {"2", "T1", "", "U1", "C10", "I1", "01/09/2025", "30/06/2026", "510", "565", "TX1"}),
      Activity(3, {"1", "T3", "", "", "", "", "01/09/2025", "30/06/2026", "0", "0", "T77"}),
  });
}

inline std::vector<std::string> ExpectedDocument() {
  // HORARIOS_REGULARES 5 matches the five PROFT rows, and the teachers follow in table order with
  // 3, 3, 0, 3 and 0 activities.
  return Concatenated({
      {"SERVICIO", "BLOQUE_DATOS", "grupo_datos ANNO_ACADEMICO <none>", "C_ANNO=2025",
       "grupo_datos HORARIOS_REGULARES 5"},
      Teacher(1, 3, "E100", "01/09/2025"),
      GlaActivities(),
      Teacher(2, 3, "E200", "15/09/2025"),
      Activity(1, {"1", "T2", "", "U2", "C20", "L2", "01/09/2025", "30/06/2026", "545", "600", "T55"}),
      Activity(2, {"", "", " B2", "", "", "", "01/09/2025", "30/06/2026", "0", "0", "1"}),
      Activity(3, {"2", "T1", "A1", "U2", "C20", "M20", "01/09/2025", "30/06/2026", "510", "565", "1"}),
      Teacher(3, 0, "E300", ""),
      Teacher(4, 3, "E400", "01/10/2025"),
      GlaActivities(),
      Teacher(5, 0, "E500", "01/09/2025"),
  });
}

}  // namespace enlazora::testing
