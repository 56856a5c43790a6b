#include "fuzz/support/fuzz_engine.h"

#include <cstdlib>
#include <memory>

#include "engine/base/error.h"
#include "engine/engine.h"
#include "game.h"

namespace darbi::fuzz {
namespace {

struct Run {
  std::filesystem::path folder;
  std::unique_ptr<Engine> engine;

  Run() {
    std::string name = std::filesystem::temp_directory_path() / "darbi-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) Fail("cannot create {}", name);
    folder = name;
    EngineSettings settings;
    settings.seed = 1;
    settings.loopbackOnly = true;
    settings.longestNetworkWaitSeconds = 1;
    settings.packageFolder = folder / "package";
    settings.dataFolder = folder / "data";
    std::filesystem::create_directories(settings.packageFolder);
    std::filesystem::create_directories(settings.dataFolder / "scratch");
    engine = std::make_unique<Engine>(settings);
    InstallGame();
  }

  ~Run() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Run& TheRun() {
  // Torn down at exit, so that the leak check at the end sees the engine's memory go.
  static Run run;
  return run;
}

}  // namespace

void StartEngine() { TheRun(); }

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = TheRun().folder / "data" / "scratch";
  return folder;
}

}  // namespace darbi::fuzz

/// libFuzzer calls it once, before the first input of any target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  darbi::fuzz::StartEngine();
  return 0;
}
