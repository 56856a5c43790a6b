// The table file, as a patch may bring it: the loader reads its directory, and then every record of every table that
// the game knows, in each language, is decoded.
#include "foundation/config/file/data_loader.h"
#include "fuzz/support/fuzz_engine.h"

namespace {
constexpr std::string_view kPostfixes[] = {"", "0", "1", "2"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  darbi::DataLoader& loader = darbi::DataLoader::Instance();
  if (loader.LoadBytes(darbi::Bytes(darbi::fuzz::AsText(data, size)))) {
    for (const darbi::RecordType& type : darbi::AllRecordTypes()) {
      for (const std::string_view postfix : kPostfixes) loader.LoadConfigAll(type, postfix);
    }
  }
  darbi::DataLoader::Dispose();
  return 0;
}
