#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_value.h"
#include "engine/script/value.h"

namespace darbi {

namespace gui {
class Widget;
}

/// The numbers that the scripts know the events and their codes by.
namespace DataTransferDefine {

/// The handler slots. Nothing raises 3.
enum EventFuncType : int {
  EventFuncTypeUpdateData = 0,
  EventFuncTypeSceneLoad = 1,
  EventFuncTypeArenaState = 2,
  EventFuncTypeGObjectVisibleChanged = 4,
  EventFuncTypeBattlerStateChanged = 5,
  EventFuncTypeDataChanged = 6,
  EventFuncTypeShowView = 7,
  EventFuncTypeNetworkTips = 8,
  EventFuncTypeNotifyLuaData = 9,
  EventFuncTypeLoadDungeon = 10,
  EventMaxType = 11,
};

enum UnitType : int { BattlerTypeHero = 0, BattlerTypeMonster = 1, BattlerTypeSummon = 2, BattlerTypeTank = 3 };
enum DataType : int { DataTypeChapterId = 0, DataTypeRelieve = 1 };
enum ArenaState : int { ArenaStateEnter = 0, ArenaStateExit = 1, ArenaStateResult = 2 };
enum NetworkTip : int { NetworkTipsShowWaitView = 1, NetworkTipsHideWaitView = 2, NetworkTipsShowFailTips = 3 };

}  // namespace DataTransferDefine

/// The bridge over which the library and the scripts exchange game events and the server's data.
namespace DataTransfer {

/// Fills a handler slot; any other type is ignored.
void SetGameEvtFunc(int type, script::Function func);
/// Empties every slot, and forgets the ability-pool function.
void ClearLuaFunction();

// Events for the scripts. One without a handler is dropped, and a handler's error goes on to the caller.

/// `msg` names the answer that carried the data. Absent data raises nothing.
void OnUpdateData(std::string_view msg, const std::optional<std::string>& updateData);
void OnSceneLoaded(std::string_view sceneName, bool sync);
/// With `ArenaStateResult`, `data` is 1 for a victory; otherwise it is 0.
void OnArenaState(int state, int data);
/// Only for a widget that was made from a package's component.
void OnGObjectVisibleChanged(gui::Widget& obj, bool visible);
/// `data` is 0 when the unit has been set up and 1 when it has died.
void OnBatterStateChanged(int type, int heroId, int uid, int data);
void OnDataChanged(int type, int data);
void ShowView(std::string_view viewId, std::string_view viewData);
void NetworkTips(int type, int param);
/// Hands the data over as JSON text, unless it is null. This one swallows its errors.
void OnNotifyLuaData(int dataType, const Json& data);
void OnLoadDungeon();

/// The ability ids; none when the scripts have no answer.
std::optional<std::vector<int>> GetHeroAbilityPool(int heroId, int starLv);

// Entry points for the scripts. The texts are the JSON of the server's records; a malformed one raises.

void SetSelectedHero(std::string_view jsonData);
void SetGardenData(std::string_view gardenData);
void OnRoleLoginSuccess(std::string_view msg);
void SetLoginState(bool state);
/// Installs `OnGObjectVisibleChanged` as the widgets' one visibility hook, or removes whichever is there.
void RegisterFuiEvent(bool isRegistered);
void OnQuitFight(std::string_view quitData);
void OnDungeonStart(std::string_view msg);
void OnUpdateDungeonData(std::string_view msg);

}  // namespace DataTransfer
}  // namespace darbi
