// School days, time slots and periods: DIASHORAST.DBF, DIASHORAST2.DBF,
// PERIODOS.DBF, and the day plan asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "inbound/support/InboundFixture.h"
#include "support/IndependentReaders.h"

using namespace enlazora::testing;

namespace {
// These are the grid's fields in the order in which Week builds each row. The work table
// DIASHORAST2.DBF uses the same fields plus ORDEN.
const std::vector<std::string> kGridFields = {"DIHO",     "CODDIHO",   "DIA",       "TEXTODIA", "HORA",
                                              "TEXTOHOR", "HORADESDE", "HORAHASTA", "MINUTOS"};
// PERIODOS.DBF gets one row per record of JORNADAS_ESCOLARES whose code is the chosen plan.
const std::vector<std::string> kPeriodFields = {"CJORNADA", "JORNADA", "FECINI", "FECFIN"};

// Each slot once for every day of the week, days 1 to 7; `number` is the
// slot number (grid) or the slot counter (work table).
struct Slot {
  // Each value is held as the table stores it. from and to are HH:MM, and minutes is the end
  // minute less the start minute, which may be negative.
  std::string number, code, label, from, to, minutes;
};
// Rows are laid out slot by slot with the seven days inside each slot, so n slots give 7n rows.
// DIHO is the day digit followed by the slot number, so day 3 of slot "2" is "32", and TEXTODIA is
// left empty.
std::vector<Values> Week(const std::vector<Slot>& slots, bool withOrden = false,
                         const std::vector<std::string>& starts = {}) {
  std::vector<Values> rows;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const auto& slot = slots[s];
    for (int day = 1; day <= 7; ++day) {
      Values row = {std::to_string(day) + slot.number, slot.code, std::to_string(day), "", slot.number,
                    slot.label, slot.from, slot.to, slot.minutes};
      // When withOrden is set, starts must hold one start value per slot, in the same order as
      // slots.
      if (withOrden) row.push_back(starts[s]);
      rows.push_back(row);
    }
  }
  return rows;
}
}  // namespace

// Starts are given in minutes: 500 is 08:20 (8×60+20) and 555 is 09:15, so T1 lasts 55 minutes.
// The recess runs from 610 to 640, which is 10:10 to 10:40, or 30 minutes.
TEST(DayPlans, WorkedExampleNumbersSlotsByStartTime) {
  InboundBench bench;
  DocumentBuilder document;
  document.block("JORNADAS_ESCOLARES", {{"J1", "Jornada ordinaria", "15/09/2024", "22/06/2025"}})
      .block("TRAMOS_HORARIOS", {{"T2", "2a", "555", "610", "J1"},
                                 {"T1", "1a", "500", "555", "J1"},
                                 {"T3", "Recreo", "610", "640", "J1"}});
  // A FixedDayPlan built with no answer is enough here, because with a single plan the run asks
  // nothing.
  FixedDayPlan dayPlan;
  document.write(bench.document());
  const auto result = enlazora::inbound::RunInbound(bench.request(), dayPlan);
  EXPECT_EQ(dayPlan.questions, 0);
  EXPECT_EQ(result.chosenPlan, "J1");

  // In the grid the slots are numbered by start time: T1 at 500 is 1, T2 at 555 is 2 and T3 at 610
  // is 3.
  EXPECT_EQ(ReadRows(bench.table("DIASHORAST.DBF"), kGridFields),
            Week({{"1", "T1", "1a", "08:20", "09:15", "55"},
                  {"2", "T2", "2a", "09:15", "10:10", "55"},
                  {"3", "T3", "Recreo", "10:10", "10:40", "30"}}));
  auto workFields = kGridFields;
  workFields.push_back("ORDEN");
  // The work table keeps document order (T2, T1, T3), numbers the slots 1 to 3 by their position,
  // and stores each slot's start minute in ORDEN.
  EXPECT_EQ(ReadRows(bench.table("DIASHORAST2.DBF"), workFields),
            Week({{"1", "T2", "2a", "09:15", "10:10", "55"},
                  {"2", "T1", "1a", "08:20", "09:15", "55"},
                  {"3", "T3", "Recreo", "10:10", "10:40", "30"}},
                 true, {"555", "500", "610"}));
  EXPECT_EQ(ReadRows(bench.table("PERIODOS.DBF"), kPeriodFields),
            (std::vector<Values>{{"J1", "Jornada ordinaria", "15/09/2024", "22/06/2025"}}));
}

// There are two plans with code A and one with code B, so the run must ask. The padded answer "
// \tA\r\n" must be trimmed to "A".
TEST(DayPlans, ThePersonChoosesAmongSeveralPlans) {
  InboundBench bench;
  DocumentBuilder document;
  document
      .block("JORNADAS_ESCOLARES", {{"A", "Mañana", "01/09/2024", "30/06/2025"},
                                    {"B", "Tarde", "01/09/2024", "30/06/2025"},
                                    {"A", "Mañana bis", "02/09/2024"}})  // three values: no end date
      .block("TRAMOS_HORARIOS", {
                                    {"S1", "1a", "540", "600", "A"},
                                    {"S2", "x", "no", "número", "B"},  // not converted: another plan
                                    {"S3", "3a", " 480 ", "540", " A "},
                                    {"S4", "4a", "540", "545", "A"},  // same start as S1
                                    {"S5", "neg", "600", "590", "A"},
                                    {"S6", "Etiqueta de veinte c", "0", "1439", "A"},
                                    {"S7"},          // one value: skipped, the counter stays
                                    {"S8", "solo"},  // two values: no plan code
                                    {"S9", "cuatro", "600", "660"},  // four values: no plan code
                                });
  document.write(bench.document());
  // The answer carries blanks, a tab and a line break around the code, and only "A" is kept.
  FixedDayPlan dayPlan(" \tA\r\n");
  const auto result = enlazora::inbound::RunInbound(bench.request(), dayPlan);
  EXPECT_EQ(dayPlan.questions, 1);
  EXPECT_EQ(dayPlan.askedAbout, bench.document());
  EXPECT_EQ(result.chosenPlan, "A");

  // S6 starts at minute 0 and comes first. S3's padded " 480 " and " A " are trimmed. S1 and S4
  // both start at 540 and share number 3. S5 ends before it starts, so it lasts -10 minutes. S6's
  // 20-character label is cut to 15.
  EXPECT_EQ(ReadRows(bench.table("DIASHORAST.DBF"), kGridFields),
            Week({{"1", "S6", "Etiqueta de vei", "00:00", "23:59", "1439"},
                  {"2", "S3", "3a", "08:00", "09:00", "60"},
                  {"3", "S1", "1a", "09:00", "10:00", "60"},
                  {"3", "S4", "4a", "09:00", "09:05", "5"},
                  {"4", "S5", "neg", "10:00", "09:50", "-10"}}));
  // Only S1, S3, S4, S5 and S6 belong to plan A, so the work table holds 5 × 7 = 35 rows.
  EXPECT_EQ(ReadRows(bench.table("DIASHORAST2.DBF"), {"HORA", "CODDIHO", "ORDEN"}).size(), 35u);
  // Rows come in blocks of seven per copied slot, so index 7 is the first row of the second copied
  // slot (S3) and index 28 the first row of the fifth (S6).
  const auto counters = ReadRows(bench.table("DIASHORAST2.DBF"), {"HORA", "CODDIHO"});
  EXPECT_EQ(counters[7], (Values{"3", "S3"}));   // S2 advanced the counter
  EXPECT_EQ(counters[28], (Values{"6", "S6"}));  // S7 did not
  // Both records with code A give a period row, and the record without an end date stores an empty
  // one. Plan B gives none.
  EXPECT_EQ(ReadRows(bench.table("PERIODOS.DBF"), kPeriodFields),
            (std::vector<Values>{{"A", "Mañana", "01/09/2024", "30/06/2025"}, {"A", "Mañana bis", "02/09/2024", ""}}));
}

// Each case gives the answer typed, the grid and period row counts expected, and how many
// questions must be asked.
TEST(DayPlans, ChoicesThatMatchLittle) {
  struct Case {
    std::string name;
    std::vector<Values> plans, slots;
    std::string answer;
    std::size_t gridRows, periodRows;
    int questions;
  };
  // "one plan": the slot belongs to J2, so there are no grid rows. "typed code": Z matches no plan
  // but matches the slot, which gives 7 rows and no period. "letter case": "a" matches neither A
  // nor B. The accented answer is split into two literals because a \x escape would otherwise take
  // the hex digit A after it.
  const std::vector<Case> cases = {
      // One plan: no question, and only its own slots are copied.
      {"one plan", {{"J1", "N", "a", "b"}}, {{"T1", "1a", "480", "540", "J2"}}, "", 0, 1, 0},
      // A plan without slots still gets its period row.
      {"no slots", {{"J1", "N", "a", "b"}, {"J2", "M", "a", "b"}}, {}, "J2", 0, 1, 1},
      // A typed code that no plan has: no period, its slots all the same.
      {"typed code", {{"A", "N", "a", "b"}, {"B", "M", "a", "b"}}, {{"T1", "1a", "480", "540", "Z"}}, "Z", 7, 0, 1},
      // The person's answer is Windows-1252 text, like the document's values.
      {"accented code", {{"MAÑANA", "N", "a", "b"}, {"TARDE", "M", "a", "b"}},
       {{"T1", "1a", "480", "540", "MAÑANA"}}, "MA\xD1" "ANA", 7, 1, 1},
      // Codes differ in letter case.
      {"letter case", {{"A", "N", "a", "b"}, {"B", "M", "a", "b"}}, {{"T1", "1a", "480", "540", "A"}}, "a", 0, 0, 1},
  };
  // Each case gets a fresh bench, so no case sees tables written by another.
  for (const auto& c : cases) {
    InboundBench bench;
    DocumentBuilder document;
    document.block("JORNADAS_ESCOLARES", c.plans).block("TRAMOS_HORARIOS", c.slots);
    document.write(bench.document());
    FixedDayPlan dayPlan(c.answer);
    enlazora::inbound::RunInbound(bench.request(), dayPlan);
    // The grid and the work table must hold the same number of rows in every case.
    EXPECT_EQ(ReadRows(bench.table("DIASHORAST.DBF"), {"DIHO"}).size(), c.gridRows) << c.name;
    EXPECT_EQ(ReadRows(bench.table("DIASHORAST2.DBF"), {"DIHO"}).size(), c.gridRows) << c.name;
    EXPECT_EQ(ReadRows(bench.table("PERIODOS.DBF"), {"CJORNADA"}).size(), c.periodRows) << c.name;
    EXPECT_EQ(dayPlan.questions, c.questions) << c.name;
  }
}

// Each case's work table index on ORDEN is read back through WalkIndexWithTDbf and compared with
// the order computed here.
TEST(DayPlans, TheWorkTableKeepsItsIndexOnOrdenForTDbf) {
  std::vector<Values> manySlots;  // 700 slots: 4,900 rows, an index of three levels
  for (int i = 0; i < 700; ++i)
    manySlots.push_back({"T" + std::to_string(i), "t", std::to_string((i * 389) % 1500 - 60), "2000", "J1"});
  struct Case {
    std::string name;
    std::vector<Values> slots;
  };
  // In "a plan without slots" the only slot belongs to J2, so the expected walk is empty. The next
  // case has 2147483647, the largest 32-bit int, and two equal starts of -45.
  const std::vector<Case> cases = {
      {"worked example", {{"T2", "2a", "555", "610", "J1"}, {"T1", "1a", "500", "555", "J1"},
                          {"T3", "Recreo", "610", "640", "J1"}}},
      {"a plan without slots", {{"T1", "1a", "500", "555", "J2"}}},
      {"negative and large starts, equal ones",
       {{"A", "a", "100000", "1", "J1"}, {"B", "b", "-45", "1", "J1"}, {"C", "c", "0", "1", "J1"},
        {"D", "d", "-45", "1", "J1"}, {"E", "e", "2147483647", "1", "J1"}}},
      {"a plan of many slots", manySlots},
  };
  for (const auto& c : cases) {
    InboundBench bench;
    DocumentBuilder document;
    document.block("JORNADAS_ESCOLARES", {{"J1", "Jornada", "a", "b"}}).block("TRAMOS_HORARIOS", c.slots);
    bench.run(document);

    // Seven rows per slot of the plan, in document order; then by start minute.
    std::vector<long long> starts;
    // slot[4] is the plan code and slot[2] the start. Each slot of J1 stands for seven rows with
    // that start key.
    for (const auto& slot : c.slots)
      if (slot[4] == "J1") starts.insert(starts.end(), 7, std::stoll(slot[2]));
    // Records are numbered from 1 in the order the rows are written.
    std::vector<std::size_t> records(starts.size());
    std::iota(records.begin(), records.end(), 1);
    // The stable sort puts equal starts in record order, so the index must list duplicate keys in
    // that same order.
    std::stable_sort(records.begin(), records.end(),
                     [&](std::size_t a, std::size_t b) { return starts[a - 1] < starts[b - 1]; });
    // The keys the index walk must yield are the starts in ascending order.
    std::sort(starts.begin(), starts.end());

    const auto walk = WalkIndexWithTDbf(bench.table("DIASHORAST2.DBF"), "ORDEN", "ORDEN");
    EXPECT_EQ(walk.tags, std::vector<std::string>{"ORDEN"}) << c.name;
    EXPECT_EQ(walk.order, "ORDEN") << c.name;
    EXPECT_EQ(walk.records, records) << c.name;
    EXPECT_EQ(walk.keys, starts) << c.name;
  }
}
