/*
 * Holds the table by opening it for reading and writing with share mode 0. No other open of the
 * file succeeds until the destructor closes the handle.
 */
#include <windows.h>

#include "support/IndependentReaders.h"

namespace enlazora::testing {

HeldByTDbf::HeldByTDbf(const std::filesystem::path& table) {
  const HANDLE handle = CreateFileW(table.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // On failure, the Windows error number becomes the refusal.
  held_ = handle != INVALID_HANDLE_VALUE;
  if (held_)
    channel_ = reinterpret_cast<std::intptr_t>(handle);
  else
    refusal_ = "CreateFileW error " + std::to_string(GetLastError());
}

HeldByTDbf::~HeldByTDbf() {
  if (held_) CloseHandle(reinterpret_cast<HANDLE>(channel_));
}

}  // namespace enlazora::testing
