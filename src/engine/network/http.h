#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/loop/operation.h"
#include "engine/network/http_message.h"

namespace darbi {

/// One sending of a request and what came of it. Poll `IsDone`, or `co_await` it.
class HttpCall : public Operation {
 public:
  using Handler = std::function<void(const HttpCall&)>;

  HttpRequest request;
  Handler handler;

  /// None when no whole answer came.
  std::optional<HttpResponse> response;
  /// Why there is no answer, or the status of one that is 400 or above; otherwise empty.
  std::string error;
  /// Those that took place, in order: "DNS Lookup", "TCP Connection", "TLS Negotiation" (none of these on a connection
  /// that was used again), "Request Sent", "Waiting (TTFB)", "Headers", "Response Received"; and last "Finished in",
  /// the whole time.
  std::vector<HttpTimingStep> timing;
};

/// Requests of the main thread. Each ends early in a later frame, also at time scale 0. On the virtual clock that is
/// the next frame, which waits for them and ends them in the order they were sent, so that a run repeats.
namespace Http {

/// Never raises: a bad address ends without an answer. The request goes on when the result is dropped. An error in the
/// handler is reported. To send a request again, pass its call's `request` and `handler`.
std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCall::Handler handler = {});

/// Reads a file of the package folder as if it were fetched. `address` is its full path, with or without "file://" in
/// front; a file anywhere else counts as missing.
std::shared_ptr<HttpCall> ReadPackageFile(std::string_view address);

/// For the host: from now on requests for that host name, whatever their scheme and port, go to `origin`, such as
/// "http://127.0.0.1:8080". Path, query and the "Host" header stay. Without a route, a name in the reserved domain
/// ".invalid" fails at once.
void Route(std::string_view hostName, std::string origin);

}  // namespace Http
}  // namespace darbi
