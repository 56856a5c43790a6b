#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace darbi {

class Battler;
struct C2GDungeonEnd;

/// Judges victory and defeat by the dungeon's row, offers a revive, and reports the end to the server. While
/// `GameSetting::UseLuaFightLogic` is set, the script table "FightEndLuaCtrl" takes each of these decisions instead.
class FightEndCtrl final : public Component {
 public:
  /// False outside a fight.
  static Handle<FightEndCtrl> Instance();

  bool IsWin = false;

  /// Starts to listen to the units' deaths.
  void Init();
  /// Judges a unit that has died or a prop that was picked in a choice view; anything else decides nothing.
  void HandleGameOver(Handle<Component> obj);
  /// Ends the dungeon, or one team's fight of several. A defeat offers a revive first, when there is one to be had.
  void FightEnd(bool isVictory);
  /// Ends the dungeon, whichever team is fighting. `showDieView` plays the camera's move before a defeat is reported.
  void FightEndNow(bool isVictory, bool showDieView);

  /// Reports the end, also when it has been reported before: every endless stage does.
  static void SendDungeonEnd(bool isWin, bool isUnlimited);
  static C2GDungeonEnd GetDungeonEndMsg(bool isWin);
  static std::string GetDungeonEndStrMsg(bool isWin);
  /// Leaves the fight. `jsonStr` is the server's answer, for the scripts' view.
  static void ShowEndView(bool isVictory, std::string_view jsonStr);

 private:
  void OnCreate() override;
  void OnUnitDied(Battler& unit);
  void DoFightEnd(bool isVictory, bool showDieView);
  void OfferRevive();
  void Lose(bool showDieView);

  /// Set once the end can no longer be undone by a revive. From then on nothing ends the dungeon again.
  bool _isDecided = false;
};

namespace ToolKits {

/// Whether the scripts have a price for the player's next revive in this chapter.
bool CheckCanRelive();

}  // namespace ToolKits
}  // namespace darbi
