/*
 * Works out what shield layers absorb, and recycles the layers. Each layer keeps what it was given
 * apart from what it has spent, and its capacity is recomputed from both when the gift or the
 * bonus changes. A layer moves between a free list and a list in use, and is reset on each
 * `Alloc`.
 */
#include "combat/buffs/shield_data.h"

#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff.h"
#include "engine/base/global.h"

namespace darbi {
namespace {
constexpr size_t kMostFreeLayers = 51;
}

void ShieldData::Init(Handle<Buff> buff) {
  BuffId = buff ? buff->Id : -1;
  BuffSeq = buff ? buff->Seq : -1;
  InitShieldValue = CurrentShieldValue = TotalCostShieldValue = 0.0;
}

void ShieldData::ChangeShieldValue(double shieldValue, double shieldUp) {
  InitShieldValue += shieldValue;
  ChangeShieldUp(shieldUp);
}

// Given 100 and with 120 spent, a bonus of 0.5 leaves 30. At a bonus of 0 the result is -20, held
// at 0, and the 30 return with the bonus.
void ShieldData::ChangeShieldUp(double shieldUp) {
  const double left = InitShieldValue * (1 + shieldUp) - TotalCostShieldValue;
  CurrentShieldValue = left < 0 ? 0 : left;
}

double ShieldData::DecShieldValue(double value) {
  const double capacity = CurrentShieldValue;
  const double absorbed = value <= capacity ? value : capacity;
  TotalCostShieldValue += absorbed;
  CurrentShieldValue = capacity - absorbed;
  return value - absorbed;
}

bool ShieldData::IsShieldNone() const { return AttributeUtil::IsDoubleZero(CurrentShieldValue); }

ShieldDataMgr& ShieldDataMgr::Instance() { return Global<ShieldDataMgr>(); }

ShieldData& ShieldDataMgr::Alloc(Handle<Buff> buff) {
  if (_shieldData.empty()) _shieldData.push_back(std::make_unique<ShieldData>());
  ShieldData& layer = *_inUse.emplace_back(std::move(_shieldData.back()));
  _shieldData.pop_back();
  layer.BeginLife();
  layer.Init(buff);
  return layer;
}

void ShieldDataMgr::Free(ShieldData& shieldData) {
  const auto owner =
      std::find_if(_inUse.begin(), _inUse.end(), [&](const auto& layer) { return layer.get() == &shieldData; });
  if (owner == _inUse.end()) return;
  shieldData.EndLife();
  // With the free list full, the layer stays in `owner` and the erase below destroys it.
  if (_shieldData.size() < kMostFreeLayers) _shieldData.push_back(std::move(*owner));
  _inUse.erase(owner);
}

}  // namespace darbi
