#pragma once

#include <string_view>
#include <vector>

#include "engine/base/fields.h"
#include "engine/network/http.h"

namespace darbi {

/// How long one answered request took, step by step, in whole milliseconds.
struct NetTimingData {
  DARBI_RECORD(NetTimingData);
  /// The three texts are never set, but whoever collects the records expects them.
  DARBI_FIELD(std::optional<std::string>, remote);
  DARBI_FIELD(bool, socket_reused);
  DARBI_FIELD(int, code);
  DARBI_FIELD(std::optional<std::string>, url);
  DARBI_FIELD(std::optional<std::string>, method);
  DARBI_FIELD(int, timing_dns);
  DARBI_FIELD(int, timing_tcp);
  DARBI_FIELD(int, timing_ssl);
  DARBI_FIELD(int, timing_send);
  DARBI_FIELD(int, timing_ttfb);
  DARBI_FIELD(int, timing_header_recv);
  DARBI_FIELD(int, timing_body_recv);
  DARBI_FIELD(int, timing_total);
};

/// What the game's own requests and the scripts' have in common.
namespace GameHttp {

/// A POST of the message's JSON to the game server, in the account's envelope. Without a base address it logs that and
/// gives a request that will end without an answer.
HttpRequest ServerRequest(std::string_view protocol, std::string_view messageJson);

/// As `Http::Send`. A request that has a handler ends in the game's way: first a time-out is shown as a tip and a
/// missing answer releases the wait indicator, then the handler runs, and then the timings are noted.
std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCall::Handler handler);

/// The timings noted since the last time.
std::vector<NetTimingData> TakeNetTimingData();

}  // namespace GameHttp
}  // namespace darbi
