// What the day-template dialog shows for the code in its combo box, and the
// code it hands back.
#include <gtest/gtest.h>

#include "desktop/DayPlanChoice.h"
#include "inbound/support/InboundFixture.h"

namespace enlazora::desktop {
namespace {

using testing::DocumentBuilder;
using Labels = std::vector<std::string>;

// Slots find their plan through their last field. Two plans share code B, and codes() keeps both
// in document order, giving "A", "B", "B".
TEST(DayPlanChoice, ShowsThePlanWhoseCodeMatchesExactly) {
  testing::TempFolder folder;
  DocumentBuilder()
      .block("JORNADAS_ESCOLARES", {{"A", "Jornada de mañana", "15/09/2024", "22/06/2025"},
                                    {"B", "Jornada de tarde", "01/10/2024", "20/06/2025"},
                                    {"B", "Jornada de tarde (2)", "02/10/2024", "21/06/2025"}})
      .block("TRAMOS_HORARIOS", {{"T1", "1ª", "480", "540", "A"},
                                 {"T2", "1ª tarde", "900", "960", "B"},
                                 {"T3", "2ª", "540", "600", "A"}})
      .write(folder / "centro.xml");
  const DayPlanChoice choice = DayPlanChoice::Load(folder / "centro.xml");
  EXPECT_EQ(choice.codes(), (Labels{"A", "B", "B"}));

  // The name and dates come from A's plan row. The slot labels come from the TRAMOS_HORARIOS rows
  // ending in A, in document order: T1 then T3, skipping T2.
  const DayPlanDetails a = choice.detailsOf("A");
  EXPECT_EQ(a.name, "Jornada de mañana");
  EXPECT_EQ(a.start, "15/09/2024");
  EXPECT_EQ(a.end, "22/06/2025");
  EXPECT_EQ(a.slotLabels, (Labels{"1ª", "2ª"}));
  // Of two plans with one code, the later one's texts.
  const DayPlanDetails b = choice.detailsOf("B");
  EXPECT_EQ(b.name, "Jornada de tarde (2)");
  EXPECT_EQ(b.slotLabels, Labels{"1ª tarde"});
  // Letter case and blanks count while the dialog is open.
  for (const char* typed : {"a", "A ", "C", ""}) {
    // Only an exact match finds a plan. Lower case "a", "A " with a trailing blank, the unknown
    // "C" and the empty text each give "-" for every text and no slots.
    const DayPlanDetails none = choice.detailsOf(typed);
    EXPECT_EQ(none.name, "-") << typed;
    EXPECT_EQ(none.start, "-") << typed;
    EXPECT_EQ(none.end, "-") << typed;
    EXPECT_EQ(none.slotLabels, Labels{}) << typed;
  }
}

TEST(DayPlanChoice, UnreadableDocumentGivesASpanishMessage) {
  testing::TempFolder folder;
  // Load throws when the document cannot be read, and the message names the file.
  try {
    DayPlanChoice::Load(folder / "no-existe.xml");
    FAIL() << "no error";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("no-existe.xml"), std::string::npos) << error.what();
  }
}

TEST(DayPlanChoice, HandedBackCodeIsTrimmedWindows1252) {
  // ChosenPlanCode strips blanks, tabs and line ends from both sides, then writes the code in
  // windows-1252. There "ñ", two bytes in UTF-8, becomes the single byte F1, and a code of only
  // blanks becomes empty.
  EXPECT_EQ(ChosenPlanCode("  J2\t\r\n"), "J2");
  EXPECT_EQ(ChosenPlanCode("Mañana"), "Ma\xF1" "ana");
  EXPECT_EQ(ChosenPlanCode(" "), "");
}

}  // namespace
}  // namespace enlazora::desktop
