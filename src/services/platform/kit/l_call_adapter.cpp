#include "services/platform/kit/l_call_adapter.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/device/java_bridge.h"

namespace darbi {
namespace {

template <class Result>
Result CallQuietly(Result (*call)(std::string_view, std::string_view, const Java::Arguments&),
                   std::string_view className, std::string_view methodName, const std::optional<std::string>& data) {
  try {
    return call(className, methodName, data ? Java::Arguments{*data} : Java::Arguments());
  } catch (const Error& error) {
    Log::Exception(error);
    return Result();
  }
}

}  // namespace

int LCallAdapter::CallI(std::string_view className, std::string_view methodName,
                        const std::optional<std::string>& data) {
  return CallQuietly(Java::CallInt, className, methodName, data);
}

std::optional<std::string> LCallAdapter::CallS(std::string_view className, std::string_view methodName,
                                               const std::optional<std::string>& data) {
  return CallQuietly(Java::CallText, className, methodName, data);
}

void LCallAdapter::CallV(std::string_view className, std::string_view methodName,
                         const std::optional<std::string>& data) {
  CallQuietly(Java::Call, className, methodName, data);
}

}  // namespace darbi
