// The packed script file, as a patch may bring it: its header, keys and tables are read, and then the sample's scripts
// are looked up and decoded. No script is run.
#include "fuzz/support/fuzz_engine.h"
#include "startup/assets/lua_loader.h"
#include "startup/path_mgr.h"

namespace {
constexpr std::string_view kScripts[] = {"main", "Server", "LoginCtrl", "LobbyCtrl", "outer/Server.lua"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace darbi;
  Files::Write(PathMgr::LuaTempFilePath(), fuzz::AsText(data, size));
  LuaLoader& loader = LuaLoader::Instance();
  if (loader.Decode()) {
    for (const std::string_view name : kScripts) loader.DecodeData(name);
  }
  LuaLoader::Destroy();
  return 0;
}
