// The kinds that answer an event of the fight by giving other buffs.
#include "combat/buffs/kinds/buff_kind.h"
#include "engine/base/log.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// [chance, buff...]: on a draw of at most the chance, the unit gives itself the first `count` of the buffs.
void GiveByChance(const EffectData& data, Battler& battler, int count) {
  data.Need(1 + count);
  if (data[0] < static_cast<float>(DrawPercent())) return;
  for (int i = 1; i <= count; ++i) BuffMgr::AddBuff(battler, battler, data.Whole(i));
}

void GiveAllByChance(const EffectData& data, Battler& battler) {
  GiveByChance(data, battler, std::max(data.Size() - 1, 0));
}

/// When its wind wall stops a bullet: [chance, buff]
struct BlockBullet {
  static void OnEvent(const BuffEvent& event) { GiveByChance(event.data, *event.attacker, 1); }
};

/// When it dodges: [chance, buff]
struct DodgeAddBuff {
  static void OnEvent(const BuffEvent& event) { GiveByChance(event.data, *event.defender, 1); }
};

/// When it starts an ultimate: [chance, buff]
using UseSkillAddBuff = DodgeAddBuff;

/// When it is healed: [chance, buff...]
struct AddBuffWhenAddHP {
  static void OnEvent(const BuffEvent& event) { GiveAllByChance(event.data, *event.defender); }
};

/// When it lands a critical hit: [chance, buff...]
struct CritAddBuff {
  static void OnEvent(const BuffEvent& event) { GiveAllByChance(event.data, *event.attacker); }
};

/// When a hit would kill it: [chance, buff...]. The hit point that saves it does not depend on the chance.
struct NeverDie {
  static void OnEvent(const BuffEvent& event) {
    event.data.Need(1);
    event.defender->ChangeAttribute(event.defender, AttributeEnum::HP, 1);
    GiveAllByChance(event.data, *event.defender);
  }
};

/// When it hits: [on 1 the victim or 2 itself, hit type or -1, chance, buff, not 0 if a monster's harmless hit counts]
struct CountAdd {
  static void OnEvent(const BuffEvent& event) {
    const int whom = event.data.Whole(0);
    const int countType = event.data.Whole(1);
    const int chance = event.data.Whole(2);
    const int buffId = event.data.Whole(3);
    if (whom != 1 && whom != 2) return;
    if (event.amount <= 0 && event.data.WholeOr(4, 0) == 0 && event.attacker.As<Monster>()) return;
    if (countType != kAnyCountType && countType != event.args.countType) return;
    if (DrawPercent() < chance) BuffMgr::AddBuff(event.attacker, whom == 1 ? *event.defender : *event.attacker, buffId);
  }
};

/// When it is hurt: [on -1 the attacker or -2 itself, hit type or -1, 1 if only by a hit that cost hit points and left
/// no shield, chance, buff]
struct AgainstHurt {
  static void OnEvent(const BuffEvent& event) {
    const int whom = event.data.Whole(0);
    const int countType = event.data.Whole(1);
    const bool needsWound = event.data.Whole(2) == 1;
    const int chance = event.data.Whole(3);
    const int buffId = event.data.Whole(4);
    if ((countType != kAnyCountType && countType != event.args.countType) || DrawPercent() >= chance) return;
    if (needsWound && (event.amount <= 0 || event.defender->ShieldHp() > 0)) return;
    if (whom == -1 || whom == -2) {
      BuffMgr::AddBuff(event.defender, whom == -1 ? *event.attacker : *event.defender, buffId);
    } else {
      Log::Error("BuffConfig {}: EffectData must begin with -1 or -2", event.buff.Id);
    }
  }
};

/// When it kills: [buff, victim's battler type or 0, hit type or 0]
struct KillAdd {
  static void OnEvent(const BuffEvent& event) {
    const int buffId = event.data.Whole(0);
    const int victimType = event.data.Whole(1);
    const int countType = event.data.Whole(2);
    if (victimType != 0 && event.defender->BattlerType != victimType) return;
    if (countType != 0 && (!event.args.countData || event.args.countData->Type != countType)) return;
    BuffMgr::AddBuff(event.attacker, *event.attacker, buffId);
  }
};

/// When a hit kills it: [buff, its unit id or 0]
struct DieAdd {
  static void OnEvent(const BuffEvent& event) {
    const int buffId = event.data.Whole(0);
    const int unitId = event.data.Whole(1);
    if (unitId == 0 || unitId == event.defender->ID) BuffMgr::AddBuff(event.defender, *event.defender, buffId);
  }
};

/// When it pushes a unit into a wall: [hit type, on 1 the pushed unit or else itself, buff, chance]
struct HitBackToWall {
  static void OnEvent(const BuffEvent& event) {
    const int countType = event.data.Whole(0);
    Battler& target = event.data.Whole(1) == 1 ? *event.defender : *event.attacker;
    const int buffId = event.data.Whole(2);
    const int chance = event.data.Whole(3);
    // It is the count row's own type that may be "any" here, not the buff's.
    const CountConfig* hit = event.args.countData;
    if (!hit || (hit->Type != kAnyCountType && hit->Type != countType)) return;
    if (DrawPercent() <= chance && !target.IsDead()) BuffMgr::AddBuff(event.attacker, target, buffId);
  }
};

constexpr BuffKind OnAttacker(BuffEffectType type, void (*onEvent)(const BuffEvent&)) {
  return {.type = type, .holder = Holder::Attacker, .onEvent = onEvent};
}

constexpr BuffKind OnDefender(BuffEffectType type, void (*onEvent)(const BuffEvent&)) {
  return {.type = type, .holder = Holder::Defender, .onEvent = onEvent};
}

constexpr BuffKind kKinds[] = {
    OnAttacker(BuffEffectType::BlockBullet, BlockBullet::OnEvent),
    OnDefender(BuffEffectType::DodgeAddBuff, DodgeAddBuff::OnEvent),
    OnAttacker(BuffEffectType::UseSkillAddBuff, UseSkillAddBuff::OnEvent),
    OnAttacker(BuffEffectType::AddBuffWhenAddHP, AddBuffWhenAddHP::OnEvent),
    OnAttacker(BuffEffectType::CritAddBuff, CritAddBuff::OnEvent),
    OnDefender(BuffEffectType::NeverDie, NeverDie::OnEvent),
    OnAttacker(BuffEffectType::CountAdd, CountAdd::OnEvent),
    OnDefender(BuffEffectType::AgainstHurt, AgainstHurt::OnEvent),
    OnAttacker(BuffEffectType::KillAdd, KillAdd::OnEvent),
    OnDefender(BuffEffectType::DieAdd, DieAdd::OnEvent),
    OnAttacker(BuffEffectType::HitBackToWall, HitBackToWall::OnEvent),
};

}  // namespace

std::span<const BuffKind> ReactionKinds() { return kKinds; }

}  // namespace darbi
