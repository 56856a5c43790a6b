// The kinds that cast, swap or speed up skills.
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/skills/skill_controller.h"
#include "foundation/config/config_data_mgr.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

bool SkillExists(int skillId) { return ConfigDataMgr::GetConfigData<SkillConfig>(skillId) != nullptr; }

/// [0 if its caster shoots or else its holder, emitter id...]. The holder is the target.
struct CreateEmitter {
  static void Apply(const BuffRun& run) {
    const Handle<Battler> target = run.buff.Defender;
    // With 0 as the first value and no caster on the buff, `shooter` is null, so the loop ends
    // before its first emitter. The ids start at 1 because entry 0 is this switch.
    const Handle<Battler> shooter = run.data.Whole(0) != 0 ? target : run.buff.Attacker;
    for (int i = 1; i < run.data.Size() && shooter; ++i) {
      EmitterMgr::CreateEnemyCtrl()->SetData(run.data.Whole(i), shooter, target, Vec3(0), Vec3(0), true);
    }
  }
};

/// [skill id]
struct UseSkill {
  static void Apply(const BuffRun& run) {
    const int skillId = run.data.Whole(0);
    if (!SkillExists(skillId)) return;
    BattlerCtrl& controller = *run.buff.Defender->MyCtrl;
    // Loaded ahead of the cast, since nothing here requires the skill to be among the holder's own
    // `Skills`.
    controller.MySkillCtrl->LoadSkillData({skillId});
    controller.DoSkill(skillId, false);
  }
};

/// [the skill that goes, the skill that takes its place]
struct ReplaceSkill {
  // Changes nothing if the unit lacks `from` or `to` has no row. With [11, 12], `Skills` {10, 11}
  // becomes {10, 12}; `Remove` passes the ids the other way round and gets {10, 11} back, unless
  // 12 has left the list by then.
  static void Swap(Battler& battler, int from, int to) {
    const int slot = IndexOf(battler.Skills, from);
    if (slot < 0 || !SkillExists(to)) return;
    battler.Skills[slot] = to;
    battler.MyCtrl->MySkillCtrl->LoadSkillData({to});
    battler.MyCtrl->SetSkillCd(to);
  }

  static void Apply(const BuffRun& run) { Swap(*run.buff.Defender, run.data.Whole(0), run.data.Whole(1)); }
  static void Remove(const BuffRun& run) { Swap(*run.buff.Defender, run.data.Whole(1), run.data.Whole(0)); }
};

/// [skill id]: gives the skill a button.
struct ActivateSkill {
  // `MarkMembers` here pairs with `UnmarkLeavers` in `Remove`, so change both together.
  static void Apply(const BuffRun& run) {
    const int skillId = run.data.Whole(0);
    run.MarkMembers([&](Battler& member) { member.ActiveteSkill(skillId); });
  }

  static void Remove(const BuffRun& run) {
    const int skillId = run.data.Whole(0);
    run.UnmarkLeavers([&](Battler& leaver) { leaver.UnActiveteSkill(skillId); });
  }
};

/// [0 seconds or else percent of the full cooldown, the skills' `Tpye`, amount]
struct ReduceSkillCD {
  // Touches only skills that have a row, match the type and already have an entry in
  // `SkillCdTime`; it adds no entry.
  static void Apply(const BuffRun& run) {
    const bool inPercent = run.data.Whole(0) != 0;
    const int skillType = run.data.Whole(1);
    const float amount = run.data[2];
    run.ForMembers([&](Battler& member) {
      for (const int skillId : member.Skills) {
        const auto skill = ConfigDataMgr::GetConfigData<SkillConfig>(skillId);
        XFloat* cooldown = member.MyCtrl->SkillCdTime.Find(skillId);
        if (!skill || skill->Tpye != skillType || !cooldown) continue;
        // The percentage is of the configured cooldown, not of the time left: 20 percent of a 10
        // second cooldown takes off 2 seconds, even with 5 left.
        const float fullCooldown = skill->InitialSkillCD;
        *cooldown -= inPercent ? amount * fullCooldown * 0.01f : amount;
      }
    });
  }
};

// The third entry undoes a kind. Kinds without one leave their effect behind: emitters, casts and
// shortened cooldowns are not taken back when the buff ends.
constexpr BuffKind kKinds[] = {
    {BuffEffectType::CreateEmitter, CreateEmitter::Apply},
    {BuffEffectType::UseSkill, UseSkill::Apply},
    {BuffEffectType::ReplaceSkill, ReplaceSkill::Apply, ReplaceSkill::Remove},
    {BuffEffectType::ActivateSkill, ActivateSkill::Apply, ActivateSkill::Remove},
    {BuffEffectType::ReduceSkillCD, ReduceSkillCD::Apply},
};

}  // namespace

std::span<const BuffKind> SkillKinds() { return kKinds; }

}  // namespace darbi
