#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/script/value.h"

namespace darbi {

/// The scripts' way to the game server and to the web. It has no login gate and shows no wait indicator.
///
/// Each request ends with (success, text): whether the status was one of success, and the body. Without an answer they
/// are false and "".
class NetworkAdapter : public Tracked {
 public:
  static NetworkAdapter& Instance();

  /// The one handler of all `SendToServer` requests. It gets (protocol, func, data, success, text).
  void RegisterCbFunc(script::Function handler) { _callBackFunc = std::move(handler); }
  /// `data` is the message's JSON, and is enciphered as it is. `func` is only handed back.
  void SendToServer(const std::string& protocol, const std::string& data, script::Value func);

  /// These send no envelope.
  void HttpPost(std::string url, std::string data, script::Function callBack);
  void HttpGet(std::string url, script::Function callBack);

  /// The timings noted since the last call, as a JSON array; none when there are none.
  std::optional<std::string> GetNetTimingData();

 private:
  script::Function _callBackFunc;
};

}  // namespace darbi
