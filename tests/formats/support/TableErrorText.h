#pragma once
// The message of the table error that a call raises, or "" when it raises none.
#include <functional>
#include <string>

#include "formats/dbf/DbfTable.h"

namespace enlazora::formats {

inline std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const TableError& error) {
    return error.what();
  }
  return "";
}

}  // namespace enlazora::formats
