// The service's life: its passes and its pool.
#include "combat/buffs/buff_mgr.h"

#include "arena/arena_mgr.h"
#include "combat/buffs/buff.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

constexpr float kPassSeconds = 0.1f;

struct PassInterval {
  float seconds = kPassSeconds;
};

/// It outlives the component, which goes with each map.
struct BuffPool {
  std::vector<std::unique_ptr<Buff>> all;
  std::vector<Buff*> free;
};

}  // namespace

BuffMgr& BuffMgr::Instance() { return SceneInstance<BuffMgr>("BuffMgr"); }

float& BuffMgr::frameRate() { return Global<PassInterval>().seconds; }

void BuffMgr::OnCreate() {
  LastTime = Time::Now();
  // What was in force when the last map went is in no table any more.
  for (const auto& buff : Global<BuffPool>().all) {
    if (buff->IsInUse() && buff->Defender.WasSet() && !buff->Defender) buff->Reset();
  }
}

void BuffMgr::OnFrame() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if ((arena && arena->IsStop) || Time::Now() - LastTime < frameRate()) return;
  LastTime = Time::Now();

  // A buff's registration ends with its life.
  std::erase_if(_updateFuncList,
                [this](const OneLife<Buff>& buff) { return !buff || Contains(_remveUpdateFunc, buff); });
  _remveUpdateFunc.clear();
  for (const OneLife<Buff>& buff : _addUpdateFunc) {
    if (buff && !Contains(_updateFuncList, buff)) _updateFuncList.push_back(buff);
  }
  _addUpdateFunc.clear();
  FreeDroppedBuffs();

  for (const OneLife<Buff>& buff : Snapshot(_updateFuncList)) {
    if (buff) Guarded([&] { buff->OnUpdate(); });
  }
}

void BuffMgr::Clear() {
  LastTime = 0;
  _updateFuncList.clear();
  _addUpdateFunc.clear();
  _remveUpdateFunc.clear();
}

void BuffMgr::Destroy() {
  Clear();
  DestroyNow(this);
  BuffPool& pool = Global<BuffPool>();
  for (Buff* buff : pool.free) buff->_isPooled = false;
  pool.free.clear();
  FreeDroppedBuffs();
}

void BuffMgr::AddUpdate(Buff& buff) { _addUpdateFunc.emplace_back(&buff); }

void BuffMgr::RemoveUpdate(Buff& buff) { _remveUpdateFunc.emplace_back(&buff); }

Buff& BuffMgr::CreateBuff() {
  BuffPool& pool = Global<BuffPool>();
  const auto idle =
      std::find_if(pool.free.rbegin(), pool.free.rend(), [](const Buff* buff) { return buff->_pins == 0; });
  Buff* buff = nullptr;
  if (idle == pool.free.rend()) {
    buff = pool.all.emplace_back(std::make_unique<Buff>()).get();
  } else {
    buff = *idle;
    pool.free.erase(std::next(idle).base());
  }
  buff->_isPooled = false;
  buff->BeginLife();
  return *buff;
}

void BuffMgr::DestroyBuff(Buff& buff) {
  buff.EndLife();
  if (!std::exchange(buff._isPooled, true)) Global<BuffPool>().free.push_back(&buff);
}

void BuffMgr::DropBuffs(BuffTable& buffs, Counter& byEffect, Counter& byType) {
  for (const auto& entry : buffs) {
    if (entry.second) entry.second->Reset();
  }
  buffs.Clear();
  byEffect.Clear();
  byType.Clear();
}

/// A buff that was reset is in no table and not in the pool either.
void BuffMgr::FreeDroppedBuffs() {
  std::erase_if(Global<BuffPool>().all, [](const std::unique_ptr<Buff>& buff) {
    return !buff->IsInUse() && !buff->_isPooled && buff->_pins == 0;
  });
}

}  // namespace darbi
