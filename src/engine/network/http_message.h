#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/files.h"

namespace darbi {

enum class HttpMethod { Get, Post };

/// Only "http" and "https" addresses are sent, and certificates are verified. Nothing is cached. A GET follows
/// redirections.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  Bytes body;
  std::vector<std::pair<std::string, std::string>> headers;

  /// Real seconds to get a connection, and to wait while no byte moves on it.
  float connectSeconds = 20;
  float silenceSeconds = 60;
  /// How often it is sent again when it has got no answer. A POST is sent again only when it never went out, since
  /// the server may have carried out one that went out and lost its answer.
  int retries = 0;
};

inline constexpr int kHttpOk = 200;

/// A whole answer, whatever its status.
struct HttpResponse {
  int status = 0;
  /// The phrase after the status, such as "Not Found"; the server may give none.
  std::string reason;
  Bytes body;

  /// 200 to 299, or 304.
  bool IsSuccess() const { return status / 100 == 2 || status == 304; }
};

struct HttpTimingStep {
  std::string name;
  double seconds = 0;
};

}  // namespace darbi
