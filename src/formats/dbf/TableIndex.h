#pragma once
// A table's production index as the table layer keeps it: which tag the
// table carries, the .MDX file beside it, and its keys taken from the
// records. Every write of the table writes its index anew, so that the index
// never describes records the table does not hold.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/IndexDef.h"
#include "formats/dbf/IndexTree.h"
#include "formats/dbf/TableData.h"
#include "formats/dbf/TableLayout.h"

namespace enlazora::formats::dbf {

// The index file that goes with a table: same name, extension .MDX (.mdx
// beside a table whose extension is lower-case).
std::filesystem::path IndexFileOf(const std::filesystem::path& table);

// Checks the tags asked for a new table and marks the table and the key
// field; bad tags raise TableNotCreated naming `table`.
void PlanProductionIndex(TableLayout& layout, const std::vector<IndexDef>& tags, std::string_view table);

// The tag of an open table whose header announces a production index, with
// its key field; `problem` says why the index cannot be kept up to date when
// there is none (the file missing or of a kind this layer does not write).
struct KeptIndex {
  std::optional<IndexDef> tag;
  std::size_t field = 0;
  std::string problem;
};
KeptIndex ReadKeptIndex(const std::filesystem::path& table, const TableLayout& layout);

// The keys of every record (deleted ones too, as dBase keeps them), in index
// order: ascending, equal keys in record order. A blank value keys as 0.
std::vector<IndexEntry> IndexEntriesOf(const TableData& data, std::size_t field);

}  // namespace enlazora::formats::dbf
