/*
 * Runs the dbfhold tool as a child that holds the table open, with two pipes: the child answers
 * with one line on its standard output, and it ends when its standard input closes.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "support/IndependentReaders.h"

extern char** environ;

namespace enlazora::testing {

HeldByTDbf::HeldByTDbf(const std::filesystem::path& table) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's end of each pipe becomes its stdin or stdout, and the parent's ends are closed in
  // the child, so closing them in the parent is seen as end of input.
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  const auto program = Tool("dbfhold");
  const auto file = table.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends, or the read below would never see end of file if the child
  // died.
  close(toChild[0]);
  close(fromChild[1]);
  if (spawned != 0) {
    close(toChild[1]);
    close(fromChild[0]);
    throw std::runtime_error("cannot start dbfhold");
  }
  process_ = pid;
  channel_ = toChild[1];
  std::string line;
  char c = 0;
  while (read(fromChild[0], &c, 1) == 1 && c != '\n') line += c;
  close(fromChild[0]);
  // Any answer other than exactly "held" is kept as the refusal.
  held_ = line == "held";
  if (!held_) refusal_ = line;
}

HeldByTDbf::~HeldByTDbf() {
  if (channel_ >= 0) close(static_cast<int>(channel_));  // end of input: the holder closes the table and ends
  int status = 0;
  // Waiting here keeps the table open until dbfhold has closed it and ended.
  if (process_ > 0) waitpid(static_cast<pid_t>(process_), &status, 0);
}

}  // namespace enlazora::testing
