#include "platform/ProfileFile.h"

namespace enlazora::platform {

std::string ProfileWriteProblem(const std::filesystem::path& file) {
  const std::u8string name = file.u8string();
  return "No se pudo escribir el archivo \"" + std::string(name.begin(), name.end()) +
         "\" (compruebe que la carpeta del programa admite escritura).";
}

}  // namespace enlazora::platform
