/*
 * Messages to the game server pass a login gate here and then go to GameHttp. Those not exempt
 * from waiting are bracketed by NetWaitStart and NetWaitEnd, which switch the scripts' indicator
 * and freeze or thaw the running fight. Resend repeats a request, and Receive hands a socket
 * command to the handler registered for its number.
 */
#include "services/net/network_mgr.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "services/net/game_http.h"
#include "services/net/messages/requests.h"
#include "services/running_fight.h"
#include "startup/lua/data_transfer.h"

namespace darbi {
namespace {

constexpr std::string_view kLoginProtocols[] = {"C2GStartupInfo", "C2GSDKLogin", "C2GRoleLogin", "C2GSDKUrl"};
// An entry here skips the indicator and the freeze, but not the login gate. Only C2GStartupInfo
// stands in both tables.
constexpr std::string_view kNotNeedWait[] = {
    "C2GSaveData",    "C2GChapterStartLog", "C2GChapterEndLog", "C2GDungeonStartLog", "C2GDungeonEndLog",
    "C2GStartupInfo", "C2GGuide",           "C2GAdsLog",        "C2GClickLog",        "C2GLoginActionType"};

constexpr float kResendSeconds = 1;
/// The parameter with which the scripts are told to hide the indicator when there was no answer.
constexpr int kNoAnswer = 1;

}  // namespace

Handle<NetworkMgr> NetworkMgr::Inst() { return Global<Handle<NetworkMgr>>(); }

void NetworkMgr::OnCreate() { Global<Handle<NetworkMgr>>() = this; }

std::shared_ptr<HttpCall> NetworkMgr::SendToServer(std::string_view protocol, std::string_view messageJson,
                                                   HttpCall::Handler handler) {
  // There is no manager yet when the application quits while it is loading.
  const Handle<NetworkMgr> manager = Inst();
  // Before the login, C2GRoleLogin passes while C2GGuide returns null, and the handler of a
  // dropped message is never called.
  if (!manager || !(manager->IsLoginSucess || Contains(kLoginProtocols, protocol))) return nullptr;

  if (!Contains(kNotNeedWait, protocol)) {
    manager->NetWaitStart();
    // The wait ends before the caller's handler runs, so that a handler which freezes the fight
    // again, as an overdue login does, is not undone by the thaw. The manager is looked up anew,
    // since the request may outlast it.
    handler = [then = std::move(handler)](const HttpCall& call) {
      if (Inst()) Inst()->NetWaitEnd();
      if (then) then(call);
    };
  }
  return GameHttp::Send(GameHttp::ServerRequest(protocol, messageJson), std::move(handler));
}

void NetworkMgr::SendClickLog(std::string interfaceType, std::string pageId, int pageType, std::string action,
                              std::string info) {
  SendToServer(C2GClickLog{std::move(interfaceType), std::move(pageId), pageType, std::move(action), std::move(info)});
}

void NetworkMgr::NetWaitStart() {
  DataTransfer::NetworkTips(DataTransferDefine::NetworkTipsShowWaitView, 0);
  RunningFight::Freeze();
}

void NetworkMgr::NetWaitEnd() {
  DataTransfer::NetworkTips(DataTransferDefine::NetworkTipsHideWaitView, 0);
  RunningFight::Thaw();
}

void NetworkMgr::NetWaitFailed() {
  DataTransfer::NetworkTips(DataTransferDefine::NetworkTipsHideWaitView, kNoAnswer);
  RunningFight::Thaw();
}

Routine NetworkMgr::Resend(HttpRequest request, HttpCall::Handler handler) {
  co_await WaitSeconds(kResendSeconds);
  // The login is checked after the pause, so one that became overdue in that second ends the
  // repeats. Going through SendToServer instead would wrap the handler a second time.
  if (IsLoginSucess) Http::Send(std::move(request), std::move(handler));
}

void NetworkMgr::Receive(int cmd, std::string_view text) {
  // A copy, since the handler may change the table.
  if (const CommandHandler handler = _eventHandlers.GetOr(cmd)) handler(text);
}

void NetworkMgr::OnPause(bool paused) {
  // Without a login the gate drops this message, and only the log line below remains.
  SendToServer(C2GLoginActionType(paused ? C2GLoginActionType::kPaused : C2GLoginActionType::kResumed));
  Log::Info("OnApplicationPause r = {}", Text::From(paused));
}

}  // namespace darbi
