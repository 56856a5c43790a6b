#include "tests/app/child_process.h"

#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "sample_paths.h"

namespace darbi::test {

namespace fs = std::filesystem;

std::string ChildOutcome::Describe() const {
  if (timedOut) return "it was still running at the time limit";
  if (signal != 0) return fmt::format("it was ended by signal {} ({})", signal, strsignal(signal));
  return fmt::format("it exited with {}", exitCode);
}

ChildOutcome RunChild(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder,
                      std::chrono::milliseconds limit) {
  fs::create_directories(folder);
  const fs::path outFile = folder / "out.txt";
  const fs::path errorFile = folder / "errors.txt";
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error(fmt::format("{} did not start: {}", program.string(), strerror(failure)));

  ChildOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timedOut = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!outcome.timedOut && WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  outcome.out = Files::Read(outFile);
  outcome.errors = Files::Read(errorFile);
  return outcome;
}

fs::path DarbiProgram() { return fs::path(kSamplePackage).parent_path() / "darbi"; }

}  // namespace darbi::test
