/*
 * Builds the Spanish texts for failures of reading, checking and saving the exchange document.
 * Each text names the file through ShownPath. Read and save failures take an errno value and end
 * with a reason from one of two private tables; a code with no listed reason ends the sentence
 * with a bare period. Element and attribute names come in as Windows-1252 and are converted to
 * UTF-8 before they are quoted.
 */
#include "formats/xml/DocumentMessages.h"

#include <cerrno>

#include "platform/PathText.h"
#include "text/Windows1252.h"

namespace enlazora::formats::messages {
namespace {

using platform::ShownPath;

// This returns the sentence's whole tail, colon or period included, so the caller appends it as it
// is: EACCES gives ": no hay permiso de lectura.".
std::string readProblem(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM:
      return ": no hay permiso de lectura.";
    case EIO:
      return ": error de lectura.";
    default:
      return ".";
  }
}

std::string writeProblem(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
      return ": la carpeta no existe.";
    case EACCES:
    case EPERM:
    case EROFS:
      return ": no hay permiso de escritura.";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return ": no queda espacio en el disco.";
    case EISDIR:
      return ": es una carpeta.";
    case EFBIG:
      return ": supera el tamaño de archivo permitido.";
    case EIO:
      return ": error de escritura.";
    // Unlisted codes, 0 among them, give only the closing period.
    default:
      return ".";
  }
}

}  // namespace

std::string FileMissing(const std::filesystem::path& file) {
  return "No se puede abrir el archivo " + ShownPath(file) + ": no existe.";
}

std::string FileIsFolder(const std::filesystem::path& file) {
  return "No se puede abrir el archivo " + ShownPath(file) + ": es una carpeta.";
}

std::string FileNotReadable(const std::filesystem::path& file, int errorNumber) {
  return "No se puede leer el archivo " + ShownPath(file) + readProblem(errorNumber);
}

std::string FileEmpty(const std::filesystem::path& file) {
  return "El archivo " + ShownPath(file) + " está vacío: no es un documento XML.";
}

std::string FileBinary(const std::filesystem::path& file) {
  return "El archivo " + ShownPath(file) + " no es un documento XML: su contenido es binario.";
}

std::string NotWellFormed(const std::filesystem::path& file, int line, int column, std::string_view reason) {
  return "El archivo " + ShownPath(file) + " no es un documento XML válido (línea " + std::to_string(line) +
         ", columna " + std::to_string(column) + "): " + std::string(reason) + ".";
}

std::string DeclaresEntities(const std::filesystem::path& file, int line) {
  return "El archivo " + ShownPath(file) + " declara entidades (línea " + std::to_string(line) +
         "), que no se admiten por seguridad.";
}

std::string ReachesOutside(const std::filesystem::path& file) {
  return "El archivo " + ShownPath(file) +
         " hace referencia a otros archivos o direcciones, que no se admiten por seguridad.";
}

std::string UnknownEncoding(const std::filesystem::path& file, std::string_view declared) {
  // The declared name is shown between double quotes as the file spells it, without conversion.
  return "El archivo " + ShownPath(file) + " declara la codificación \"" + std::string(declared) +
         "\", que no se reconoce.";
}

std::string NotExchangeDocument(const std::filesystem::path& file) {
  return "El archivo " + ShownPath(file) +
         " no es un documento de intercambio de Quirenda: le falta el contenido de /SERVICIO/BLOQUE_DATOS.";
}

std::string SaveFailed(const std::filesystem::path& file, int errorNumber) {
  return "No se puede guardar el archivo " + ShownPath(file) + writeProblem(errorNumber);
}

// The code is fixed to EISDIR, so the text is the one SaveFailed gives a save that failed with
// that code: ": es una carpeta.".
std::string SaveTargetIsFolder(const std::filesystem::path& file) { return SaveFailed(file, EISDIR); }

std::string SaveEncodingMissing(const std::filesystem::path& file, std::string_view encoding) {
  return "No se puede guardar el archivo " + ShownPath(file) + ": la codificación \"" + std::string(encoding) +
         "\" no está disponible.";
}

std::string InvalidElementName(std::string_view ansiName) {
  // Unlike the path texts, the name arrives in Windows-1252 and is converted to UTF-8 before it is
  // quoted.
  return "\"" + text::AnsiToUtf8(ansiName) + "\" no es un nombre válido para un elemento XML.";
}

std::string InvalidAttributeName(std::string_view ansiName) {
  return "\"" + text::AnsiToUtf8(ansiName) + "\" no es un nombre válido para un atributo XML.";
}

}  // namespace enlazora::formats::messages
