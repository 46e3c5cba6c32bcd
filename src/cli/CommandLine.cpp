/*
 * Splits the arguments after the program name into a command, one document path and options. Each
 * option takes the next argument as its value. Any option outside the allowed set, any missing
 * value and any second document raise a UsageError.
 */
#include "cli/CommandLine.h"

#include "platform/Arguments.h"

namespace enlazora::cli {

std::optional<std::filesystem::path> CommandLine::option(const std::string& name) const {
  if (auto found = options.find(name); found != options.end()) return found->second;
  return std::nullopt;
}

CommandLine ParseCommand(const std::vector<std::filesystem::path>& arguments,
                         const std::set<std::string>& allowedOptions) {
  CommandLine line;
  if (arguments.empty()) throw UsageError("Falta la orden (hacia-horalix o hacia-quirenda).");
  line.command = platform::ArgumentText(arguments[0]);
  bool haveDocument = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string argument = platform::ArgumentText(arguments[i]);
    if (argument.starts_with("--")) {
      if (!allowedOptions.contains(argument)) throw UsageError("Opción desconocida: " + argument);
      if (i + 1 >= arguments.size()) throw UsageError("Falta el valor de la opción " + argument);
      // emplace leaves an existing entry untouched, so a repeated option is an error instead of
      // the last value winning. ++i consumes the value, which is taken as given even when it
      // starts with --.
      if (!line.options.emplace(argument, arguments[++i]).second)
        throw UsageError("La opción " + argument + " aparece más de una vez.");
    } else if (!haveDocument) {
      line.document = arguments[i];
      haveDocument = true;
    } else {
      throw UsageError("Sobra el argumento: " + argument);
    }
  }
  if (!haveDocument) throw UsageError("Falta el documento XML.");
  return line;
}

}  // namespace enlazora::cli
