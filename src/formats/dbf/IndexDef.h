#pragma once
// An index tag of a table's production index (the .MDX file beside it):
// ascending, duplicates allowed, keyed on one whole-number field (a level-7
// integer, or a numeric field without decimals).
#include <string>

namespace enlazora::formats {

struct IndexDef {
  std::string tag;    // at most 10 characters, stored upper-case
  std::string field;  // the key field
};

}  // namespace enlazora::formats
