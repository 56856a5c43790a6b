// How buffs are added and removed, and how team buffs follow the units that come and go.
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/buffs/buff_scope.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/rules/nesting.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "projectiles/bullets/base_bullet.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// The `Time` of the team buffs that a dungeon's end leaves in place.
constexpr float kPermanent = -1;

/// Never reset, so that a shield layer cannot mistake a later instance for its own.
struct BuffSequence {
  int next = 0;
};

/// One call of `AddBuff`: the rules that come before and after the instance itself.
struct Addition {
  const BuffConfig& row;
  Handle<Battler> attacker;
  Battler& defender;
  Handle<BaseBullet> bullet;
  // Built from row and defender, so it has to stay declared after them.
  BuffScope scope = BuffScope::Of(row.TeamBuffType, defender);
  BuffScope team = BuffScope::TeamOf(defender);

  void Add(int buffId) const { BuffMgr::AddBuff(attacker, defender, buffId, bullet); }
  bool IsHeld(int buffId) const { return BuffScope::Own(defender).Find(buffId) || team.Find(buffId); }

  bool IsForbiddenIn(const BuffScope& place) const {
    bool isForbidden = false;
    place.ForEach([&](const Buff& present) { isForbidden = isForbidden || present.IsBuffForbid(row.ID); });
    return isForbidden;
  }

  /// A team buff is let in whatever its state is; its handler then passes over the protected members.
  bool IsGuardedAgainst() const {
    if (static_cast<BuffEffectType>(row.EffectType) != BuffEffectType::State) return false;
    if (row.EffectData.empty()) {
      LogShortRow(row, 1);
      return true;
    }
    return static_cast<TeamBuffType>(row.TeamBuffType) == TeamBuffType::One &&
           RefusesState(defender, EffectData(row).Whole(0));
  }

  bool IsRefused() const {
    // Open makes a hero group's tables if it has none yet. Null means that the row's type names no
    // place, or that a team row finds no arena.
    if (!BuffMgr::CheckTeamBuff(defender, row) || !scope.Open().buffs) return true;
    // What an ending instance were given now would never be undone.
    if (const Buff* present = scope.Find(row.ID); present && !present->IsInForce()) return true;
    return IsForbiddenIn(scope) || (team != scope && IsForbiddenIn(team)) || IsGuardedAgainst();
  }

  bool IsWhole(const std::vector<int>& merge) const {
    if (merge.size() < 2) Log::Error("BuffConfig {}: a merge entry needs two values", row.ID);
    return merge.size() >= 2;
  }

  /// Answers whether another buff has come in this one's place.
  bool Merge() const {
    // Entries are [held id, id to add]. With [10, 20] and 10 held, 20 is added, the remaining
    // entries are skipped and this buff does not begin.
    for (const std::vector<int>& merge : row.BuffMerge) {
      if (!IsWhole(merge) || !IsHeld(merge[0])) continue;
      Add(merge[1]);
      return true;
    }
    // The same pairs, but these only add: every entry that matches runs, and this buff still comes
    // unless a type merge below takes its place.
    for (const std::vector<int>& merge : row.BuffMerge2) {
      if (IsWhole(merge) && IsHeld(merge[0])) Add(merge[1]);
    }
    // Here the first value is a type, counted in the row's scope alone, and looked up anew for
    // each entry because Add may change the tables. With type 4 held, [4, 20] adds 20 and goes on,
    // while [4, 20, 1] adds it and replaces this buff.
    for (const std::vector<int>& merge : row.BuffTypeMerge) {
      if (!IsWhole(merge) || !BuffMgr::hasTypeBuff(scope.Look().byType, merge[0])) continue;
      Add(merge[1]);
      if (merge.size() > 2 && merge[2] == 1) return true;
    }
    return false;
  }

  void Stack(Buff& buff, int initCount) const {
    if (bullet) buff.BulletPosition = bullet->Position();
    if (initCount != 0) {
      // Sets the stacks instead of adding to them: 3 held and an initCount of 5 make 5, not 8.
      buff.Count = initCount;
    } else {
      buff.OnAddOverlay();
    }
  }

  void ShowClock(const Buff& buff) const {
    if (row.IsShowClock != 0 && !buff.GetTeamBattlers(defender.GroupId).empty()) {
      defender.ShowBuffClock(row.Time, row.IsShowClock);
    }
  }

  void Unite(int stacks) const {
    // Looked up by the exact count: a list under 3 is added when the stacks are 3, not when they
    // are 4.
    if (const std::vector<int>* united = row.BuffUnite.Find(stacks)) {
      for (const int id : *united) Add(id);
    }
  }
};

void CountDown(BuffMgr::Counter* counter, int key) {
  if (int* count = counter ? counter->Find(key) : nullptr) --*count;
}

}  // namespace

namespace {
// Head of this thread's chain of askers, linked through _outer. Askers must end in the reverse
// order of their making, since each destructor puts back the one before it.
thread_local const BuffAsker* innermostAsker = nullptr;
}  // namespace

BuffAsker::BuffAsker(std::string_view table, int id, std::string_view field)
    : _table(table), _id(id), _field(field), _outer(innermostAsker) {
  innermostAsker = this;
}

BuffAsker::~BuffAsker() { innermostAsker = _outer; }

void BuffAsker::ReportMissing(int buffId) {
  if (const BuffAsker* asker = innermostAsker) {
    Log::Error("{} row {}: {}: BuffConfig has no row {}", asker->_table, asker->_id, asker->_field, buffId);
  }
}

bool BuffMgr::CheckTeamBuff(const Battler& battler, const BuffConfig& config) {
  // Hero rows need a unit of class Hero, the others only a place. An own row always has one; a
  // type outside the enum has none and is refused.
  switch (static_cast<TeamBuffType>(config.TeamBuffType)) {
    case TeamBuffType::AllHero:
    case TeamBuffType::TypeHero:
    case TeamBuffType::IdHero:
      return dynamic_cast<const Hero*>(&battler) != nullptr;
    default:
      return BuffScope::Of(config.TeamBuffType, battler) != BuffScope();
  }
}

// True does not promise that the buff is held: it is also the answer when a merge took its place
// or when its first steps ended it.
bool BuffMgr::AddBuff(Handle<Battler> attacker, Battler& defender, int buffId, Handle<BaseBullet> bullet,
                      int continueSection, int initCount) {
  const auto row = ConfigDataMgr::GetConfigData<BuffConfig>(buffId);
  if (!row) {
    Log::Error("AddBuff fail. buffId = {}", buffId);
    BuffAsker::ReportMissing(buffId);
    return false;
  }
  // Merges, bound buffs, united buffs and handlers can all come back into AddBuff, so rows that
  // name one another could recurse without end. A guard that tests false stops the add before it
  // changes anything.
  const NestingGuard guard;
  const Addition addition{*row, attacker, defender, bullet};
  if (!guard || addition.IsRefused()) return false;
  if (addition.Merge()) return true;
  if (!row->BindBuffList.empty()) {
    const BuffAsker asker("BuffConfig", buffId, "BindBuffList");
    for (const int boundId : row->BindBuffList) AddBuff(attacker, defender, boundId);
  }
  // Has to come before the lookup below: if this removal ends the held instance, present is null
  // and a fresh one begins with a new Seq.
  if (static_cast<BuffOverlayType>(row->OverlayType) == BuffOverlayType::Type0) RemoveBuff(defender, buffId, false);

  Buff* const present = addition.scope.Find(buffId);
  Buff& buff = present ? *present : BeginInstance(row, attacker, defender, bullet, initCount);
  const Buff::Pin pin(buff);
  // A new instance already got its initCount in BeginInstance, so only a held one stacks.
  if (present) addition.Stack(buff, initCount);

  // Each of these steps may end the instance, and then the rest has nothing to work on.
  if (buff.IsInForce()) buff.OnBuffConflict();
  if (buff.IsInForce()) buff.OnBuffAddLogic(nullptr);
  if (!buff.IsInForce()) return true;

  if (continueSection != 0) buff.ContinueSection = continueSection;
  addition.ShowClock(buff);
  addition.Unite(buff.Count);
  OnActiveDelayBuffTrigger(defender, BuffEffectType::EndBuffEffectAdd);
  defender.SetBuffIcon(buffId);
  return true;
}

Buff& BuffMgr::BeginInstance(ConfigRef<BuffConfig> row, Handle<Battler> attacker, Battler& defender,
                             Handle<BaseBullet> bullet, int initCount) {
  const BuffScope::Tables tables = BuffScope::Of(row->TeamBuffType, defender).Open();
  // Open fills all three pointers or none, so this check covers the two counters as well.
  BuffTable& buffs = Require(tables.buffs, "the arena");
  Buff& buff = CreateBuff();
  buff.Init(row, attacker, defender, bullet);
  int& nextSeq = Global<BuffSequence>().next;
  // Takes the current number and stores the next: 7 gives Seq 7 and leaves 8. GetBuffInBuffDict
  // uses it to tell instances of one id apart.
  buff.Seq = std::exchange(nextSeq, WrappingAdd(nextSeq, 1));
  if (initCount != 0) buff.Count = initCount;

  // Listed and counted before DoEffect, because the effect may already query this buff or remove
  // it, and EndInstance counts down only what it still finds in the table.
  buffs.Set(row->ID, buff);
  ++tables.byEffect->GetOrAdd(row->EffectType);
  ++tables.byType->GetOrAdd(row->Type);
  buff.DoEffect();
  return buff;
}

bool BuffMgr::RemoveBuff(Battler& defender, int buffId, bool isRelease) {
  const auto row = ConfigDataMgr::GetConfigData<BuffConfig>(buffId);
  if (!row) {
    Log::Error("RemoveBuff fail. buffId = {}", buffId);
    return false;
  }
  Buff* const buff = BuffScope::Of(row->TeamBuffType, defender).Find(buffId);
  // An instance that is already ending answers false here, so its own undoing cannot take it off a
  // second time.
  if (!buff || !buff->IsInForce()) return false;
  TakeOff(*buff, &defender, isRelease);
  return true;
}

void BuffMgr::RemoveTeamBuff(Buff& buff, bool isRelease) {
  if (!buff.IsInForce()) return;
  if (buff.FindDefender()) {
    RemoveBuff(*buff.Defender, buff.Id, isRelease);
    return;
  }
  const BuffConfig& row = buff.Config();
  Log::Warning("BuffConfig {}: TeamBuffType {}: nobody of group {} is left to hold it, so it goes without its unit",
               row.ID, row.TeamBuffType, buff._groupId);
  TakeOff(buff, nullptr, isRelease);
}

void BuffMgr::TakeOff(Buff& buff, Battler* defender, bool isRelease) {
  const int buffId = buff.Id;
  const Buff::Pin pin(buff);
  // A release drops all stacks at once. Otherwise OnRemoveOverlay settles what is left, and if
  // that is above 0 the logic runs again for the new count.
  if (isRelease) {
    buff.Count = 0;
  } else {
    buff.OnRemoveOverlay();
  }
  if (buff.Count <= 0) {
    EndInstance(buff, defender);
  } else if (defender) {
    // Without a unit its side has no member for it to act on.
    buff.OnBuffAddLogic(nullptr);
  }
  if (defender) defender->SetBuffIcon(buffId);
}

void BuffMgr::EndInstance(Buff& buff, Battler* defender) {
  // Row and group are taken before any step runs, as the undoing may reset the instance.
  const ConfigRef<BuffConfig> row = buff.ConfigData;
  const int group = buff._groupId;
  const BuffScope scope =
      defender ? BuffScope::Of(row->TeamBuffType, *defender) : BuffScope::OfGroup(row->TeamBuffType, group);
  // Marked first, because its own undoing can ask for its removal again. Once marked it has to go, so a step that
  // fails is reported and the others still run.
  buff._isEnding = true;
  const ScopeExit toPool([&] { buff.Destroy(); });

  Guarded([&] {
    for (const int boundId : row->BindBuffList) {
      if (defender) {
        RemoveBuff(*defender, boundId, true);
      } else if (const auto bound = ConfigDataMgr::GetConfigData<BuffConfig>(boundId)) {
        if (Buff* present = BuffScope::OfGroup(bound->TeamBuffType, group).Find(boundId))
          RemoveTeamBuff(*present, true);
      }
    }
    if (buff.IsInUse()) buff.OnBuffRemoveLogic(nullptr);
  });
  // Its whole scope may have been dropped meanwhile.
  if (scope.Find(row->ID) != &buff) return;
  // Out of the table before OnEndAddBuff runs: if that adds the same id again, it must not meet
  // this ending instance, which IsRefused would take as a reason to turn the new one away.
  scope.Look().buffs->Remove(row->ID);
  Guarded([&] { buff.OnEndAddBuff(); });
  buff.RemoveBuffEffect();
  // Counts down by one instead of clearing, since others may share the key: if OnEndAddBuff added
  // a second buff of this effect, the count went from 1 to 2 and now returns to 1.
  CountDown(scope.Look().byEffect, row->EffectType);
  CountDown(scope.Look().byType, row->Type);
  if (defender) OnTriggerBuff(*defender, *defender, BuffEffectType::EndBuffEffectAdd);
}

void BuffMgr::OnRefreshTeamBuff(Handle<Battler> newBattler) {
  if (!newBattler) return;
  BuffScope::SideOf(*newBattler).ForEach([&](Buff& buff) {
    if (!buff.IsInForce() || !buff.IsFit(*newBattler)) return;
    buff.RefreshTeamEffect(*newBattler);
    buff.OnBuffAddLogic(newBattler);
  });
}

void BuffMgr::OnClearBuff(Battler& battler) {
  // Team buffs stay in their table and only this unit's share is undone. Its own buffs are then
  // removed with all their stacks, except those of DieAdd.
  BuffScope::TeamOf(battler).ForEach([&](Buff& buff) {
    if (!buff.IsFit(battler)) return;
    const Buff::Pin pin(buff);
    buff.OnBuffRemoveLogic(battler);
    buff.RemoveTeamEffect(battler);
  });
  BuffScope::Own(battler).ForEach([&](Buff& buff) {
    if (buff.EffectType() != BuffEffectType::DieAdd) RemoveBuff(battler, buff.Id, true);
  });
}

void BuffMgr::OnClearTeamBuff(int groupId) {
  BuffScope::HeroGroup(groupId).ForEach([](Buff& buff) {
    if (buff.Config().Time != kPermanent) RemoveTeamBuff(buff, false);
  });
}

void BuffMgr::OnClearTeamBuff(Battler& defender) {
  // Undoes one unit's share in the buffs of its group, without asking IsFit, and leaves its own
  // buffs alone.
  BuffScope::HeroGroup(defender.GroupId).ForEach([&](Buff& buff) {
    buff.RemoveTeamEffect(defender);
    buff.OnBuffRemoveLogic(defender);
  });
}

}  // namespace darbi
