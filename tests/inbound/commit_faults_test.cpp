// Each file-system operation of an inbound run in turn: the program stopped
// there as by a crash, an I/O error there, or two in a row; then the next
// start on the folder. The folder holds one whole set of tables, the old or
// the new, and nothing left behind; a run reported as completed left the new
// one, a run reported as changing nothing the old one; a new run completes.
#include <gtest/gtest.h>

#include <optional>

#include "formats/files/TableFolderClaim.h"
#include "inbound/support/InboundFixture.h"
#include "platform/FileSystem.h"
#include "support/FaultyFiles.h"

namespace enlazora::testing {
namespace {
namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// The folder before the run: another school's tables, a file the run deletes,
// the index of a table it recreates, and the host's solution, which it keeps.
void FillWithOldSet(InboundBench& bench) {
  bench.run(WithOneDayPlan());
  for (const char* name : {"JORNADAS.DBF", "DIASHORAST2.MDX", "SOLUC.DBF"})
    WriteBytes(bench.table(name), std::string("contenido de ") + name);
}

// The run, with every file operation through `files`; the message of its
// stop, or nothing when it completed.
std::optional<std::string> RunThrough(platform::FileSystem& files, InboundBench& bench) {
  platform::UseFiles use(files);
  try {
    bench.run(SmallSchool());
    return std::nullopt;
  } catch (const std::exception& error) {
    return error.what();
  }
}

// The tables and other files of the folder, leaving out what a stopped run
// left for the next start to finish or remove.
Snapshot TablesOnly(const Snapshot& snapshot) {
  Snapshot tables;
  for (const auto& [name, bytes] : snapshot)
    if (!name.starts_with(".enlazora-")) tables[name] = bytes;
  return tables;
}

// The folder where a stop's message says the old tables are kept, or the new
// ones wait.
std::optional<fs::path> KeptIn(const std::string& message) {
  for (const std::string marker : {"se guardan en \"", "esperan en \""}) {
    const auto at = message.find(marker);
    if (at == std::string::npos) continue;
    const auto from = at + marker.size();
    return fs::path(message.substr(from, message.find('"', from) - from));
  }
  return std::nullopt;
}

struct Sets {
  Snapshot old;
  Snapshot fresh;
  int operations = 0;
};

Sets ReferenceSets() {
  InboundBench bench;
  FillWithOldSet(bench);
  Sets sets;
  sets.old = SnapshotFolder(bench.tables());
  FaultyFiles counting;
  EXPECT_EQ(RunThrough(counting, bench), std::nullopt);
  sets.fresh = SnapshotFolder(bench.tables());
  sets.operations = counting.operations();
  return sets;
}

TEST(InboundCommitFaults, AnyOperationStoppedOrFailingLeavesOneWholeSet) {
  const Sets sets = ReferenceSets();
  ASSERT_NE(sets.old, sets.fresh);
  ASSERT_GT(sets.operations, 20);
  for (const Fault fault : {Fault::Crash, Fault::Error, Fault::TwoErrors}) {
    for (int step = 1; step <= sets.operations; ++step) {
      SCOPED_TRACE(FaultName(fault) + " at operation " + std::to_string(step));
      FaultyFiles unflushed;  // around the faulty run: the disk's flushes are slow and beside the point
      platform::UseFiles quick(unflushed);
      InboundBench bench;
      FillWithOldSet(bench);
      FaultyFiles files(fault, step);
      const auto stop = RunThrough(files, bench);
      ASSERT_TRUE(files.struck());

      const auto now = SnapshotFolder(bench.tables());
      if (!stop) {
        EXPECT_EQ(TablesOnly(now), sets.fresh);
      } else if (stop->ends_with("las tablas quedan como estaban.")) {
        EXPECT_EQ(TablesOnly(now), sets.old) << *stop;
      } else if (const auto kept = KeptIn(*stop); kept && fault != Fault::Crash) {
        EXPECT_TRUE(fs::is_directory(*kept)) << *stop;
      }

      formats::TableFolderClaim::Take(bench.tables());  // the next start
      const auto after = SnapshotFolder(bench.tables());
      if (!stop) {
        EXPECT_EQ(after, sets.fresh) << ChangedFiles(sets.fresh, after);
      } else {
        EXPECT_TRUE(after == sets.old || after == sets.fresh)
            << *stop << "\nagainst the old set: " << ChangedFiles(sets.old, after)
            << "\nagainst the new set: " << ChangedFiles(sets.fresh, after);
      }

      bench.run(SmallSchool());
      EXPECT_EQ(SnapshotFolder(bench.tables()), sets.fresh);
    }
  }
}

}  // namespace
}  // namespace enlazora::testing
