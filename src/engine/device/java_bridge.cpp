#include "engine/device/java_bridge.h"

#include "engine/base/global.h"
#include "engine/device/android_platform.h"
#include "engine/device/device.h"
#include "engine/json/json.h"

namespace darbi {
namespace {

std::string FullName(std::string_view className, std::string_view method) {
  return fmt::format("{}.{}", className, method);
}

struct Methods : OrderedMap<std::string, Java::Method> {
  Methods() {
    for (auto& [className, method, body] : AndroidPlatform::StandIns())
      Set(FullName(className, method), std::move(body));
  }
};

template <class Result>
Result Invoke(std::string_view className, std::string_view method, const Java::Arguments& arguments) {
  // Noted before the lookup, so a call to an unknown method is on record too.
  Device::RecordCall(className, method, arguments);
  const std::string name = FullName(className, method);
  // A copy, so a body may redefine its own name while it runs.
  const Java::Method body = Global<Methods>().GetOr(name);
  if (!body) Fail("the Java side has no method {}", name);
  // Errors from the body and from reading its result both get the method's name in front. Strict
  // reading refuses the text "5" where an integer is wanted.
  return ReadAt(name, [&] { return FromJson<Result>(body(arguments), kStrictJson); });
}

}  // namespace

void Java::Call(std::string_view className, std::string_view method, const Arguments& arguments) {
  Invoke<Json>(className, method, arguments);
}

int Java::CallInt(std::string_view className, std::string_view method, const Arguments& arguments) {
  return Invoke<int>(className, method, arguments);
}

std::optional<std::string> Java::CallText(std::string_view className, std::string_view method,
                                          const Arguments& arguments) {
  return Invoke<std::optional<std::string>>(className, method, arguments);
}

void Java::Define(std::string_view className, std::string_view method, Method body) {
  Global<Methods>().Set(FullName(className, method), std::move(body));
}

void Java::DefineConstant(std::string_view className, std::string_view method, Json result) {
  Define(className, method, [result = std::move(result)](const Arguments&) { return result; });
}

}  // namespace darbi
