#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

/// The built `darbi` program, beside the sample's package.
std::filesystem::path DarbiProgram();

}  // namespace darbi::test
