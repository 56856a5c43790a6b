#pragma once

#include <string_view>

#include "engine/network/http.h"
#include "engine/scene/component.h"

namespace darbi {

/// Applies the game server's answers to the library's own requests, and owns the steps around the login.
///
/// The handlers are for `NetworkMgr::SendToServer`. An error page, such as a proxy's, counts as no answer, and one
/// that does not parse raises before anything is changed; but for the dungeon-end report it counts as no answer.
class NetMsgRcvHandler : public Component {
 public:
  /// False until the loading sequence has added the component.
  static Handle<NetMsgRcvHandler> Inst();

  /// Without an answer the report is sent again, for as long as the player is logged in. An answer that does not read
  /// as a dungeon end is logged and counts as none.
  static void OnDungeonEnd(const HttpCall& call);
  /// Applies a dungeon-end answer, also one that the scripts have received.
  static void ApplyDungeonEnd(std::string_view msg);

  // These do nothing without an answer.
  static void OnQuitFight(const HttpCall& call);
  static void OnGm(const HttpCall& call);
  static void OnChangeBuilder(const HttpCall& call);
  static void OnAdsLog(const HttpCall& call);
  static void OnFightEndAdReward(const HttpCall& call);

  /// Loads the player data from the role login that has just arrived.
  void LoginSuccess();
  /// Stops all requests, and offers the way back to the login scene.
  static void OnOverdueLogin();
  /// Defined with the scene flow.
  static void GotoLogin();

 private:
  void OnCreate() override;
};

}  // namespace darbi
