// enlazora-cli.exe as a school runs it on Windows: the same tables and
// document as the Linux build for the same input, names with any character
// (a document "Horário ñ 中.xml", the program in a folder "Año", the table
// folder C:\HTEMP), a document in windows-1252.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace enlazora::testing {
namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kEnvironment = {"ENLAZORA_RELOJ=2025-09-01 08:00:00"};
const char* const kTables[] = {"ASIGNOMT.DBF", "ASIGNOMT2.DBF", "PROFT.DBF",      "AULAT.DBF",       "CURSOST.DBF",
                               "GRUPOST.DBF",  "ASIGT.DBF",     "DIASHORAST.DBF", "DIASHORAST2.DBF", "PERIODOS.DBF"};

fs::path SampleFile(const std::string& name) { return fs::path(ENLAZORA_BUILD_DIR) / "ejemplos" / name; }
fs::path SampleDocument() { return fs::path(ENLAZORA_SOURCE_DIR) / "ejemplos" / "instituto.xml"; }

// The written document with its moment of writing left out: fecha follows
// the regional settings, which differ between the two systems.
std::string WithoutFecha(const std::string& document) {
  return std::regex_replace(document, std::regex(" fecha=\"[^\"]*\""), " fecha=\"\"");
}

// The sample document in windows-1252, declared under the given name.
std::string AsWindows1252(const std::string& encoding) {
  std::string latin1 = ReadBytes(SampleDocument());
  latin1.replace(latin1.find("ISO-8859-1"), 10, encoding);
  // Latin-1 bytes are the same in windows-1252; a euro sign and curly quotes
  // (bytes that only windows-1252 has) go into a subject's name.
  const auto at = latin1.find("Lengua Castellana");
  latin1.insert(at, "\x80 \x93" "cita\x94 ");
  return latin1;
}

struct Converted {
  ProcessResult inbound, outbound;
  std::string result;  // the written document
};

// Converts a document both ways with the given program, in a folder of its
// own, with the sample's level table and solution.
Converted ConvertBothWays(const std::string& program, const fs::path& folder, const std::string& document) {
  fs::create_directories(folder / "HTEMP");
  WriteBytes(folder / "centro.xml", document);
  Converted converted;
  converted.inbound = RunProgram(program,
                                 {"hacia-horalix", (folder / "centro.xml").string(), "--tablas",
                                  (folder / "HTEMP").string(), "--niveles", SampleFile("NIVELLARI.DBF").string()},
                                 kEnvironment);
  fs::copy_file(SampleFile("SOLUC.DBF"), folder / "HTEMP" / "SOLUC.DBF");
  converted.outbound = RunProgram(
      program, {"hacia-quirenda", (folder / "centro.xml").string(), "--tablas", (folder / "HTEMP").string()},
      kEnvironment);
  const auto result = folder / "ResultadoHoralixcentro.xml";
  if (fs::exists(result)) converted.result = WithoutFecha(ReadBytes(result));
  return converted;
}

// Both builds over the same document: same exit, messages, tables and result.
void ExpectSameAsTheLinuxBuild([[maybe_unused]] const std::string& document) {
#ifndef ENLAZORA_LINUX_CLI
  GTEST_SKIP() << "the Linux build's enlazora-cli was not given (ENLAZORA_LINUX_CLI)";
#else
  TempFolder folder;
  const auto windows = ConvertBothWays(ENLAZORA_CLI, folder / "windows", document);
  const auto onLinux = ConvertBothWays(ENLAZORA_LINUX_CLI, folder / "linux", document);
  ASSERT_EQ(windows.inbound.exitStatus, 0) << windows.inbound.err;
  ASSERT_EQ(onLinux.inbound.exitStatus, 0) << onLinux.inbound.err;
  EXPECT_EQ(windows.inbound.out, onLinux.inbound.out);
  EXPECT_EQ(windows.outbound.exitStatus, onLinux.outbound.exitStatus) << windows.outbound.err << onLinux.outbound.err;
  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    EXPECT_EQ(ReadBytes(folder / "windows" / "HTEMP" / table), ReadBytes(folder / "linux" / "HTEMP" / table));
  }
  EXPECT_FALSE(windows.result.empty());
  EXPECT_EQ(windows.result, onLinux.result);
#endif
}

TEST(WindowsScenes, SampleSchoolBothWaysAsTheLinuxBuild) { ExpectSameAsTheLinuxBuild(ReadBytes(SampleDocument())); }

TEST(WindowsScenes, Windows1252DocumentsAsTheLinuxBuild) {
  for (const char* encoding : {"windows-1252", "WINDOWS-1252", "CP1252", "windows1252"}) {
    SCOPED_TRACE(encoding);
    ExpectSameAsTheLinuxBuild(AsWindows1252(encoding));
  }
}

TEST(WindowsScenes, Windows1252DocumentKeepsItsCharacters) {
  TempFolder folder;
  const auto converted = ConvertBothWays(ENLAZORA_CLI, folder.path(), AsWindows1252("windows-1252"));
  ASSERT_EQ(converted.inbound.exitStatus, 0) << converted.inbound.err;
  ASSERT_EQ(converted.outbound.exitStatus, 0) << converted.outbound.err;
  EXPECT_NE(ReadBytes(folder / "HTEMP" / "ASIGNOMT.DBF").find("\x80 \x93" "cita\x94 Lengua"), std::string::npos);
  EXPECT_TRUE(converted.result.starts_with("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"));
}

// The program as a school installs it, in a folder with an accent, run with
// no folder given: its level table beside it, the tables in C:\HTEMP; the
// document's name keeps every character into the result's name.
TEST(WindowsScenes, NamesWithAnyCharacterAndTheDefaultFolders) {
  TempFolder folder;
  const fs::path programFolder = folder / fs::u8path("A\xC3\xB1o");
  fs::create_directories(programFolder);
  const fs::path program = programFolder / "enlazora-cli.exe";
  fs::copy_file(ENLAZORA_CLI, program);
  fs::copy_file(SampleFile("NIVELLARI.DBF"), programFolder / "NIVELLARI.DBF");
  const fs::path documents = folder / fs::u8path("Datos del a\xC3\xB1o");
  fs::create_directories(documents);
  const fs::path document = documents / fs::u8path("Hor\xC3\xA1rio \xC3\xB1 \xE4\xB8\xAD.xml");
  fs::copy_file(SampleDocument(), document);

  const fs::path tables = "C:\\HTEMP";
  fs::create_directories(tables);
  for (const char* table : kTables) fs::remove(tables / table);

  auto run = RunProgram(program.string(), {"hacia-horalix", document.string()}, kEnvironment);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  for (const char* table : kTables) EXPECT_TRUE(fs::exists(tables / table)) << table;

  fs::copy_file(SampleFile("SOLUC.DBF"), tables / "SOLUC.DBF", fs::copy_options::overwrite_existing);
  run = RunProgram(program.string(), {"hacia-quirenda", document.string()}, kEnvironment);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const fs::path result = documents / fs::u8path("ResultadoHoralixHor\xC3\xA1rio \xC3\xB1 \xE4\xB8\xAD.xml");
  EXPECT_TRUE(fs::exists(result));
  EXPECT_NE(run.out.find(result.string()), std::string::npos) << run.out;

  // A table folder with accents, given on the command line.
  const fs::path accented = folder / fs::u8path("Tablas de Horalix \xC3\xA1\xC3\xA9\xC3\xAD");
  fs::create_directories(accented);
  run = RunProgram(program.string(), {"hacia-horalix", document.string(), "--tablas", accented.string()},
                   kEnvironment);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(ReadBytes(accented / "GRUPOST.DBF"), ReadBytes(tables / "GRUPOST.DBF"));
}

// Messages keep their accents through a pipe: UTF-8, as on Linux, and so do
// the paths in them.
TEST(WindowsScenes, MessagesAreUtf8ThroughAPipe) {
  TempFolder folder;
  const fs::path missing = folder / fs::u8path("Carpeta \xC3\xB1") / "HTEMP";
  const fs::path document = folder / "centro.xml";
  fs::copy_file(SampleDocument(), document);
  const auto run = RunProgram(ENLAZORA_CLI, {"hacia-horalix", document.string(), "--tablas", missing.string(),
                                             "--niveles", (folder / "NIVELLARI.DBF").string()});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "ATENCI\xC3\x93N - NIVELLARI.DBF No encontrado - Reinstale ENLAZORA\n");
  fs::copy_file(SampleFile("NIVELLARI.DBF"), folder / "NIVELLARI.DBF");
  const auto again = RunProgram(ENLAZORA_CLI, {"hacia-horalix", document.string(), "--tablas", missing.string(),
                                               "--niveles", (folder / "NIVELLARI.DBF").string()});
  EXPECT_EQ(again.exitStatus, 1);
  EXPECT_EQ(again.err, "No existe la carpeta de las tablas de Horalix " + InQuotes(missing) + ".\n");
}

}  // namespace
}  // namespace enlazora::testing
