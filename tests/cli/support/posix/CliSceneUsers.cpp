// The scene's other user and other process, by POSIX means: setpriv runs the
// program as "nobody", a forked child holds the lock.
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "cli/support/CliScene.h"
#include "platform/FileLock.h"

namespace enlazora::testing {
namespace fs = std::filesystem;
namespace {

const passwd& UnprivilegedUser() {
  static const passwd* user = getpwnam("nobody");
  if (user == nullptr) throw std::runtime_error("no user nobody");
  return *user;
}

// A copy of the program that the unprivileged user can reach whatever the
// permissions of the build folder (under a home folder of mode 700, say).
const fs::path& ReachableProgram() {
  static const TempFolder folder;
  static const fs::path program = [] {
    const auto copy = folder / "enlazora-cli";
    fs::copy_file(ENLAZORA_CLI, copy);
    const auto readAndRun = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(copy, readAndRun);
    fs::permissions(folder.path(), readAndRun);
    return copy;
  }();
  return program;
}

// The forked holder: closing its release pipe lets it go and end.
struct Child {
  pid_t pid = -1;
  int release = -1;
  ~Child() {
    if (release >= 0) close(release);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
  }
};

}  // namespace

void CliScene::giveToUnprivilegedUser() const {
  if (geteuid() != 0) return;
  const auto& user = UnprivilegedUser();
  const auto give = [&](const fs::path& path) {
    if (lchown(path.c_str(), user.pw_uid, user.pw_gid) != 0) throw std::runtime_error("cannot chown " + path.string());
  };
  for (const auto& entry : fs::recursive_directory_iterator(root())) give(entry.path());
  give(root());
}

ProcessResult RunUnprivileged(const std::vector<std::string>& arguments) {
  const auto& user = UnprivilegedUser();
  std::vector<std::string> dropped = {"--reuid=" + std::to_string(user.pw_uid),
                                      "--regid=" + std::to_string(user.pw_gid), "--clear-groups",
                                      ReachableProgram().string()};
  dropped.insert(dropped.end(), arguments.begin(), arguments.end());
  return RunProgram("setpriv", dropped, kCliEnvironment);
}

HeldByOtherProcess::HeldByOtherProcess(const fs::path& file) {
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(ready[0]);
    close(release[1]);
    const auto lock = platform::FileLock::tryExclusive(file);
    const char answer = lock ? '1' : '0';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    char ignored = 0;
    while (read(release[0], &ignored, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  auto child = std::make_shared<Child>();
  child->pid = pid;
  child->release = release[1];
  holding_ = child;
  char answer = '0';
  held_ = read(ready[0], &answer, 1) == 1 && answer == '1';
  close(ready[0]);
}

}  // namespace enlazora::testing
