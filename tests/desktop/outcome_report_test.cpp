// The outcome report in Horalix.ini beside the program.
#include <gtest/gtest.h>

#include "desktop/OutcomeReport.h"
#include "platform/ProfileFile.h"
#include "support/TestSupport.h"

namespace enlazora::desktop {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(OutcomeReport, CreatesTheFileAndReplacesTheValue) {
  TempFolder folder;
  // The first call creates Horalix.ini with a [Transformadores] section and CRLF line ends. The
  // second call replaces the Transformado value rather than adding a second line.
  WriteOutcomeReport(folder.path(), -1);
  EXPECT_EQ(ReadBytes(folder / "Horalix.ini"), "[Transformadores]\r\nTransformado=-1\r\n");
  WriteOutcomeReport(folder.path(), 1);
  EXPECT_EQ(ReadBytes(folder / "Horalix.ini"), "[Transformadores]\r\nTransformado=1\r\n");
  // Exactly one entry in the folder shows that writing leaves no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);  // nothing left beside it
}

TEST(OutcomeReport, KeepsEverythingElseOfTheHostsFile) {
  TempFolder folder;
  WriteBytes(folder / "Horalix.ini", "; Horalix\r\n[Horalix]\r\nRuta=C:\\HTEMP\r\n[Transformadores]\r\nTransformado=1\r\nOtro=x\r\n");
  // Comments, other sections and other keys of the same section stay in place. Only Transformado
  // changes, here from 1 to 0.
  WriteOutcomeReport(folder.path(), 0);
  EXPECT_EQ(ReadBytes(folder / "Horalix.ini"),
            "; Horalix\r\n[Horalix]\r\nRuta=C:\\HTEMP\r\n[Transformadores]\r\nTransformado=0\r\nOtro=x\r\n");
}

#ifndef _WIN32
// Windows finds the file whatever the case of its name; elsewhere we look.
TEST(OutcomeReport, UsesTheFileWhateverItsLetterCase) {
  TempFolder folder;
  WriteBytes(folder / "HORALIX.INI", "[Horalix]\r\nRuta=x\r\n");
  // A file spelled HORALIX.INI is reused rather than a Horalix.ini being created. Its missing
  // section and key are appended at the end.
  WriteOutcomeReport(folder.path(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Horalix.ini"));
  EXPECT_EQ(ReadBytes(folder / "HORALIX.INI"), "[Horalix]\r\nRuta=x\r\n[Transformadores]\r\nTransformado=0\r\n");
}
#endif

TEST(OutcomeReport, UnwritableFolderGivesASpanishMessageNamingTheFile) {
  TempFolder folder;
  try {
    // A missing folder makes the write throw platform::ProfileError. Its message starts with "No
    // se pudo escribir el archivo " and contains Horalix.ini.
    WriteOutcomeReport(folder / "no-such-folder", 1);
    FAIL() << "no error";
  } catch (const platform::ProfileError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("No se pudo escribir el archivo ", 0), 0u) << message;
    EXPECT_NE(message.find("Horalix.ini"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace enlazora::desktop
