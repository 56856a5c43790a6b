/*
 * Puts type names and exceptions into words for messages, and keeps one failure count for the
 * whole process, atomic because reports may come from several threads.
 */
#include "engine/base/error.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>

#include <cxxabi.h>

#include "engine/base/log.h"

namespace darbi {
namespace {
std::atomic<int> failureCount = 0;
}  // namespace

std::string TypeName(const std::type_info& type) {
  constexpr std::string_view kPrefix = "darbi::";
  // The demangler allocates its result with malloc, hence `std::free`; when it fails it gives
  // null, and the raw name serves instead.
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                        std::free);
  const std::string_view name = readable ? readable.get() : type.name();
  // Only a leading prefix goes: "darbi::Hero" becomes "Hero", but a template argument keeps its
  // own. The copy is needed because `name` may view the buffer freed here.
  return std::string(name.starts_with(kPrefix) ? name.substr(kPrefix.size()) : name);
}

void detail::FailIndex(std::string_view what, long long index, size_t size) {
  Fail("{} has no index {}: its length is {}", what, index, size);
}

std::string_view ExceptionText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "the memory ran out";
  // What a thread that cannot be started raises.
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  if (system && system->code() == std::errc::resource_unavailable_try_again) {
    return "there is no memory for another thread (Resource temporarily unavailable)";
  }
  // This text belongs to the exception, so the view must not outlive it.
  return error.what();
}

void ReportFailure(const std::exception& error) {
  ++failureCount;
  Log::Exception(error);
}

int FailureCount() { return failureCount; }

void ResetFailureCount() { failureCount = 0; }

}  // namespace darbi
