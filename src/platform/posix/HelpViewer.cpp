// Our own viewer, enlazora-ayuda, beside the help file, started on its own:
// it outlives neither more nor less than it wants, and is never waited for.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/HelpViewer.h"
#include "platform/PathText.h"

namespace enlazora::platform {
namespace {

constexpr const char* kViewerName = "enlazora-ayuda";

// Starts the program detached (a grandchild that init adopts), so that no
// child is left for us to reap. The exec error, if any, comes back through a
// pipe that closes by itself when exec succeeds.
int StartDetached(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return error;
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execv(argv[0], argv.data());
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

std::optional<std::string> StartHelpViewer(const HelpRequest& request) {
  const std::filesystem::path folder = request.helpFile.parent_path();
  const std::filesystem::path viewer = folder / kViewerName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(viewer, error) || access(viewer.c_str(), X_OK) != 0) {
    return "No se puede mostrar la ayuda: falta el visor de ayuda de Enlazora (" + std::string(kViewerName) +
           ") en la carpeta del programa " + ShownPath(folder) + ". Vuelva a instalar Enlazora para recuperarlo.";
  }
  std::vector<std::string> arguments{viewer.string()};
  if (request.context) {
    arguments.push_back("--contexto");
    arguments.push_back(std::to_string(*request.context));
  }
  arguments.push_back(request.helpFile.string());
  if (const int failure = StartDetached(arguments); failure != 0) {
    return "No se pudo abrir la ayuda de Enlazora: " + std::string(std::strerror(failure)) + ".";
  }
  return std::nullopt;
}

}  // namespace enlazora::platform
