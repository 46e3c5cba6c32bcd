// The inbound run as a whole: preconditions, the ten tables and the files it
// deletes, all or nothing when it stops, and repeated runs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "formats/Messages.h"
#include "formats/RunStopped.h"
#include "platform/FileLock.h"
#include "inbound/support/InboundFixture.h"

using namespace enlazora::testing;
using enlazora::RunStopped;
using enlazora::StopReason;
using enlazora::inbound::RunInbound;
namespace fs = std::filesystem;

namespace {

// This is the order in which the run reports the tables it wrote, and the expected row counts
// follow the same order.
const std::vector<std::string> kTenTables = {"ASIGNOMT.DBF", "ASIGNOMT2.DBF", "PROFT.DBF",      "AULAT.DBF",
                                             "CURSOST.DBF",  "GRUPOST.DBF",   "ASIGT.DBF",      "DIASHORAST.DBF",
                                             "DIASHORAST2.DBF", "PERIODOS.DBF"};

// Only the folder's direct entries are listed, by file name, with no recursion.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A table folder as the host leaves it after an earlier run: the tables, an
// index file beside some, the periods index, JORNADAS.DBF and the host's own
// files.
void FillWithEarlierRun(InboundBench& bench) {
  // The first run writes the ten tables. The extra files are written after it, so each holds text
  // that can be told apart.
  bench.run(SmallSchool());
  for (const char* name : {"AULAT.MDX", "DIASHORAST2.MDX", "PERIODOS.MDX", "JORNADAS.DBF", "SOLUC.DBF", "OTRA.MDX"})
    WriteBytes(bench.table(name), std::string("contenido de ") + name);
}

// prepare runs before the run. The day plan answers J1 in case a question is asked. The result is
// the message of the stop, or "(completed)".
std::string StopMessage(InboundBench& bench, const std::function<void()>& prepare = {}) {
  if (prepare) prepare();
  FixedDayPlan dayPlan("J1");
  try {
    RunInbound(bench.request(), dayPlan);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(completed)";
}

}  // namespace

TEST(InboundRun, PreconditionsStopBeforeAnythingIsTouched) {
  InboundBench bench;
  FillWithEarlierRun(bench);
  const auto before = SnapshotFolder(bench.tables());
  FixedDayPlan dayPlan;

  // An empty path, a file that does not exist and a folder (the table folder) must each stop with
  // MissingDocument and the same message.
  for (const fs::path& document : {fs::path(), bench.document().parent_path() / "no-existe.xml", bench.tables()}) {
    auto request = bench.request();
    request.document = document;
    try {
      RunInbound(request, dayPlan);
      ADD_FAILURE() << document;
    } catch (const RunStopped& stopped) {
      EXPECT_EQ(stopped.reason(), StopReason::MissingDocument);
      EXPECT_STREQ(stopped.what(), enlazora::messages::kNoExisteArchivo);
    }
  }

  // A valid document with the level table removed isolates the missing-prerequisite stop from the
  // document checks.
  SmallSchool().write(bench.document());
  fs::remove(bench.levelTable());
  try {
    RunInbound(bench.request(), dayPlan);
    ADD_FAILURE();
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.reason(), StopReason::MissingPrerequisite);
    EXPECT_STREQ(stopped.what(), "ATENCIÓN - NIVELLARI.DBF No encontrado - Reinstale ENLAZORA");
  }
  // An empty difference shows that neither kind of stop wrote, deleted or changed any file.
  EXPECT_EQ(ChangedFiles(before, SnapshotFolder(bench.tables())), "");
}

TEST(InboundRun, ReplacesTheTenTablesAndDeletesWhatTheStepsDelete) {
  InboundBench bench;
  FillWithEarlierRun(bench);
  // The expected set below lists neither lower-case name, so both files must be gone or replaced
  // after the run.
  WriteBytes(bench.table("asigt.mdx"), "índice de otro tiempo");  // the host's file system ignores case
  WriteBytes(bench.table("cursost.dbf"), "tabla en minúsculas");

  const auto result = bench.run(SmallSchool());

  std::set<std::string> expected(kTenTables.begin(), kTenTables.end());
  // AULAT.MDX and JORNADAS.DBF are absent from the set, so the run must delete them. SOLUC.DBF and
  // OTRA.MDX are kept.
  expected.insert({"PERIODOS.MDX", "SOLUC.DBF", "OTRA.MDX"});  // the periods index is not deleted
  expected.insert("DIASHORAST2.MDX");                           // the work table's new index
  EXPECT_EQ(FileNames(bench.tables()), expected);
  EXPECT_EQ(ReadBytes(bench.table("SOLUC.DBF")), "contenido de SOLUC.DBF");
  // 4096 bytes is one leaf, so the test can tell the new index from the old file's short text.
  EXPECT_EQ(ReadBytes(bench.table("DIASHORAST2.MDX")).size(), 4096u);  // one leaf: the old file is gone

  std::vector<std::string> written;
  for (const auto& table : result.tables) written.push_back(table.table);
  EXPECT_EQ(written, kTenTables);
  // These are the row counts of each table in kTenTables order. The loop bound keeps a short
  // result from being read past its end, since the name comparison above already fails for it.
  const std::vector<std::size_t> rows = {3, 3, 1, 2, 2, 3, 5, 14, 14, 1};
  for (std::size_t i = 0; i < rows.size() && i < result.tables.size(); ++i)
    EXPECT_EQ(result.tables[i].rows, rows[i]) << result.tables[i].table;
  EXPECT_EQ(result.chosenPlan, "J1");
}

TEST(InboundRun, AStoppedRunLeavesTheFolderByteForByte) {
  struct Case {
    std::string name;
    std::function<void(InboundBench&)> prepare;
    std::string messagePart;
  };
  // The lock is held outside the lambdas so that it stays taken during the run. It is released
  // after each case.
  std::optional<enlazora::platform::FileLock> held;
  const std::vector<Case> cases = {
      {"course key",
       [](InboundBench& bench) {
         auto document = SmallSchool();
         document.block("CURSOS_DEL_CENTRO", {{"1A", "1º"}});
         document.write(bench.document());
       },
       "'1A' no es un valor entero válido"},
      {"slot start",
       [](InboundBench& bench) {
         auto document = SmallSchool();
         document.block("TRAMOS_HORARIOS", {{"T9", "9ª", "8:00", "540", "J1"}});
         document.write(bench.document());
       },
       "'8:00' no es un valor entero válido"},
      {"slot without start",
       [](InboundBench& bench) {
         // The one plan has no values, so its code is empty. The slot has two values, so it has no
         // start, and the stop quotes an empty value.
         DocumentBuilder document;  // one plan without values: its code is empty
         document.block("JORNADAS_ESCOLARES", {{}}).block("TRAMOS_HORARIOS", {{"T1", "1ª"}});
         document.write(bench.document());
       },
       "'' no es un valor entero válido"},
      {"no day plan",
       [](InboundBench& bench) {
         DocumentBuilder document;
         // An empty JORNADAS_ESCOLARES block leaves no plan, and the stop must name the block.
         document.block("MATERIAS", {{"100", "1", "Lengua"}}).block("JORNADAS_ESCOLARES", {});
         document.write(bench.document());
       },
       "JORNADAS_ESCOLARES"},
      {"damaged document",
       [](InboundBench& bench) {
         // BLOQUE_DATOS is opened but never closed, and the stop must name entrada.xml.
         WriteBytes(bench.document(), "<?xml version=\"1.0\"?>\n<SERVICIO>\n<BLOQUE_DATOS>\n</SERVICIO>\n");
       },
       "entrada.xml"},
      {"table held open",
       [&held](InboundBench& bench) {
         SmallSchool().write(bench.document());
         // tryExclusive gives an empty optional when the lock is not taken. ASSERT_TRUE in a
         // lambda only leaves the lambda, so the run would still go ahead.
         held = enlazora::platform::FileLock::tryExclusive(bench.table("AULAT.DBF"));
         ASSERT_TRUE(held);
       },
       "AULAT.DBF"},
      {"deleted file held open",
       [&held](InboundBench& bench) {
         SmallSchool().write(bench.document());
         // JORNADAS.DBF is one of the files the run deletes, so holding it open tests the deleting
         // steps rather than the writing ones.
         held = enlazora::platform::FileLock::tryExclusive(bench.table("JORNADAS.DBF"));
         ASSERT_TRUE(held);
       },
       "JORNADAS.DBF"},
      {"damaged level table",
       [](InboundBench& bench) {
         SmallSchool().write(bench.document());
         // The level table exists but holds text, unlike the missing-table case in the
         // preconditions test.
         WriteBytes(bench.levelTable(), "esto no es una tabla");
       },
       "NIVELLARI.DBF"},
  };
  for (const auto& c : cases) {
    InboundBench bench;
    FillWithEarlierRun(bench);
    const auto before = SnapshotFolder(bench.tables());
    const std::string message = StopMessage(bench, [&] { c.prepare(bench); });
    // Releasing the lock before the checks and before the next case keeps one case's lock from
    // reaching another's folder.
    held.reset();
    EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.name << ": " << message;
    // The folder must match its state before the run byte for byte, whichever step stopped it.
    EXPECT_EQ(ChangedFiles(before, SnapshotFolder(bench.tables())), "") << c.name;
  }
}

TEST(InboundRun, AMissingTableFolderIsNamedAndNotCreated) {
  InboundBench bench;
  SmallSchool().write(bench.document());
  auto request = bench.request();
  // The table folder names a subfolder that does not exist.
  request.tableFolder = bench.tables() / "HTEMP-que-no-existe";
  FixedDayPlan dayPlan;
  try {
    RunInbound(request, dayPlan);
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("No existe la carpeta de las tablas de Horalix"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("HTEMP-que-no-existe"), std::string::npos);
  }
  // The run must neither create the named folder nor write into the existing one, which stays
  // empty because the bench had not run before.
  EXPECT_FALSE(fs::exists(request.tableFolder));
  EXPECT_TRUE(FileNames(bench.tables()).empty());
}

TEST(InboundRun, EachRunStartsAfresh) {
  InboundBench bench;
  auto document = SmallSchool();
  // Two more Lengua subjects are added so that the expected short codes LC and LC1 below can be
  // checked.
  document.block("MATERIAS", {{"100", "3", "Lengua Catalana"}, {"100", "4", "Lengua Cooficial"}});

  auto stopping = document;
  // A course key that is not a number stops the run after the subject lists have been filled,
  // which is what the runs below must not inherit.
  stopping.block("CURSOS_DEL_CENTRO", {{"no", "x"}});  // stops after the subject lists are filled
  EXPECT_NE(StopMessage(bench, [&] { stopping.write(bench.document()); }).find("'no'"), std::string::npos);

  // The same tables on two runs after a stopped one show that nothing filled by an earlier run
  // carries into the next.
  for (int run = 0; run < 2; ++run) {
    bench.run(document);
    EXPECT_EQ(ReadRows(bench.table("ASIGNOMT.DBF"), {"COD"}),
              (std::vector<Values>{{"Lengua"}, {"Matemá"}, {"LC"}, {"LC1"}, {"A1"}}))
        << run;
    EXPECT_EQ(ReadRows(bench.table("CURSOST.DBF"), {"NIVEL"}), (std::vector<Values>{{"ESO"}, {"ESO"}})) << run;
  }
}
