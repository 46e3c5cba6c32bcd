// What the production index costs: the work table of the day-plan step
// (DIASHORAST2.DBF: nine character fields and ORDEN) written with and without
// its index ORDEN, side by side, for 49 rows (a small school), 4,900 and
// 49,000 (an index of three levels). Each iteration creates the table,
// appends the rows and closes it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "formats/dbf/DbfTable.h"
#include "inbound/InboundTables.h"

namespace {
namespace fs = std::filesystem;
using namespace enlazora;

void WriteWorkTable(benchmark::State& state, bool withIndex) {
  const auto folder = fs::temp_directory_path() / ("enlazora-bench-index-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto file = folder / "DIASHORAST2.DBF";
  const auto rows = static_cast<int>(state.range(0));
  const auto indexes = withIndex ? inbound::tables::Diashorast2Indexes() : std::vector<formats::IndexDef>{};
  for (auto _ : state) {
    formats::DbfTable::create(file, inbound::tables::Diashorast2Fields(), indexes);
    auto table = formats::DbfTable::open(file);
    for (int row = 0; row < rows; ++row) {
      table.append();
      table.set("DIHO", std::to_string(row % 7 + 1) + std::to_string(row / 7 + 1));
      table.set("CODDIHO", "T" + std::to_string(row / 7));
      table.set("HORADESDE", "08:00");
      table.setInteger("ORDEN", (row / 7 * 389) % 1500);
      table.post();
    }
    table.close();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  fs::remove_all(folder);
}

void WithoutIndex(benchmark::State& state) { WriteWorkTable(state, false); }
void WithIndex(benchmark::State& state) { WriteWorkTable(state, true); }

BENCHMARK(WithoutIndex)->Arg(49)->Arg(4900)->Arg(49000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WithIndex)->Arg(49)->Arg(4900)->Arg(49000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
