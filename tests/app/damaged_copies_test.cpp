// The copies that a start takes out of the package into the data folder, damaged on the disk between two starts of
// the real program: a copy that does not load is taken out again, and only a source that is damaged too stops the
// start, with the file's name.
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "sample_paths.h"
#include "tests/app/child_process.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr auto kStartLimit = 60s;
/// What the scripts print once the lobby is up: a text of the tables.
constexpr char kProbe[] = R"lua(print("probe " .. ConfigDataMgr.GetTextById(53)))lua";

struct Damage {
  const char* name;
  Bytes (*spoil)(const Bytes& good);
};

const Damage kDamages[] = {
    {"cut in half", [](const Bytes& good) { return good.substr(0, good.size() / 2); }},
    {"emptied", [](const Bytes&) { return Bytes(); }},
    {"zeroed", [](const Bytes& good) { return Bytes(good.size(), '\0'); }},
};

class DamagedCopies : public ::testing::Test {
 protected:
  DamagedCopies() {
    fs::copy(kSamplePackage, package, fs::copy_options::recursive);
    Files::Write(probe, kProbe);
  }

  ChildOutcome Start() {
    return RunChild(DarbiProgram(),
                    {"play", "--headless", "--seed", "1", "--package", package.string(), "--data", data.string(),
                     "--script", probe.string()},
                    folder / "start", kStartLimit);
  }

  TempFolder folder;
  const fs::path package = folder / "package";
  const fs::path data = folder / "data";
  const fs::path probe = folder / "probe.lua";
};

TEST_F(DamagedCopies, ACopyThatDoesNotLoadIsTakenOutOfThePackageAgain) {
  const ChildOutcome first = Start();
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.out, "probe Loading\n");
  for (const char* file : {"Config.bytes", "run.dat", "b.bytes"}) {
    const fs::path copy = data / "NData" / file;
    const Bytes good = Files::Read(copy);
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(fmt::format("{} {}", file, damage.name));
      Files::Write(copy, damage.spoil(good));
      const ChildOutcome start = Start();
      EXPECT_EQ(start.exitCode, 0) << start.Describe() << start.errors;
      EXPECT_EQ(start.out, "probe Loading\n");
      EXPECT_THAT(start.errors, HasSubstr(copy.string() + " does not load, and is taken out of"));
      EXPECT_TRUE(Files::Read(copy) == good);
    }
  }
}

TEST_F(DamagedCopies, WithItsBundleDamagedTooTheStartStopsAndNamesTheCopy) {
  ASSERT_EQ(Start().exitCode, 0);
  const std::pair<const char*, const char*> cases[] = {{"Config.bytes", "Config/Config.bytes"},
                                                       {"run.dat", "Lua/Lua.bytes"}};
  for (const auto& [file, bundle] : cases) {
    SCOPED_TRACE(file);
    const fs::path copy = data / "NData" / file, source = package / "assets/Pack/android" / bundle;
    const Bytes good = Files::Read(source);
    Files::Write(copy, "");
    Files::Write(source, "");
    const ChildOutcome start = Start();
    EXPECT_TRUE(start.Exited()) << start.Describe();
    EXPECT_NE(start.exitCode, 0);
    EXPECT_THAT(start.out, Not(HasSubstr("probe")));
    EXPECT_THAT(start.errors, HasSubstr(fmt::format("the start-up stopped: the {}", file == std::string("run.dat")
                                                                                        ? "packed script file"
                                                                                        : "configuration tables in")));
    EXPECT_THAT(start.errors, HasSubstr(copy.string()));
    // Mended at the source, the next start mends the copy.
    Files::Write(source, good);
    const ChildOutcome mended = Start();
    EXPECT_EQ(mended.exitCode, 0) << mended.errors;
    EXPECT_EQ(mended.out, "probe Loading\n");
  }
}

}  // namespace
}  // namespace darbi::test
