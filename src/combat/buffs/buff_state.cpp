/*
 * Counts the holders of each of a unit's states and raises the state's event when the first comes
 * and when the last goes. SetState and RemoveState spread over the states that a row contains,
 * then leave the counting and the events to AddState and RemoveStateByID. Each set therefore needs
 * its own removal.
 */
#include "combat/buffs/buff_state.h"

#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/units.h"
#include "units/battler.h"
#include "units/control/role_state.h"

namespace darbi {
namespace {

/// Calls `count` for each state that this one contains, and then for itself.
template <class Count>
void ForStateAndContained(RoleStateEnum state, Count count) {
  if (const auto row = ConfigDataMgr::GetConfigData<StateConfig>(static_cast<int>(state))) {
    // One level only: what a contained state contains itself is not followed.
    for (const int contained : row->ContainId) count(static_cast<RoleStateEnum>(contained));
  }
  count(state);
}

}  // namespace

void BuffState::InitState() {
  IsBlock = false;
  for (auto& entry : _roleStateDic) entry.second = 0;
}

void BuffState::SetState(RoleStateEnum state) {
  if (!IsBlock) ForStateAndContained(state, [this](RoleStateEnum each) { AddState(each); });
}

void BuffState::RemoveState(RoleStateEnum state) {
  if (!IsBlock) ForStateAndContained(state, [this](RoleStateEnum each) { RemoveStateByID(each); });
}

void BuffState::AddState(RoleStateEnum state) {
  // Only the step from 0 to 1 raises the event; a second holder just makes 2.
  if (++_roleStateDic.GetOrAdd(static_cast<int>(state)) == 1) StateEventHandler::HandleEvent(state, *_battler, true);
}

void BuffState::RemoveStateByID(RoleStateEnum state) {
  const int key = static_cast<int>(state);
  if (!IsState(state)) {
    Log::Error("Buff 数据异常 请联系技术{}  name  {}", StateName(state), _battler->Object().Name);
    return;
  }
  // The end event still sees the state as held.
  if (_roleStateDic.At(key) == 1) StateEventHandler::HandleEvent(state, *_battler, false);
  // Asked again, because the end event's handler may have lowered the count already, and it must
  // not fall below 0.
  if (IsState(state)) --_roleStateDic.At(key);
}

}  // namespace darbi
