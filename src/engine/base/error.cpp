#include "engine/base/error.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/base/log.h"

namespace darbi {
namespace {
std::atomic<int> failureCount = 0;
}  // namespace

std::string TypeName(const std::type_info& type) {
  constexpr std::string_view kPrefix = "darbi::";
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                        std::free);
  const std::string_view name = readable ? readable.get() : type.name();
  return std::string(name.starts_with(kPrefix) ? name.substr(kPrefix.size()) : name);
}

void detail::FailIndex(std::string_view what, long long index, size_t size) {
  Fail("{} has no index {}: its length is {}", what, index, size);
}

void ReportFailure(const std::exception& error) {
  ++failureCount;
  Log::Exception(error);
}

int FailureCount() { return failureCount; }

void ResetFailureCount() { failureCount = 0; }

}  // namespace darbi
