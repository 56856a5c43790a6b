/*
 * Holds the rules by which hit points, shields, speeds and attributes change, and keeps the bar,
 * the boss view, the animator and the navigation agent in step. The setters apply rules and side
 * effects, whereas the `Store` methods write bare numbers for set-up. Shield layers form a queue,
 * and adding, draining or clearing one ends in `CheckUpdateShieldHp`; only `FreeShields` drops
 * them without touching the display.
 */
#include "arena/arena_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/buffs/shield_data.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/world/blood.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// Hit points have to grow by more than this to count as rising.
constexpr double kSmallestRise = 1e-8;
/// The buff id and sequence number of a shield layer that no buff made.
constexpr int kNoBuff = -1;

float SpeedRatio(float speed, float reference) {
  // A speed of 0 gives 1, not 0, so the animation keeps its own pace instead of freezing; a
  // reference of 0 would divide by zero.
  return AttributeUtil::IsDoubleZero(speed) || AttributeUtil::IsDoubleZero(reference) ? 1 : speed / reference;
}

int ShieldTypeOf(AttributeEnum attrId) {
  if (attrId == AttributeEnum::NORMALSHIELHP) return Battler::ShieldTypeNormal;
  if (attrId == AttributeEnum::SKILLSHIELHP) return Battler::ShieldTypeSkill;
  return Battler::ShieldTypeAll;
}

Handle<ShieldData> FindLayer(const std::vector<Handle<ShieldData>>& layers, const Buff* buff) {
  for (const Handle<ShieldData> layer : layers) {
    // A buff matches by id and sequence number together, so two instances of the same buff keep
    // separate layers. A null `buff` finds the layer that no buff made.
    if (buff ? layer->IsBuffShield(buff->Id, buff->Seq) : layer->IsBuffShield(kNoBuff, kNoBuff)) return layer;
  }
  return nullptr;
}

/// A shield buff whose layers have been used up on all its units expires at its next update.
void ReleaseFromBuff(Battler& unit, const ShieldData& layer) {
  if (!layer.IsBuffShield()) return;
  const Handle<Buff> buff = BuffMgr::GetBuffByBuffId(unit, layer.BuffId, layer.BuffSeq);
  if (!buff) return;
  // The buff keeps an entry for each unit by `Uid`. If it shields units 4 and 9, using up the
  // layer on 4 leaves it running for 9, and it ends once both entries are gone.
  buff->AttrDict.Remove(unit.Uid);
  if (!buff->AttrDict.empty()) return;
  buff->EndTime = Time::Now();
  buff->TimeLen = 1;
}

template <class Slots>
bool IsSlot(const Slots& slots, int index) {
  return index >= 0 && index < CountOf(slots);
}

}  // namespace

void Battler::InitAttribute() {
  // Assigns the `BattlerStats` part alone, which brings back its defaults, such as 2 for `Crit`.
  // Numbers that `Battler` declares itself need their own line below, or they carry over into the
  // next life.
  static_cast<BattlerStats&>(*this) = {};
  StoreHp(0);
  StoreSpeeds(0, 0);
  _moveSpdPct = 1;
  _extraHurts = {};
  _subHurts = {};
  _shieldUpValue = 0;
  FreeShields();
  AttMemory.Clear();
  InitAttMemory.Clear();
}

// Hit points

void Battler::StoreHp(double maxHp) {
  _hp = _maxHp = maxHp;
  BloodPercent = 100;
}

void Battler::SetHp(double value) {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // Once the fight has ended, only a real rise gets through; an unchanged value counts as a loss.
  if (value - Hp() <= kSmallestRise && arena && arena->IsFightEnd) return;
  if (value <= Hp() && ((IsFriend() && Hero::IsInvincible()) || (IsEnemy() && Monster::IsInvincible()))) return;

  const double hp = value < 0 ? 0 : value;
  // Until `OnDie` has begun, a unit at 0 can still be healed back; from then on `_isDead` stays
  // set. Only the lower end is limited here: a value above `MaxHp` is stored as it is.
  _hp = hp;
  // The buffs that a death undoes may give hit points back, which must not raise the corpse.
  _isDead = AttributeUtil::IsDoubleZero(hp) || (_isDead && _hasDied);
  // 150 of 600 gives 25; a maximum of 0 gives 0 instead of a division by zero.
  BloodPercent = AttributeUtil::IsDoubleZero(MaxHp()) ? 0 : static_cast<float>(hp / MaxHp() * 100);
  if (MyBlood) MyBlood->SetPercent(BloodPercent, hp);
  UpdateShieldValue();
}

void Battler::SetMaxHp(double value) {
  // Stored first, because the change below is held to it: with 800 of 1000 left, a new maximum of
  // 600 asks for a gain of 600 and ends at 600.
  _maxHp = value;
  // Any gain will do: it ends at the new maximum, and the buffs hear of it.
  if (value < Hp()) AttributeUtil::ChangeAttribute(*this, AttributeEnum::HP, value);
}

// Shields

double Battler::ShieldHp() const {
  double sum = 0;
  for (const Handle<ShieldData> layer : _shields) sum += layer->CurrentShieldValue.GetRawValue();
  return sum;
}

void Battler::SetShieldUpValue(float value) {
  _shieldUpValue = value;
  // Layers already in place get the new factor too, not just those added later.
  for (const Handle<ShieldData> layer : _shields) layer->ChangeShieldUp(value);
  UpdateShieldValue();
}

void Battler::ChangeShieldHp(double value, AttributeEnum attrId, Handle<Buff> buff) {
  const int type = ShieldTypeOf(attrId);
  // The first layer fixes the kind, and another kind is refused until the last layer has gone.
  if (_shieldType != ShieldTypeNone && _shieldType != type) {
    return Log::Error("SetShieldHp,But Already has shieldType:{},NewType:{}", _shieldType, type);
  }
  _shieldType = type;
  Handle<ShieldData> layer = FindLayer(_shields, buff.Get());
  // A new layer joins at the back and is drained last, while more from the same buff instance tops
  // up its layer where it stands.
  if (!layer) layer = _shields.emplace_back(ShieldDataMgr::Instance().Alloc(buff));
  layer->ChangeShieldValue(value, ShieldUpValue());
  CheckUpdateShieldHp();
}

double Battler::DecShieldHp(double value) {
  // With layers of 30 and 50, a loss of 60 uses up the first, leaves 20 in the second and answers
  // 0; a loss of 100 uses up both and answers 20.
  while (!_shields.empty()) {
    ShieldData& layer = *_shields.front();
    value = layer.DecShieldValue(value);
    if (!layer.IsShieldNone()) break;
    // Has to come before `Free`, as it reads the buff's id and sequence number from the layer.
    ReleaseFromBuff(*this, layer);
    _shields.erase(_shields.begin());
    ShieldDataMgr::Instance().Free(layer);
  }
  CheckUpdateShieldHp();
  return value;
}

void Battler::ClearShieldHp(const Buff& buff) {
  if (const Handle<ShieldData> layer = FindLayer(_shields, &buff)) {
    RemoveFirst(_shields, layer);
    ShieldDataMgr::Instance().Free(*layer);
  }
  CheckUpdateShieldHp();
}

void Battler::FreeShields() {
  for (const Handle<ShieldData> layer : _shields) ShieldDataMgr::Instance().Free(*layer);
  _shields.clear();
  _shieldType = ShieldTypeNone;
}

void Battler::CheckUpdateShieldHp() {
  if (_shields.empty()) _shieldType = ShieldTypeNone;
  UpdateShieldValue();
}

void Battler::UpdateShieldValue() {
  if (MyBlood) MyBlood->SetShieldValue(ShieldHp(), Hp(), MaxHp(), _shieldType);
  if (!IsBoss()) return;
  if (const auto view = FightViewCtrl::Instance()) view->UpdateBossShieldValue(*this, _shieldType);
}

// Speeds

void Battler::StoreSpeeds(float moveSpd, float atkSpeed) {
  _moveSpd = _moveSpdVal = moveSpd;
  _atkSpeed = atkSpeed;
}

void Battler::SetMoveSpd(float value) {
  // The two factors stay as they were, so the next `SetMoveSpdVal` or `SetMoveSpdPct` replaces
  // this value with their product: 4 at 1.5 gives 6.
  _moveSpd = value;
  SyncAnimatorMoveSpeed();
  if (!MyCtrl) return;
  MyCtrl->MyNavAgent->Speed = value;
  SetRunAnimBySpeed();
}

void Battler::SetMoveSpdVal(float value) {
  _moveSpdVal = value;
  SetMoveSpd(MoveSpdPct() * value);
}

void Battler::SetMoveSpdPct(float value) {
  _moveSpdPct = value;
  SetMoveSpd(value * MoveSpdVal());
}

void Battler::SetAtkSpeed(float value) {
  _atkSpeed = value;
  SyncAnimatorAtkSpeed();
}

float Battler::AtkAniSpd() const { return SpeedRatio(AtkSpeed(), InitAtkSpeed); }
float Battler::MovAniSpeed() const { return SpeedRatio(MoveSpd(), InitMoveSpeed); }

// By id

void Battler::LogNoBaseAttribute(AttributeEnum attType) {
  AttributeUtil::LogMissingAttribute(std::to_string(static_cast<int>(attType)));
}

double Battler::GetAttribute(AttributeEnum attributeType) const {
  return AttributeUtil::GetAttribute(*this, attributeType);
}

void Battler::SetAttribute(Handle<Battler> /*battler*/, AttributeEnum attributeType, double val) {
  AttributeUtil::SetAttribute(*this, attributeType, val);
}

double Battler::ChangeAttribute(Handle<Battler> battler, AttributeEnum attributeType, double val, bool isBreakShield) {
  if (attributeType == AttributeEnum::HP) {
    if (val < 0 && MyCtrl && MyCtrl->HasState(RoleStateEnum::Invincible)) return 0;
    // Recorded before the change, while `Hp` still shows what was missing, and with the full
    // amount asked for. Healing without a source is not recorded.
    if (val > 0 && Hp() < MaxHp() && battler) ArenaMgr::Instance()->RecordCure(*battler, *this, val);
  }
  return AttributeUtil::ChangeAttribute(*this, attributeType, val, isBreakShield);
}

float Battler::GetExtraHurtValue(int index) const { return IsSlot(_extraHurts, index) ? float{_extraHurts[index]} : 0; }
float Battler::GetSubHurtValue(int index) const { return IsSlot(_subHurts, index) ? float{_subHurts[index]} : 0; }

void Battler::SetExtraHurtValue(int index, float value) {
  if (IsSlot(_extraHurts, index)) _extraHurts[index] = value;
}

void Battler::SetSubHurtValue(int index, float value) {
  // 1.4 is stored as 1, while a negative value stays as it is.
  if (IsSlot(_subHurts, index)) _subHurts[index] = std::min(value, 1.0f);
}

}  // namespace darbi
