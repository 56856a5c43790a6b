/*
 * Builds the POSTs for the game server and gives requests that have a handler a common ending.
 * `ServerRequest` puts a message into an envelope with the player's identity, and `Send` wraps the
 * handler in `EndRequest`. The timings noted there gather in a global list until
 * `TakeNetTimingData` takes them.
 */
#include "services/net/game_http.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "services/game_setting.h"
#include "services/net/network_mgr.h"
#include "services/net/server_req.h"
#include "services/player/player.h"
#include "services/tips.h"

namespace darbi::GameHttp {
namespace {

constexpr int kHttpRequestTimeout = 408;
constexpr int kTimeoutTip = 38;

struct Timings {
  std::vector<NetTimingData> records;
};

// Needs a call with a response, because it reads the status; `EndRequest` checks that first.
void AddNetTimingData(const HttpCall& call) {
  OrderedMap<std::string_view, int> steps;
  // Seconds become whole milliseconds with the fraction cut off: 0.0125 s is noted as 12.
  for (const HttpTimingStep& step : call.timing) steps.Set(step.name, Truncate(step.seconds * 1000));
  // A call that lists no TCP step opened no connection, so it counts as having reused one.
  Global<Timings>().records.push_back({.socket_reused = !steps.Contains("TCP Connection"),
                                       .code = call.response->status,
                                       .timing_dns = steps.GetOr("DNS Lookup"),
                                       .timing_tcp = steps.GetOr("TCP Connection"),
                                       .timing_ssl = steps.GetOr("TLS Negotiation"),
                                       .timing_send = steps.GetOr("Request Sent"),
                                       .timing_ttfb = steps.GetOr("Waiting (TTFB)"),
                                       .timing_header_recv = steps.GetOr("Headers"),
                                       .timing_body_recv = steps.GetOr("Response Received"),
                                       .timing_total = steps.GetOr("Finished in")});
}

void EndRequest(const HttpCall& call, const HttpCall::Handler& handler) {
  if (call.response && call.response->status == kHttpRequestTimeout) Tips::ShowTips(kTimeoutTip);
  // Only for a call without any response; a 408 is a response and gets the tip instead. The
  // network manager may not exist, hence the second test.
  if (!call.response && NetworkMgr::Inst()) NetworkMgr::Inst()->NetWaitFailed();
  handler(call);
  if (call.response && GameSetting::CollectNetTiming()) AddNetTimingData(call);
}

}  // namespace

HttpRequest ServerRequest(std::string_view protocol, std::string_view messageJson) {
  const Player& player = Player::Inst();
  // A missing uid goes out as "0" and a missing token as empty text, so the envelope can be built
  // without either.
  ServerReq envelope{
      .uid = player.Uid.value_or("0"), .token = player.LoginToken.value_or(""), .roleId = player.Data.roleId};
  // Must come before `ToJsonText` below, which writes the envelope as it stands at that moment.
  envelope.Seal(messageJson);

  HttpRequest request{.method = HttpMethod::Post, .body = ToJsonText(envelope)};
  if (const std::string base = GameSetting::ServerUrl().value_or(""); base.empty()) {
    Log::Error("{} cannot be sent: GameSetting.ServerUrl is not set", protocol);
  } else {
    // Joined without a separator, so the base address has to end with whatever must stand before
    // the protocol name.
    request.url = base + std::string(protocol);
  }
  return request;
}

std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCall::Handler handler) {
  // Without a handler the request bypasses `EndRequest`: no tip, no release of the wait indicator
  // and no timings.
  if (!handler) return Http::Send(std::move(request));
  return Http::Send(std::move(request),
                    [handler = std::move(handler)](const HttpCall& call) { EndRequest(call, handler); });
}

std::vector<NetTimingData> TakeNetTimingData() { return std::exchange(Global<Timings>().records, {}); }

}  // namespace darbi::GameHttp
