/*
 * Starts programs with posix_spawn and follows them to their end, in two ways. RunChild sends the
 * output to files, polls until the program ends or the limit passes, and returns everything at
 * once. RunningChild leaves the program running and reads its output from a pipe, so a test can
 * stop at a chosen line or system call and then end it with Kill or Wait. Both of these reap the
 * process and set _pid to 0, which tells the destructor that nothing is left to kill.
 */
#include "tests/app/child_process.h"

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "sample_paths.h"

namespace darbi::test {

namespace fs = std::filesystem;

std::string ChildOutcome::Describe() const {
  // Tested first, because a timeout leaves the signal at 0 and would otherwise read as "it exited
  // with -1".
  if (timedOut) return "it was still running at the time limit";
  if (signal != 0) return fmt::format("it was ended by signal {} ({})", signal, strsignal(signal));
  return fmt::format("it exited with {}", exitCode);
}

ChildOutcome RunChild(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder,
                      std::chrono::milliseconds limit) {
  // The spawn opens the two files inside this folder; O_CREAT makes a file but not its folder.
  fs::create_directories(folder);
  const fs::path outFile = folder / "out.txt";
  const fs::path errorFile = folder / "errors.txt";
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete by now and stay unchanged
  // until the spawn: growing it could move them.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // O_TRUNC lets several runs share one folder without old output showing up in a later, shorter
  // one.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns the error number instead of setting errno, so that value goes to strerror.
  const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error(fmt::format("{} did not start: {}", program.string(), strerror(failure)));

  ChildOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    // Looked at just after waitpid has found the child still running, so a child that ended during
    // the last sleep is not taken for a timeout.
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timedOut = true;
      kill(pid, SIGKILL);
      // Waits without WNOHANG, so the killed child is reaped and has stopped writing before its
      // files are read.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The SIGKILL sent above is not reported as the program's own end: after a timeout signal stays
  // 0.
  if (!outcome.timedOut && WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  outcome.out = Files::Read(outFile);
  outcome.errors = Files::Read(errorFile);
  return outcome;
}

RunningChild::RunningChild(const fs::path& program, const std::vector<std::string>& arguments, Options options) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  if (options.pipeSize > 0) {
    // The kernel may round the size up and returns what it set. The filling must stay below that,
    // since nobody reads yet and the write below would block. With 4096 and a filling of 4000, 96
    // bytes stay free.
    const int size = fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(options.pipeSize));
    if (size < 0 || static_cast<size_t>(size) <= options.filling)
      throw std::runtime_error("the pipe cannot be made so small");
    const std::string filling(options.filling, '#');
    if (write(ends[1], filling.data(), filling.size()) != static_cast<ssize_t>(filling.size())) {
      throw std::runtime_error("the pipe cannot be filled");
    }
    _unreadFilling = options.filling;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  // Otherwise the child would count as a reader of its own pipe.
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  const int failure = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this end stayed open here, reading would not meet the end of the output after the child
  // is gone.
  close(ends[1]);
  _out = fdopen(ends[0], "r");
  if (failure != 0) throw std::runtime_error(fmt::format("{} did not start: {}", program.string(), strerror(failure)));
}

RunningChild::~RunningChild() {
  // The test for 0 matters: kill with pid 0 would signal the test's own process group. For the
  // same reason Kill must not be called after Kill or Wait.
  if (_pid > 0) Kill();
  std::fclose(_out);
}

bool RunningChild::ReadUntil(std::string_view start) {
  // The filling has no line end, so left in place it would be glued to the front of the first line
  // and hide its start.
  for (; _unreadFilling > 0; --_unreadFilling) {
    if (std::fgetc(_out) == EOF) return false;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, _out)) {
    output += line;
    if (std::string_view(line).starts_with(start)) return true;
  }
  return false;
}

std::string RunningChild::ProcFile(std::string_view name) const {
  // If the file cannot be read, the line stays empty, and the waiting loops just try again.
  std::ifstream file(fmt::format("/proc/{}/{}", _pid, name));
  std::string line;
  std::getline(file, line);
  return line;
}

// The space after the number keeps "1" from matching "16".
bool RunningChild::AwaitSystemCall(std::string_view number) const {
  // The kernel tells which system call a process is in, with its number first and then its arguments.
  const std::string prefix = fmt::format("{} ", number);
  // Mostly spins, to catch a short stay in the call, with a pause after each hundred attempts.
  for (int attempt = 0; attempt < 600000; ++attempt) {
    if (ProcFile("syscall").starts_with(prefix)) return true;
    if (attempt % 100 == 99) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

bool RunningChild::AwaitBlockedWrite() const {
  // write(1, ...), or at least a wait for room in a pipe.
  for (int attempt = 0; attempt < 60000; ++attempt) {
    // The space after 0x1 keeps out descriptors such as 0x12.
    if (ProcFile("syscall").starts_with("1 0x1 ") || ProcFile("wchan").ends_with("pipe_write")) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

bool RunningChild::Kill() {
  kill(_pid, SIGKILL);
  int status = 0;
  // A child that had already ended keeps its own status until this wait, so the answer is then
  // false.
  waitpid(std::exchange(_pid, 0), &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int RunningChild::Wait() {
  int status = 0;
  // Nothing is read here, so output that exceeds the pipe's room has to be read before, or the
  // child stays blocked.
  waitpid(std::exchange(_pid, 0), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path DarbiProgram() { return fs::path(kSamplePackage).parent_path() / "darbi"; }

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  // An unset variable and a text that does not parse both give the fallback.
  const std::optional<int> value = text ? Text::ParseInt(text) : std::nullopt;
  return value ? *value : fallback;
}

}  // namespace darbi::test
