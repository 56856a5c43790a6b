/*
 * Script requests go out through GameHttp, and each one ends in a script function that gets the
 * outcome and the body text. Messages to the game server all report to the one registered handler,
 * while plain posts and gets report to the function passed with them.
 */
#include "services/net/network_adapter.h"

#include "engine/base/global.h"
#include "engine/json/json.h"
#include "services/net/game_http.h"

namespace darbi {
namespace {

/// Calls the script function with the leading arguments, followed by how the request ended.
template <class... Leading>
void Report(script::Function handler, const HttpCall& call, const Leading&... leading) {
  const bool success = call.response && call.response->IsSuccess();
  // The body is passed on for a failing status too: a 500 with a page gives false and that page.
  handler.CallIfPresent(leading..., success, call.response ? Text::ValidUtf8(call.response->body) : "");
}

void SendPlain(HttpRequest request, script::Function callBack) {
  GameHttp::Send(std::move(request), [callBack](const HttpCall& call) { Report(callBack, call); });
}

}  // namespace

NetworkAdapter& NetworkAdapter::Instance() { return Global<NetworkAdapter>(); }

void NetworkAdapter::SendToServer(const std::string& protocol, const std::string& data, script::Value func) {
  GameHttp::Send(GameHttp::ServerRequest(protocol, data), [protocol, data, func](const HttpCall& call) {
    // The handler is looked up when the request ends, not when it is sent, so one registered in
    // between gets the answer.
    Report(Instance()._callBackFunc, call, protocol, func, data);
  });
}

void NetworkAdapter::HttpPost(std::string url, std::string data, script::Function callBack) {
  SendPlain({.method = HttpMethod::Post, .url = std::move(url), .body = std::move(data)}, std::move(callBack));
}

void NetworkAdapter::HttpGet(std::string url, script::Function callBack) {
  SendPlain({.url = std::move(url)}, std::move(callBack));
}

std::optional<std::string> NetworkAdapter::GetNetTimingData() {
  const std::vector<NetTimingData> records = GameHttp::TakeNetTimingData();
  if (records.empty()) return std::nullopt;
  return ToJsonText(records);
}

}  // namespace darbi
