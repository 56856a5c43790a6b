#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Calls a static Java method with one text argument or, when `data` is missing, with none. A failure is logged as an
/// exception, and the result is then 0 or missing.
namespace darbi::LCallAdapter {

int CallI(std::string_view className, std::string_view methodName, const std::optional<std::string>& data);
std::optional<std::string> CallS(std::string_view className, std::string_view methodName,
                                 const std::optional<std::string>& data);
void CallV(std::string_view className, std::string_view methodName, const std::optional<std::string>& data);

}  // namespace darbi::LCallAdapter
