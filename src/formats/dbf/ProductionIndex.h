#pragma once
// The production index file (.MDX) of a table: a 2048-byte file header with
// its tag table, then for each tag a header block and its B-tree (IndexTree.h).
// One ascending, non-unique tag on a whole-number field is what this layer
// writes, and what it can keep up to date when a table is appended to.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/IndexDef.h"
#include "formats/dbf/IndexTree.h"

namespace enlazora::formats::dbf {

// The whole file of a table's one tag. `tableStem` is the table's file name
// without extension; `entries` are in index order.
std::string ProductionIndexFile(std::string_view tableStem, const IndexDef& tag,
                                const std::vector<IndexEntry>& entries, const std::tm& date);

// The tag of an index file as this layer writes it, or nothing with the
// reason in `problem` (other tags, a key expression, descending or unique
// order, a filter, a damaged file).
std::optional<IndexDef> ReadMaintainableTag(std::string_view file, std::string& problem);

}  // namespace enlazora::formats::dbf
