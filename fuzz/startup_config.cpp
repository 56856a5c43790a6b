// The start-up configuration: its local half, from the package's bundle as a patch may replace it, and the remote
// items that a configuration server sends. Every key that the texts name is then read in each of the ways that the
// library reads one.
#include "startup/startup_config.h"

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/base/text.h"
#include "engine/bundles/bundle.h"
#include "fuzz/support/fuzz_engine.h"
#include "startup/path_mgr.h"

namespace {

using namespace darbi;

constexpr size_t kMostKeys = 64;

void ReadEveryKey(const StartupConfig& config, std::string_view text) {
  const std::vector<std::string> lines = Text::Lines(text);
  for (size_t i = 0; i < std::min(lines.size(), kMostKeys); ++i) {
    const std::string key = lines[i].substr(0, lines[i].find('='));
    config.ConfigItemAsString(key, "");
    config.ConfigItemAsInt(key, 0);
    config.ConfigItemAsIntArray(key);
    config.ConfigItemAsStringArray(key);
  }
  config.GetServerId();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string local = input.ConsumeRandomLengthString();
  const std::string remote = input.ConsumeRemainingBytesAsString();

  BundleWriter bundle;
  bundle.Add(TextAsset::kTextKind, "config", local);
  Files::Write(PathMgr::PatchAssetPath() + "/Config/StartupConfig.bytes", bundle.Pack());

  StartupConfig config;
  config.LoadStartupConfig();
  config.ParseItems(remote);
  ReadEveryKey(config, remote);
  return 0;
}
