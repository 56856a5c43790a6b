#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace darbi::test {

/// How a program that a test started ended.
struct ChildOutcome {
  /// The exit code, when it exited by itself.
  int exitCode = -1;
  /// The signal that ended it, or 0.
  int signal = 0;
  bool timedOut = false;
  std::string out;
  std::string errors;

  bool Exited() const { return signal == 0 && !timedOut; }
  /// A line for a failed expectation.
  std::string Describe() const;
};

/// Runs the program with those arguments to its end, and kills it with SIGKILL once `limit` has gone by. Its
/// output and errors go through files in `folder`, so that a talkative program never blocks.
ChildOutcome RunChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, std::chrono::milliseconds limit);

/// A program that a test started, with its standard output on a pipe that the test reads line by line. Its errors go
/// where the test's go. It is killed at the end, if it is still running.
class RunningChild {
 public:
  struct Options {
    /// The pipe is made that small (at least a page), and this much of it is filled before the program starts, so
    /// that it blocks in the write of the first line that does not fit. The test reads the filling back first.
    size_t pipeSize = 0;
    size_t filling = 0;
  };

  RunningChild(const std::filesystem::path& program, const std::vector<std::string>& arguments, Options options);
  RunningChild(const std::filesystem::path& program, const std::vector<std::string>& arguments)
      : RunningChild(program, arguments, Options{}) {}
  ~RunningChild();
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;

  /// Reads up to and with the line that starts so; answers false when the output ends first.
  bool ReadUntil(std::string_view start);
  /// Waits until the program is stuck in writing its output to the full pipe; false when a minute was not enough.
  bool AwaitBlockedWrite() const;
  /// Waits until the program is in the system call of that number (as /proc writes it); false when it never is.
  bool AwaitSystemCall(std::string_view number) const;
  /// Answers whether SIGKILL was what ended it.
  bool Kill();
  /// Waits for its end and answers its exit code, or -1 when a signal ended it.
  int Wait();

  /// What has been read so far, without the filling.
  std::string output;

 private:
  std::string ProcFile(std::string_view name) const;

  pid_t _pid = 0;
  FILE* _out = nullptr;
  size_t _unreadFilling = 0;
};

/// The built `darbi` program, beside the sample's package.
std::filesystem::path DarbiProgram();

/// A count that the environment may set for a long run, as `make soak` does.
int FromEnvironment(const char* name, int fallback);

}  // namespace darbi::test
