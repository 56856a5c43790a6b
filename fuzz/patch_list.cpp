// A patch list and the version texts that come with it, as the content server sends them: the list is read and
// compared with what the device has, and every line is also read as a version. No file is fetched.
#include "engine/base/text.h"
#include "fuzz/support/fuzz_engine.h"
#include "startup/patch/patch_parser.h"
#include "startup/patch/version_manager.h"

namespace {
constexpr size_t kMostLines = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace darbi;
  const std::string_view text = fuzz::AsText(data, size);
  try {
    PatchParser::GetNeedDownloadData(text);
  } catch (const Error&) {
    // A bad list is a failed fetch.
  }

  const ResVersion installed("1.0.0");
  const std::vector<std::string> lines = Text::Lines(text);
  for (size_t i = 0; i < std::min(lines.size(), kMostLines); ++i) {
    VersionManager::Instance().IsNeedUpgrade(lines[i]);
    try {
      ResVersion(lines[i]).IsPatchFor(installed);
    } catch (const Error&) {
      // Not a version.
    }
  }
  return 0;
}
