/*
 * Runs the life of one applied buff, from `Init` through its passes to `Destroy` or `Reset`.
 * `OnUpdate` drives it: a due tick goes to the handlers of its kind, then come expiry and, for
 * trigger buffs, the check that may give another buff. Stacking, conflicts, end adds and layer
 * effects are separate steps that work on the same fields, above all `Defender`, `Count`,
 * `EndTime` and `EndTimeList`. Adds and removals go through `BuffMgr` and may end the very buff
 * that asked for them, so code that goes on afterwards holds a `Pin` or copies what it still
 * needs.
 */
#include "combat/buffs/buff.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/buffs/buff_scope.h"
#include "engine/loop/time.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/skills.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/effects/effect.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

/// The `Type`s of the control buffs, which tenacity shortens.
constexpr int kControlTypes[] = {4, 8, 9, 10};

/// What a trigger buff's clock gains at each pass.
constexpr float kTriggerStep = 0.1f;

/// The keys of `BuffForbid` and `BuffConflict`.
enum MatchBy { kById = 1, kByType = 2, kByEffectType = 3 };

BuffOverlayType OverlayOf(const BuffConfig& row) { return static_cast<BuffOverlayType>(row.OverlayType); }
TeamBuffType TeamOf(const BuffConfig& row) { return static_cast<TeamBuffType>(row.TeamBuffType); }

Handle<Hero> ControlledHero() {
  const Handle<Leader> leader = Leader::Instance();
  return leader ? leader->CurHero : nullptr;
}

template <class Unit>
bool Is(const Battler& battler) {
  return dynamic_cast<const Unit*>(&battler) != nullptr;
}

/// Whether the row's `TeamBuffParams` let the unit in, whatever its class.
bool IsListed(const BuffConfig& row, const Battler& battler) {
  switch (TeamOf(row)) {
    case TeamBuffType::TypeHero:
      return Contains(row.TeamBuffParams, static_cast<int>(battler.HeroType));
    case TeamBuffType::IdHero:
    case TeamBuffType::OneIdSummon:
      return Contains(row.TeamBuffParams, battler.ID);
    case TeamBuffType::TypeMonster: {
      const auto* monster = dynamic_cast<const Monster*>(&battler);
      return monster && monster->Data && Contains(row.TeamBuffParams, monster->Data->Type);
    }
    // The kinds without a parameter list let everyone in; the roster or the class check has done
    // the choosing.
    default:
      return true;
  }
}

}  // namespace

Buff::Buff() = default;
Buff::~Buff() = default;

const BuffConfig& Buff::Config() const { return Require(ConfigData, "the buff's row"); }

BuffEffectType Buff::EffectType() const { return static_cast<BuffEffectType>(Config().EffectType); }

// Life

void Buff::Init(ConfigRef<BuffConfig> data, Handle<Battler> attacker, Battler& defender, Handle<BaseBullet> bullet) {
  // A missing row raises here, before any field has been touched.
  const BuffConfig& row = Require(data, "the buff's row");
  ClearFields();
  BeginLife();
  Id = row.ID;
  ConfigData = std::move(data);
  // With `Tenactity` 0.3, a control buff of `Time` 10 ends after 7 seconds; any other type keeps
  // the full 10.
  const float share = Contains(kControlTypes, row.Type) ? 1 - defender.Tenactity : 1;
  EndTime = Time::Now() + row.Time * share;
  EndTimeList.push_back(EndTime);
  // The unshortened time. `IsOverTime` reads only its sign, so a negative `Time` makes a buff
  // without an end.
  TimeLen = row.Time;
  Attacker = attacker;
  Defender = defender;
  // Kept apart from `Defender`, so that the side can still be found once that unit is gone.
  _groupId = defender.GroupId;
  Count = 1;
  if (bullet) BulletPosition = bullet->Position();
  ContinueSection = row.ContinueSection;
  BuffMgr::Instance().AddUpdate(*this);
}

void Buff::Reset() {
  EndLife();
  ClearFields();
}

void Buff::ClearFields() {
  Id = 0;
  ConfigData = nullptr;
  EndTime = NextTime = ExeTime = 0;
  // Zero would mean a buff that is over at once; a negative length means no expiry.
  TimeLen = -1;
  Count = ContinueSection = 0;
  Attacker = Defender = nullptr;
  EndTimeList.clear();
  AttrDict.Clear();
  RemoveBuffEffect();
  HasHurtBattler.Clear();
  LastHp = HasHurtNum = 0;
  TriggerId = TriggerBuffId = TriggerMaxNum = 0;
  HasTrigger = DelayActive = false;
  CheckTriggerTime = _startTriggerTime = 0;
  _isEnding = false;
}

// Clears only part of the fields. The row, the ids and the units stay readable until the next
// `Init` or `Reset`.
void Buff::Destroy() {
  HasHurtBattler.Clear();
  DelayActive = false;
  LastHp = HasHurtNum = 0;
  BuffMgr::DestroyBuff(*this);
}

bool Buff::IsOverTime() const { return TimeLen >= 0 && Time::Now() >= EndTime; }

bool Buff::IsNextTime() const { return NextTime > 0 && Time::Now() >= NextTime; }

/// A team buff outlives the unit that it came through, whose idle object the pool may destroy. A member stands in.
bool Buff::FindDefender() {
  if (Defender) return true;
  Snapshot<Handle<Battler>> members;
  CollectMembers(members);
  if (!members.empty()) Defender = members.front();
  return !members.empty();
}

void Buff::OnUpdate() {
  if (!IsInForce()) return;
  if (!FindDefender()) {
    // A team buff's side has nobody left for a tick to act on, but its time still runs. An own buff went with its unit.
    if (TeamOf(Config()) != TeamBuffType::One && IsOverTime()) BuffMgr::RemoveTeamBuff(*this, false);
    return;
  }
  const Pin pin(*this);
  // A tick that fails must not keep the buff from expiring.
  if (IsNextTime()) Guarded([this] { OnBuffAddLogic(nullptr); });
  // The tick may have ended this buff, and then neither its expiry nor its trigger may run.
  if (!IsInForce()) return;
  if (IsOverTime()) {
    // Not a release, so a buff with independent stacks loses just the expired one and goes on with
    // the rest.
    BuffMgr::RemoveBuff(*Defender, Id, false);
    return;
  }
  FollowCaptain();
  if (TriggerId > 0) UpdateTrigger();
}

// Stacks

void Buff::OnAddOverlay() {
  const BuffConfig& row = Config();
  // Tenacity shortens only the first add, on purpose.
  const float endTime = Time::Now() + row.Time;
  switch (OverlayOf(row)) {
    case BuffOverlayType::Type0:
      EndTime = endTime;
      break;
    case BuffOverlayType::Type1:
    case BuffOverlayType::Type2:
      EndTime = endTime;
      // At the limit only the time starts again: with a limit of 3, a fourth add leaves `Count` at
      // 3.
      if (Count < row.OverlayLimit) ++Count;
      break;
    case BuffOverlayType::Type3:
      // `EndTime` stays, even when it was the end of the stack that makes room.
      if (Count < row.OverlayLimit) {
        ++Count;
      } else {
        // With a limit of 3 and ends at 5, 7 and 9, an add that ends at 12 leaves 7, 9 and 12, and
        // `Count` stays 3.
        DropOldestEndTime();
      }
      EndTimeList.push_back(endTime);
      break;
  }
  OnOverlayBuff();
}

void Buff::OnOverlayBuff() {
  // Holds for every add at the limit, not just the one that reaches it, so further adds give these
  // buffs again.
  if (Count >= Config().OverlayLimit) AddEach(Config().OverlayAddBuff, "OverlayAddBuff");
}

void Buff::OnRemoveOverlay() {
  switch (OverlayOf(Config())) {
    case BuffOverlayType::Type0:
    case BuffOverlayType::Type1:
    case BuffOverlayType::Type2:
      // These stacks share one end time, so they all go together.
      Count = 0;
      break;
    case BuffOverlayType::Type3:
      Count = WrappingSubtract(Count, 1);
      DropOldestEndTime();
      // The next oldest stack now sets the expiry: from ends 5, 7 and 9, losing the first leaves
      // `Count` 2 and `EndTime` 7.
      if (!EndTimeList.empty()) EndTime = EndTimeList.front();
      break;
  }
}

void Buff::DropOldestEndTime() {
  // Stacks that were set by number have no end times of their own.
  if (!EndTimeList.empty()) EndTimeList.erase(EndTimeList.begin());
}

// Whom it covers

std::vector<Handle<Battler>> Buff::GetTeamBattlers(int groupId) const {
  std::vector<Handle<Battler>> members;
  CollectMembers(groupId, members);
  return members;
}

void Buff::CollectMembers(std::vector<Handle<Battler>>& members) const {
  CollectMembers(Defender ? Defender->GroupId : _groupId, members);
}

void Buff::CollectMembers(int groupId, std::vector<Handle<Battler>>& members) const {
  const BuffConfig& row = Config();
  // Done before the arena is looked up, because a unit's own buff covers it without an arena too.
  if (TeamOf(row) == TeamBuffType::One && Defender) members.push_back(Defender);

  const ArenaMgr* arena = ArenaMgr::Instance().Get();
  if (!arena) return;
  const auto addListed = [&](const auto* roster) {
    // A group without a roster simply adds no members.
    if (!roster) return;
    for (const auto& unit : *roster) {
      if (unit && IsListed(row, *unit)) members.push_back(unit);
    }
  };
  switch (TeamOf(row)) {
    case TeamBuffType::One:
      break;
    case TeamBuffType::AllHero:
      return addListed(arena->Heros.Find(groupId));
    case TeamBuffType::TypeHero:
    case TeamBuffType::IdHero:
      return addListed(arena->Friends.Find(groupId));
    case TeamBuffType::AllMonster:
    case TeamBuffType::TypeMonster:
      // Monsters are one side, so `groupId` plays no part here.
      return addListed(&arena->Monsters);
    case TeamBuffType::AllSummon:
    case TeamBuffType::OneIdSummon:
      return addListed(arena->Summons.Find(groupId));
  }
}

// Tests class and parameters but not the group: the caller must already know that the unit is on
// the buff's side.
bool Buff::IsFit(const Battler& battler) const {
  const BuffConfig& row = Config();
  switch (TeamOf(row)) {
    case TeamBuffType::One:
      return true;
    case TeamBuffType::AllHero:
    case TeamBuffType::TypeHero:
    case TeamBuffType::IdHero:
      return Is<Hero>(battler) && IsListed(row, battler);
    case TeamBuffType::AllMonster:
    case TeamBuffType::TypeMonster:
      return Is<Monster>(battler) && IsListed(row, battler);
    case TeamBuffType::AllSummon:
    case TeamBuffType::OneIdSummon:
      return Is<Summon>(battler) && IsListed(row, battler);
  }
  return false;
}

// Other buffs

bool Buff::IsBuffForbid(int buffId) const {
  if (Config().BuffForbid.empty()) return false;
  // May be null for an id without a row; the match by id below still works then.
  const auto other = ConfigDataMgr::GetConfigData<BuffConfig>(buffId);
  for (const auto& [matchBy, values] : Config().BuffForbid) {
    if (matchBy == kById && Contains(values, buffId)) return true;
    // One matching entry is enough: key 2 with the values 4 and 8 keeps out every buff whose
    // `Type` is 4 or 8.
    if (matchBy == kByType && other && Contains(values, other->Type)) return true;
    if (matchBy == kByEffectType && other && Contains(values, other->EffectType)) return true;
  }
  return false;
}

void Buff::OnBuffConflict() {
  if (Config().BuffConflict.empty()) return;
  const Pin pin(*this);
  // Holds the row for the whole loop, since a removal may end this buff and clear its
  // `ConfigData`.
  const ConfigRef<BuffConfig> row = ConfigData;
  const BuffScope scope = BuffScope::Of(row->TeamBuffType, *Defender);
  // The ids are copied first because removals change the tables being searched.
  Snapshot<int> ids;
  scope.CollectIds(ids);
  for (const auto& [matchBy, values] : row->BuffConflict) {
    for (const int id : ids) {
      // Looked up afresh each time: an earlier removal may have taken this one along.
      Buff* other = scope.Find(id);
      if (!other) continue;
      if ((matchBy == kById && Contains(values, id)) ||
          (matchBy == kByType && Contains(values, other->Config().Type))) {
        // A team buff may have outlived the unit that it came through; a member of its side stands in.
        BuffMgr::RemoveTeamBuff(*other, false);
      }
    }
  }
}

void Buff::OnEndAddBuff() { AddEach(Config().EndAddBuff, "EndAddBuff"); }

void Buff::AddEach(const std::vector<int>& buffIds, std::string_view field) {
  // Any of these adds may end this buff.
  const ConfigRef<BuffConfig> ownerOfIds = ConfigData;
  const BuffAsker asker("BuffConfig", ownerOfIds ? ownerOfIds->ID : 0, field);
  // Copies, because an add that ends this buff may clear its fields while ids are still left to
  // add.
  const Handle<Battler> attacker = Attacker;
  const Handle<Battler> defender = Defender;
  for (const int id : buffIds) {
    // Asked again for each id, as the previous add may have cost the unit its life.
    if (defender) BuffMgr::AddBuff(attacker, *defender, id);
  }
}

// Layer effects

void Buff::DoEffect() {
  const BuffConfig& row = Config();
  // Without the captain flag every covered member gets its own set of effects; with it, a single
  // unit shows them for all.
  if (row.IsCamptainEffect != 1) {
    if (row.BuffLayerEffect.empty()) return;
    Snapshot<Handle<Battler>> members;
    CollectMembers(members);
    for (const Handle<Battler>& member : members) SpawnLayerEffects(*member);
    return;
  }
  if (TeamOf(row) == TeamBuffType::AllHero) {
    constexpr int kPlayerGroup = 1;
    const auto& heroes = ArenaMgr::Instance()->LivingHeros(Defender ? Defender->GroupId : kPlayerGroup);
    // The first living hero is preferred, then the controlled one. `Defender` changes with it, so
    // later ticks and the expiry also go through the captain.
    if (const Handle<Hero> captain = heroes.empty() ? ControlledHero() : heroes.front()) Defender = captain;
  }
  SpawnLayerEffects(*Defender);
}

void Buff::RefreshTeamEffect(Battler& newBattler) {
  // A captain's effects are shown once for the side, so a newcomer gets none of its own.
  if (Config().IsCamptainEffect == 0) SpawnLayerEffects(newBattler);
}

void Buff::SpawnLayerEffects(Battler& battler) {
  for (const int effectId : Config().BuffLayerEffect) {
    // A faulty effect must not cost the buff.
    Guarded([&] {
      if (const Handle<Effect> effect = SpawnMgr::Instance()->SpawnEffect(effectId, battler))
        EffectList.emplace_back(effect);
    });
  }
}

void Buff::RemoveTeamEffect(const Battler& battler) {
  // Runs backwards so that an erase shifts only entries already dealt with.
  for (int i = CountOf(EffectList) - 1; i >= 0; --i) {
    const Handle<Effect> effect = EffectList[i].Get();
    // One that has ended by itself may be someone else's by now: it only leaves the list.
    if (effect && effect->FollowEntity != &battler) continue;
    // Leaves the list before it is destroyed; the local handle still reaches it.
    EffectList.erase(EffectList.begin() + i);
    if (effect) effect->Destroy();
  }
}

void Buff::RemoveBuffEffect() {
  for (const OneLife<Effect>& effect : EffectList) {
    // An effect that has ended by itself tests false here, so an object reused for something else
    // is not destroyed.
    if (effect) effect->Destroy();
  }
  EffectList.clear();
}

void Buff::FollowCaptain() {
  const BuffConfig& row = Config();
  if (TeamOf(row) != TeamBuffType::AllHero || row.IsCamptainEffect != 1) return;
  const Handle<Hero> captain = ControlledHero();
  if (!captain || captain == Defender) return;
  for (const OneLife<Effect>& effect : EffectList) {
    if (effect && effect->FollowEntity) effect->FollowEntity = captain;
  }
}

// Trigger buffs

void Buff::UpdateTrigger() {
  // A tenth at each pass, also when a script has set the passes further apart: the rows' intervals count passes.
  _startTriggerTime += kTriggerStep;
  // The last firing leaves the count at 0, and the buff itself goes at the next pass, before any
  // further check.
  if (IsOverNum()) {
    BuffMgr::RemoveBuff(*Defender, Id, false);
    return;
  }
  // The first firing needs no wait. After that, a `CheckTriggerTime` of 3 means about 30 passes,
  // which is 3 seconds at the default rate and 15 at passes of half a second.
  if (!IsCheckTriggerTime()) return;

  const auto trigger = ConfigDataMgr::RequireConfigData<TriggerConfig>(TriggerId);
  const TriggerCtrl& triggers = TriggerCtrl::Inst();
  if (!triggers.ContainBuffTrigger(trigger->ConditionType)) return;
  if (triggers.HandleBuff(trigger->ConditionType, *Defender, trigger->ConditionPapam)) {
    DoTriggerBuff();
  } else {
    // The condition does not hold, so the given buff is taken back while this one stays. The clock
    // is not reset, so the condition is tested again at the next pass.
    BuffMgr::RemoveBuff(*Defender, TriggerBuffId, false);
  }
}

void Buff::DoTriggerBuff() {
  // The added buff may end this one; the pin keeps the object from being handed out as a new buff
  // before the lines below write to it.
  const Pin pin(*this);
  {
    const BuffAsker asker("BuffConfig", ConfigData ? ConfigData->ID : 0, "EffectData");
    BuffMgr::AddBuff(Attacker, *Defender, TriggerBuffId);
  }
  HasTrigger = true;
  // Starts the wait for the next check, so a buff just given is not taken back by `UpdateTrigger`
  // until the interval has passed.
  ResetStartTriggerTime();
  UseBuffNum();
}

}  // namespace darbi
