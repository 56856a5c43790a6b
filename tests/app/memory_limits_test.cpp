// The game under a limit of its address space, as on a phone that runs short of memory. Wherever the memory runs
// out, in the game or in the local server's threads, the program ends with an error of its own and its own exit code,
// within a bound of time, and the saves that were there before stay readable and whole.
#include <algorithm>
#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/json/json_value.h"
#include "tests/app/child_process.h"
#include "tests/support/engine_test.h"

// The address and thread sanitizers reserve terabytes of address space for their shadow, which no limit would let
// them have, so their builds leave the test out.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DARBI_SHADOWED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DARBI_SHADOWED 1
#endif
#endif

#ifndef DARBI_SHADOWED
namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A chapter takes about 2 s; one that waits for ever is killed then.
constexpr auto kPlayLimit = 120s;
constexpr int kJobs = 4;

/// In MiB, from where the program's libraries barely load to where the chapter has room. Each run fails at a moment
/// of its own, since the threads take their memory when they come: the threads of the local server below 100, the
/// tables, the scripts, the navigation and the server's answers above it.
constexpr int kLimits[] = {64,  72,  80,  88,  96,  100, 104, 108, 110, 112, 114,
                           115, 116, 117, 118, 119, 120, 124, 128, 136, 144};

std::vector<std::string> PlayArguments(const fs::path& data) {
  return {"play", "--headless", "--chapter", "1", "--seed", "1", "--data", data.string()};
}

/// The chapters that the local server has counted for the one role; -1 when its file cannot be read.
int64_t CountedChapters(const fs::path& data) {
  try {
    const Json roles = Json::Parse(Files::Read(data / "server/roles.json"));
    if (roles.AsObject().size() != 1) return -1;
    return roles.AsObject().front().second.At("fightCount").AsInteger();
  } catch (const Error&) {
    return -1;
  }
}

/// The names that the game's own store holds; none when its file cannot be read.
std::vector<std::string> StoredKeys(const fs::path& data) {
  std::vector<std::string> names;
  try {
    const Json store = Json::Parse(Files::Read(data / "key_values.json"));
    for (const auto& [name, value] : store.AsObject()) names.push_back(name);
  } catch (const Error&) {
    names.clear();
  }
  return names;
}

/// What went wrong under one limit, or nothing. The data folder starts as a copy of `saved`, where one chapter has
/// been played.
std::string Check(const fs::path& folder, int mebibytes, const fs::path& saved) {
  const fs::path data = folder / "data";
  fs::create_directories(folder);
  fs::copy(saved, data, fs::copy_options::recursive);
  const std::vector<std::string> keys = StoredKeys(saved);

  // The shell sets the limit for the program alone, as `ulimit -v` does.
  std::vector<std::string> limited{"-c", "ulimit -v \"$0\" && exec \"$@\"", std::to_string(mebibytes * 1024),
                                   DarbiProgram().string()};
  const std::vector<std::string> play = PlayArguments(data);
  limited.insert(limited.end(), play.begin(), play.end());
  const ChildOutcome underLimit = RunChild("/bin/sh", limited, folder / "limited", kPlayLimit);
  const std::string title = fmt::format("under {} MiB", mebibytes);
  // Below some limit the program never starts; that is the system's and nothing was touched.
  if (Text::Contains(underLimit.errors, "error while loading shared libraries")) return {};
  if (!underLimit.Exited() || (underLimit.exitCode != 0 && underLimit.exitCode != 1)) {
    return fmt::format("{}: {}\n{}", title, underLimit.Describe(), underLimit.errors);
  }
  for (const std::string& line : Text::Split(underLimit.errors, "\n")) {
    if (Text::Contains(line, "std::") || Text::Contains(line, "terminate called") || Text::Contains(line, "what():")) {
      return fmt::format("{}: an error that names only a type: {}", title, line);
    }
  }
  if (underLimit.exitCode != 0 && underLimit.errors.empty()) return fmt::format("{}: it failed without a word", title);

  const int64_t counted = CountedChapters(data);
  const std::vector<std::string> keysAfter = StoredKeys(data);
  const auto isKept = [&](const std::string& key) { return std::ranges::find(keysAfter, key) != keysAfter.end(); };
  if (counted < 1 || !std::ranges::all_of(keys, isKept)) {
    return fmt::format("{}: the saves were damaged: {} chapters counted, the store holds {}", title, counted,
                       fmt::join(keysAfter, ", "));
  }
  const ChildOutcome again = RunChild(DarbiProgram(), play, folder / "again", kPlayLimit);
  if (again.exitCode != 0 || !Text::Contains(again.out, "Result: victory")) {
    return fmt::format("{}: the next start, without a limit: {}\n{}{}", title, again.Describe(), again.out,
                       again.errors);
  }
  if (CountedChapters(data) != counted + 1) {
    return fmt::format("{}: the next chapter made the count {}, from {}", title, CountedChapters(data), counted);
  }
  return {};
}

TEST(MemoryLimits, AChapterEndsWithItsOwnErrorWhereverTheMemoryRunsOutAndTheSavesStay) {
  TempFolder folder;
  const fs::path saved = folder / "saved";
  const ChildOutcome first = RunChild(DarbiProgram(), PlayArguments(saved), folder / "first", kPlayLimit);
  ASSERT_EQ(first.exitCode, 0) << first.Describe() << first.errors;
  ASSERT_EQ(CountedChapters(saved), 1);
  ASSERT_FALSE(StoredKeys(saved).empty());

  std::vector<std::string> faults(std::size(kLimits));
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i = next++; i < std::size(kLimits); i = next++) {
      faults[i] = Check(folder / std::to_string(kLimits[i]), kLimits[i], saved);
    }
  };
  std::vector<std::jthread> workers;
  for (int job = 1; job < kJobs; ++job) workers.emplace_back(work);
  work();
  workers.clear();
  for (const std::string& fault : faults) EXPECT_EQ(fault, "");
}

}  // namespace
}  // namespace darbi::test
#endif
