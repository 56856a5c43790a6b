#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_value.h"

/// Static calls into the platform's Java side, by class and method name. Arguments and results are texts, integers or
/// null. What the Java side has to say later comes through `Device::PostMessage`.
///
/// The bridge is a table that the host fills, with real calls on a phone and with scripted answers elsewhere. Every
/// call is noted by `Device::RecordCall`. Main thread only.
namespace darbi::Java {

using Arguments = Json::Array;
using Method = std::function<Json(const Arguments&)>;

/// Each raises when there is no such method, when the method raises, or when its result is of another kind.
void Call(std::string_view className, std::string_view method, const Arguments& arguments = {});
int CallInt(std::string_view className, std::string_view method, const Arguments& arguments = {});
std::optional<std::string> CallText(std::string_view className, std::string_view method,
                                    const Arguments& arguments = {});

/// Adds or replaces a method.
void Define(std::string_view className, std::string_view method, Method body);
/// The same for a method that always gives this result; null suits one without a result.
void DefineConstant(std::string_view className, std::string_view method, Json result = {});

}  // namespace darbi::Java
