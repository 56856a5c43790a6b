#pragma once

#include <iterator>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

namespace darbi {

/// The one exception type. Its message is for the team that wrote the data or the script: it names what was wrong.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Raises an `Error` with a formatted message.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> message, Args&&... args) {
  throw Error(fmt::format(message, std::forward<Args>(args)...));
}

/// A class's name for messages, without the project's namespace.
std::string TypeName(const std::type_info& type);

namespace detail {
[[noreturn]] void FailIndex(std::string_view what, long long index, size_t size);
}

/// The element at `index`; raises when there is none. `what` names the list in the message.
template <class List>
decltype(auto) At(List&& list, long long index, std::string_view what = "the list") {
  const size_t size = std::size(list);
  if (index < 0 || static_cast<size_t>(index) >= size) [[unlikely]] {
    detail::FailIndex(what, index, size);
  }
  return list[static_cast<size_t>(index)];
}

/// What a pointer or an optional holds; raises "<what> is missing" when it is empty.
template <class Nullable>
decltype(auto) Require(Nullable&& value, std::string_view what) {
  if (!value) [[unlikely]] {
    Fail("{} is missing", what);
  }
  return *value;
}

/// What the exception says. The standard library's shortages of memory and of threads say only their type or code, and
/// are put in words here.
std::string_view ExceptionText(const std::exception& error);

/// Logs an error that nobody else will handle, and counts it. Any thread may call it.
void ReportFailure(const std::exception& error);

/// How many failures have been reported since the engine started.
int FailureCount();
void ResetFailureCount();

/// Runs one callback on behalf of a loop that has to go on. Answers false when it raised, after reporting that.
template <class Callback>
bool Guarded(Callback&& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& error) {
    ReportFailure(error);
    return false;
  }
}

}  // namespace darbi
