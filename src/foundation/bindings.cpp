/*
 * Binds plain C++ functions and classes to the names that scripts use for hashing and for running
 * routines. A routine is started through the shared `CoroutineMgr` instance and pauses by yielding
 * one of the two wait objects bound here.
 */
#include "foundation/bindings.h"

#include "engine/script/module.h"
#include "foundation/runtime/coroutine_mgr.h"
#include "foundation/runtime/tick_waits.h"
#include "foundation/util/md5_util.h"

namespace darbi {
namespace {

void BindHelpers(script::Module& module) {
  // `GetMD5` and `GetMd5` are different functions whose names differ only in case. The second
  // takes a file name, an offset and a length.
  module.Statics("MD5Util")
      .Static("GetMD5", &MD5Util::GetMD5)
      .Static("GetMd5", [](const std::string& fileName, int64_t offset,
                           int64_t length) { return MD5Util::GetMd5(fileName, offset, length); })
      .Static("GetMD5HashFromFile", [](const std::string& path) { return MD5Util::GetMD5HashFromFile(path); });

  module.Class<CoroutineMgr>("Assets.Script.Utils.CoroutineMgr")
      .StaticProperty("Instance", &CoroutineMgr::Instance)
      .Method("Run", &CoroutineMgr::Run)
      .Method("StopAll", &CoroutineMgr::StopAll);
  // What a script's routine yields to make that runner wait.
  module.Class<QVWaitForFrames, Wait>("Assets.Script.Utils.QVWaitForFrames").Constructor<int>();
  // The wait in seconds can be built without an argument, while the wait in frames needs its
  // count.
  module.Class<QVWaitForSeconds, Wait>("Assets.Script.Utils.QVWaitForSeconds").Constructor<>().Constructor<float>();
}

}  // namespace

void RegisterFoundationHelpers() { script::AddBinder(BindHelpers); }

}  // namespace darbi
