/*
 * Builds the message shown when an ini file cannot be written, naming the file in quotes.
 */
#include "platform/ProfileFile.h"
#include "platform/PathText.h"

namespace enlazora::platform {

std::string ProfileWriteProblem(const std::filesystem::path& file) {
  return "No se pudo escribir el archivo " + ShownPath(file) +
         " (compruebe que la carpeta del programa admite escritura).";
}

}  // namespace enlazora::platform
