/*
 * Finds the folder holding the running executable and gives the fixed default table folder
 * C:\HTEMP.
 */
#include "platform/Locations.h"

#include <windows.h>

#include <string>

namespace enlazora::platform {

std::filesystem::path ProgramFolder() {
  std::wstring buffer(32768, L'\0');
  // The buffer is cut to the length GetModuleFileNameW reports.
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  buffer.resize(length);
  return std::filesystem::path(buffer).parent_path();
}

std::filesystem::path DefaultTableFolder() { return std::filesystem::path(L"C:\\HTEMP"); }

}  // namespace enlazora::platform
