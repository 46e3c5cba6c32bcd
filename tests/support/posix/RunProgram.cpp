/*
 * Runs a program through posix_spawnp, which searches PATH. Its standard output and error go to
 * two pipes, its input comes from /dev/null, and both texts are returned with its exit status.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/TestSupport.h"

extern char** environ;

namespace enlazora::testing {

namespace {
// Reads until end of file, which comes only after every write end of the pipe is closed.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}
}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  // A program that reads its input gets end of file at once instead of waiting on the test's
  // input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  // The strings live in argvStore, since argv only points into them.
  std::vector<std::string> argvStore{program};
  argvStore.insert(argvStore.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& extra : environment) {
    // The name keeps its '=', so "PATH=x" replaces PATH but leaves PATHEXT alone.
    const auto name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envStore, [&](const std::string& e) { return e.starts_with(name); });
    envStore.push_back(extra);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write ends, or drain would never see end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  }
  ProcessResult result;
  // Standard error is drained on a thread while standard output is drained here, so a child that
  // fills one pipe never blocks while the other is read.
  std::thread errReader([&] { result.err = drain(errPipe[0]); });
  result.out = drain(outPipe[0]);
  errReader.join();
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gets 128 plus the signal, as shells report it: SIGKILL (9) gives
  // 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace enlazora::testing
