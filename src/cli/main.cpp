// enlazora-cli: the two conversions of Enlazora from the command line.
#include <clocale>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/Arguments.h"
#include "platform/Console.h"

namespace {

// Printed with a newline when --version is the only argument.
constexpr const char* kVersion = "enlazora-cli 1.0 (Enlazora para HX30 V-1.0)";

// The usage text. It is printed alone for a lone --help or -h, and after the message of any
// UsageError.
constexpr const char* kHelp =
    "Uso:\n"
    "  enlazora-cli hacia-horalix DOCUMENTO.xml [--tablas CARPETA] [--niveles FICHERO] [--plantilla CODIGO]\n"
    "                [--informe FICHERO]\n"
    "  enlazora-cli hacia-quirenda DOCUMENTO.xml [--tablas CARPETA] [--resultado FICHERO]\n"
    "                [--informe FICHERO]\n"
    "  enlazora-cli --help | --version\n"
    "\n"
    "Transforma los datos de horarios entre Quirenda y Horalix.\n"
    "\n"
    "  hacia-horalix   Lee el documento XML exportado por Quirenda y rehace las tablas de\n"
    "                  Horalix (asignaturas, profesores, aulas, cursos, grupos, carga lectiva,\n"
    "                  tramos horarios y periodos).\n"
    "  hacia-quirenda  Lee las tablas de Horalix y su solución SOLUC.DBF y escribe, junto al\n"
    "                  documento elegido, el documento ResultadoHoralix<nombre> para Quirenda.\n"
    "\n"
    "Opciones:\n"
    "  --tablas CARPETA     carpeta de las tablas de Horalix (por omisión C:\\HTEMP; fuera de\n"
    "                       Windows, $ENLAZORA_TABLAS o drive_c/HTEMP de $WINEPREFIX o ~/.wine)\n"
    "  --niveles FICHERO    tabla de niveles (por omisión NIVELLARI.DBF junto al programa)\n"
    "  --plantilla CODIGO   plantilla horaria que se aplica cuando el documento trae varias\n"
    "                       (por omisión, la primera)\n"
    "  --resultado FICHERO  documento que se escribe (por omisión ResultadoHoralix<nombre>\n"
    "                       en la carpeta del documento elegido)\n"
    "  --informe FICHERO    escribe en FICHERO (UTF-8) la lista completa de avisos: lo que la\n"
    "                       conversión corta, deja fuera o no puede enlazar\n"
    "\n"
    "Estado de salida: 0 proceso finalizado, 1 proceso detenido, 2 uso incorrecto.\n";

}  // namespace

int main(int argc, char** argv) {
  // Takes the C library's locale from the environment instead of the default C locale.
  std::setlocale(LC_ALL, "");
  using namespace enlazora::cli;
  // ProgramArguments yields the arguments after the program name as paths; ArgumentText turns one
  // into text for the comparisons below.
  const auto arguments = enlazora::platform::ProgramArguments(argc, argv);
  const std::string first = arguments.empty() ? std::string() : enlazora::platform::ArgumentText(arguments[0]);
  // --help, -h and --version count only as the sole argument; with more arguments they fall
  // through and are reported as an unknown command.
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    enlazora::platform::WriteOutput(kHelp);
    return kCompleted;
  }
  if (arguments.size() == 1 && first == "--version") {
    enlazora::platform::WriteOutput(std::string(kVersion) + "\n");
    return kCompleted;
  }
  // Each command gets the set of options it accepts. ParseCommand reads arguments[0] again as the
  // command, so the whole list is passed.
  try {
    const std::string& command = first;
    if (command == "hacia-horalix")
      return RunHaciaHoralix(ParseCommand(arguments, {"--tablas", "--niveles", "--plantilla", "--informe"}));
    if (command == "hacia-quirenda")
      return RunHaciaQuirenda(ParseCommand(arguments, {"--tablas", "--resultado", "--informe"}));
    // An empty list also reaches this point, since first is then empty and matches no command.
    throw UsageError(arguments.empty() ? "Falta la orden (hacia-horalix o hacia-quirenda)."
                                       : "Orden desconocida: " + command);
  } catch (const UsageError& error) {
    // Only UsageError is caught here; it gives status 2, with the help text after the message.
    enlazora::platform::WriteError(std::string(error.what()) + "\n\n" + kHelp);
    return kUsage;
  }
}
