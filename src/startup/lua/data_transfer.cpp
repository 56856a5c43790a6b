/*
 * Carries game events from C++ to script handlers that are kept in one global table. Scripts fill
 * the table through SetGameEvtFunc, and the event functions pass their arguments to Raise, which
 * calls the handler in the matching slot if there is one. GetHeroAbilityPool asks for an answer
 * instead: it finds a script function by name and reads JSON text back.
 */
#include "startup/lua/data_transfer.h"

#include "engine/base/global.h"
#include "engine/json/json.h"
#include "engine/script/convert.h"
#include "engine/widgets/packages/packages.h"

namespace darbi {

using namespace DataTransferDefine;

namespace {

// The array is indexed by EventFuncType itself, so EventMaxType has to stay above the highest
// slot.
struct Handlers {
  std::array<script::Function, EventMaxType> luaFunctions;
  script::KeptFunction getHeroAbilityFunction{"CsGetHeroAbilityPool"};
};

template <class... Args>
void Raise(EventFuncType slot, const Args&... args) {
  Global<Handlers>().luaFunctions[slot].CallIfPresent(args...);
}

}  // namespace

void DataTransfer::SetGameEvtFunc(int type, script::Function func) {
  // The number comes from a script, so it is checked first: 0 to 10 fit the array, while -1 or 11
  // would index outside it.
  if (type >= 0 && type < EventMaxType) Global<Handlers>().luaFunctions[type] = std::move(func);
}

// A fresh Handlers has empty slots but still carries the ability function's name, so that function
// can be looked up again later.
void DataTransfer::ClearLuaFunction() { Global<Handlers>() = {}; }

void DataTransfer::OnUpdateData(std::string_view msg, const std::optional<std::string>& updateData) {
  if (updateData) Raise(EventFuncTypeUpdateData, msg, *updateData);
}

void DataTransfer::OnSceneLoaded(std::string_view sceneName, bool sync) {
  Raise(EventFuncTypeSceneLoad, sceneName, sync);
}

void DataTransfer::OnArenaState(int state, int data) { Raise(EventFuncTypeArenaState, state, data); }

void DataTransfer::OnGObjectVisibleChanged(gui::Widget& obj, bool visible) {
  const std::shared_ptr<gui::PackageItem>& item = obj.Item();
  if (item && item->type == gui::ItemType::Component) {
    Raise(EventFuncTypeGObjectVisibleChanged, obj, item->name, visible);
  }
}

void DataTransfer::OnBatterStateChanged(int type, int heroId, int uid, int data) {
  Raise(EventFuncTypeBattlerStateChanged, type, heroId, uid, data);
}

void DataTransfer::OnDataChanged(int type, int data) { Raise(EventFuncTypeDataChanged, type, data); }

void DataTransfer::ShowView(std::string_view viewId, std::string_view viewData) {
  Raise(EventFuncTypeShowView, viewId, viewData);
}

void DataTransfer::NetworkTips(int type, int param) { Raise(EventFuncTypeNetworkTips, type, param); }

void DataTransfer::OnNotifyLuaData(int dataType, const Json& data) {
  if (data.IsNull()) return;
  try {
    // Dump stands inside the try too, so a failure to write the text is dropped just as a
    // handler's error is.
    Raise(EventFuncTypeNotifyLuaData, dataType, data.Dump());
  } catch (const Error&) {
    // Dropped on purpose: the rest of the dungeon's end must go on.
  }
}

void DataTransfer::OnLoadDungeon() { Raise(EventFuncTypeLoadDungeon); }

std::optional<std::vector<int>> DataTransfer::GetHeroAbilityPool(int heroId, int starLv) {
  const script::Function& function = Global<Handlers>().getHeroAbilityFunction.Find();
  // There is no answer when the function is missing, when it returns nothing, or when its text is
  // the JSON null.
  if (!function) return std::nullopt;
  const auto text = function.Call<std::optional<std::string>>(heroId, starLv);
  return text ? FromJsonText<std::optional<std::vector<int>>>(*text) : std::nullopt;
}

void DataTransfer::RegisterFuiEvent(bool isRegistered) {
  gui::Widget::onVisibleChanged() = isRegistered ? &OnGObjectVisibleChanged : nullptr;
}

}  // namespace darbi
