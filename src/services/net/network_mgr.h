#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "engine/network/http.h"
#include "engine/scene/component.h"

namespace darbi {

/// The library's own client of the game server: one HTTP POST a message. The scripts use `NetworkAdapter`.
class NetworkMgr : public Component {
 public:
  /// False until the loading sequence has added the component.
  static Handle<NetworkMgr> Inst();

  /// Sends a record of "messages/requests.h", whose name is its protocol. The handler gets the call when it has ended,
  /// with or without an answer.
  template <Record Message>
  static void SendToServer(const Message& message, HttpCall::Handler handler = {}) {
    SendToServer(RecordName<Message>(), ToJsonText(message), std::move(handler));
  }

  /// Until the player is logged in, everything but the login messages is dropped without a trace; the result is then
  /// null. Except for logs and saves, the scripts show a wait indicator meanwhile, and a running fight stands still.
  static std::shared_ptr<HttpCall> SendToServer(std::string_view protocol, std::string_view messageJson,
                                                HttpCall::Handler handler = {});

  static void SendClickLog(std::string interfaceType, std::string pageId, int pageType, std::string action,
                           std::string info);

  /// Set by the role login and by the scripts; cleared when the login is overdue.
  bool IsLoginSucess = false;
  /// True from the first role login on.
  bool IsReconnect = false;

  /// The wait indicator. Requests are not counted: of two that overlap, the first to end hides it.
  void NetWaitStart();
  void NetWaitEnd();
  /// Hides it, and tells the scripts that a request got no answer.
  void NetWaitFailed();

  /// Sends the same bytes again after a second of game time, if the player is still logged in then. The handler is
  /// that of the failed call, which already holds the steps that end a request.
  Routine Resend(HttpRequest request, HttpCall::Handler handler);

  // The commands of the socket connection

  using CommandHandler = std::function<void(std::string_view text)>;
  void RegisterNetEvent(int cmd, CommandHandler handler) { _eventHandlers.Set(cmd, std::move(handler)); }
  void UnRegisterNetEvent(int cmd) { _eventHandlers.Remove(cmd); }
  /// Removes all the handlers.
  void Destroy() { _eventHandlers.Clear(); }
  /// A command without a handler is dropped.
  void Receive(int cmd, std::string_view text);

 private:
  void OnCreate() override;
  void OnPause(bool paused) override;

  OrderedMap<int, CommandHandler> _eventHandlers;
};

}  // namespace darbi
