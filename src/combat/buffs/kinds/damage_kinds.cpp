// The kinds that deal, change or share damage. `ExtraHurt` has a file of its own.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/hits/count_mgr.h"
#include "engine/loop/time.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

/// Damage over time: [count row, interval]. Without an interval it hits at each add only.
struct Count {
  static void Apply(const BuffRun& run) {
    const int countId = run.data.Whole(0);
    const float interval = run.data[1];
    if (run.buff.NextTime > 0 && !run.buff.IsNextTime()) return;
    run.ForWholeTeam([&](Battler& member) {
      if (run.buff.Attacker) CountMgr::Instance().OnCount(*run.buff.Attacker, member, countId);
    });
    if (interval > 0) run.buff.NextTime = Time::Now() + interval;
  }
};

/// A further hit after one that did not kill: [the first hit's type, chance, count row, victim's battler type or 0]
struct ExtraCount {
  static void OnEvent(const BuffEvent& event) {
    const int countType = event.data.Whole(0);
    const int chance = event.data.Whole(1);
    const int countId = event.data.Whole(2);
    const int victimType = event.data.Whole(3);
    if (event.args.countType != countType || (victimType != 0 && event.defender->BattlerType != victimType)) return;
    if (DrawPercent() > chance) return;
    CountMgr::Instance().OnCount(*event.attacker, *event.defender, countId, event.args.bullet);
  }
};

/// Damage for the distance pushed: [hit type or -1, share of the attack for each unit of distance, largest share]
struct HitBackExtraHurt {
  static void OnEvent(const BuffEvent& event) {
    const int countType = event.data.Whole(0);
    const float share = std::min(event.data[2], event.data[1] * event.args.distance);
    const CountConfig* hit = event.args.countData;
    if (countType != kAnyCountType && (!hit || hit->Type != countType)) return;

    Battler& pushed = *event.defender;
    const bool wasAlive = !pushed.IsDead();
    const double hurt = event.attacker->GetAttribute(AttributeEnum::ATTACK) * share;
    pushed.ChangeAttribute(pushed, AttributeEnum::HP, -hurt);
    ShowBuffHurt(pushed, std::trunc(hurt));
    if (wasAlive) SettleDeath(pushed);
  }
};

/// [0 if every hit deals exactly the amount, or else at most that, amount]
struct MaxHurt {
  static void ChangeHurt(const BuffEvent& event) {
    const double limit = event.data.Whole(1);
    event.amount = event.data.Whole(0) != 0 ? std::min(event.amount, limit) : limit;
  }
};

/// A combo on one victim: [0 flat or else percent, seconds between hits at most, bonus for each step, most steps,
/// hit type or 0]
struct SeriousHurt {
  static void ChangeHurt(const BuffEvent& event) {
    const bool inPercent = event.data.Whole(0) != 0;
    const float window = event.data[1];
    const float bonus = event.data[2];
    const float mostSteps = event.data[3];
    const int countType = event.data.Whole(4);
    if (countType != 0 && event.args.countData && event.args.countData->Type != countType) return;

    std::vector<float>& combo = event.buff.HasHurtBattler.GetOrAdd(event.defender->Uid);
    const bool isFirstHit = combo.size() < 2;
    combo.resize(2);
    float& lastHit = combo[0];
    float& steps = combo[1];
    const bool goesOn = !isFirstHit && Time::Now() - lastHit <= window;
    lastHit = Time::Now();
    steps = goesOn ? steps + 1 : 0;
    if (!goesOn && !isFirstHit) return;

    steps = std::min(steps, mostSteps);
    event.amount += inPercent ? event.amount * bonus * steps * 0.01f : bonus * steps;
  }
};

/// [the count row's `BulletType`, percent added to the damage taken]
struct ChangeHurtByAtkType {
  static void ChangeHurt(const BuffEvent& event) {
    const int bulletType = event.data.Whole(0);
    const float share = event.data.Percent(1);
    if (event.args.countData && event.args.countData->BulletType == bulletType) event.amount += event.amount * share;
  }
};

/// Those with whom a unit shares damage, itself included, as they are before any of them dies of it.
class SharingGroup : public Snapshot<Handle<Battler>> {
 public:
  explicit SharingGroup(const Battler& battler) {
    const ArenaMgr& arena = *ArenaMgr::Instance();
    if (battler.IsHero()) {
      Take(arena.Heros.Find(battler.GroupId));
    } else if (battler.IsSummon()) {
      Take(arena.Summons.Find(battler.GroupId));
    } else {
      Take(&arena.Monsters);
    }
  }

  /// Traps count as members but lose nothing.
  void Hurt(const BuffEvent& event, double share, double shown) const {
    for (const Handle<Battler>& member : *this) {
      if (!member || member == event.defender || member->IsDead()) continue;
      if (member->BattlerType == BattlerDefine::TrapMonster) continue;
      member->ChangeAttribute(event.attacker, AttributeEnum::HP, -share);
      ShowBuffHurt(*member, shown);
      SettleDeath(*member);
    }
  }

 private:
  template <class Roster>
  void Take(const Roster* roster) {
    if (roster) assign(roster->begin(), roster->end());
  }
};

/// [the share that the holder keeps]: the rest is spread over its group.
struct AverageHurt {
  static void ChangeHurt(const BuffEvent& event) {
    const float kept = event.data[0];
    if (event.defender->IsHero() && event.defender->IsTank() && !SceneMgr::inst().IsPVPChapter()) return;
    const SharingGroup group(*event.defender);
    if (group.size() < 2) return;
    const double share = event.amount * (1 - kept) / (CountOf(group) - 1);
    event.amount *= kept;
    group.Hurt(event, share, share);
  }
};

/// [a `BearHurt` buff, the unit ids that get it...]: its bearers take a share of the holder's damage.
struct BearHurtMask {
  static constexpr float kKept = 0.7f;
  static constexpr float kBorne = 0.3f;

  static bool IsBearer(const Battler& battler) { return BuffMgr::HasEffectBuff(battler, BuffEffectType::BearHurt); }

  static void Apply(const BuffRun& run) {
    const int bearerBuff = run.data.Whole(0);
    run.ForMembers([&](Battler& member) {
      if (run.data.AnyOf(1, run.data.Size() - 1, [&](int unitId) { return unitId == member.ID; })) {
        BuffMgr::AddBuff(member, member, bearerBuff);
      }
    });
  }

  static void ChangeHurt(const BuffEvent& event) {
    if (IsBearer(*event.defender)) return;
    SharingGroup bearers(*event.defender);
    std::erase_if(bearers, [](const Handle<Battler>& member) { return !member || !IsBearer(*member); });
    if (bearers.empty()) return;
    const double share = event.amount * kBorne / CountOf(bearers);
    event.amount *= kKept;
    bearers.Hurt(event, share, std::trunc(share));
  }
};

constexpr BuffKind kKinds[] = {
    {BuffEffectType::Count, Count::Apply},
    {.type = BuffEffectType::ExtraCount, .onEvent = ExtraCount::OnEvent},
    {.type = BuffEffectType::HitBackExtraHurt, .onEvent = HitBackExtraHurt::OnEvent},
    {.type = BuffEffectType::MaxHurt, .holder = Holder::Defender, .changeHurt = MaxHurt::ChangeHurt},
    {.type = BuffEffectType::SeriousHurt, .changeHurt = SeriousHurt::ChangeHurt},
    {.type = BuffEffectType::ChangeHurtByAtkType,
     .holder = Holder::Defender,
     .changeHurt = ChangeHurtByAtkType::ChangeHurt},
    {.type = BuffEffectType::AverageHurt, .holder = Holder::Defender, .changeHurt = AverageHurt::ChangeHurt},
    {.type = BuffEffectType::BearHurtMask,
     .apply = BearHurtMask::Apply,
     .holder = Holder::Defender,
     .changeHurt = BearHurtMask::ChangeHurt},
    // Only a mark, for `BearHurtMask`.
    {BuffEffectType::BearHurt},
};

}  // namespace

std::span<const BuffKind> DamageKinds() { return kKinds; }

}  // namespace darbi
