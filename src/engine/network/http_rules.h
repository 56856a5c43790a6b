#pragma once

#include <string>

#include "engine/base/containers.h"

namespace darbi {

/// Where a request really goes.
struct HttpDestination {
  std::string url;
  /// The host that the address named, with its port, when the request is routed elsewhere; otherwise empty.
  std::string hostHeader;
  bool isLoopback = false;
};

/// What the host has decided about requests. Each worker thread has a copy.
struct HttpRules {
  /// The main thread's.
  static HttpRules& Current();
  HttpRules();

  /// Raises for an address that may not be asked. It looks no name up.
  HttpDestination Resolve(const std::string& url) const;

  /// Origins by lower-case host name.
  OrderedMap<std::string, std::string> routes;
  bool loopbackOnly;
  float longestWaitSeconds;
};

/// The absolute form of an address that is given relative to `base`.
std::string JoinUrl(const std::string& base, const std::string& relative);

}  // namespace darbi
