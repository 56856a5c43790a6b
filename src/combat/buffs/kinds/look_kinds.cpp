// The kinds that only change what the player sees.
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/units.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_shake_mgr.h"

namespace darbi {
namespace {

/// [opacity in percent, seconds of the fade]
struct Hiding {
  static void Apply(const BuffRun& run) {
    const float alpha = run.data.Percent(0);
    const float seconds = run.data[1];
    run.ForMembers([&](Battler& member) { member.Invisibility(alpha, seconds); });
  }

  /// Also shows a unit that another buff still hides.
  static void Remove(const BuffRun& run) {
    run.ForLeavers([](Battler& leaver) { leaver.Invisibility(1, 0); });
  }
};

/// [size in percent, seconds of the change]. A size of 0 shrinks the model away but stays out of `BuffScale`, from
/// which it could not be divided out again.
struct Scale {
  static void Resize(Battler& battler, float buffScale, float seconds) {
    Tweens::Scale(battler.Object(), Vec3(battler.ModelScale * buffScale), seconds);
  }

  static void Apply(const BuffRun& run) {
    const float factor = run.data.Percent(0);
    const float seconds = run.data[1];
    run.MarkMembers([&](Battler& member) {
      const float scale = member.BuffScale * factor;
      if (!AttributeUtil::IsDoubleZero(factor)) member.BuffScale = scale;
      Resize(member, scale, seconds);
    });
  }

  static void Remove(const BuffRun& run) {
    const float factor = run.data.Percent(0);
    const float seconds = run.data[1];
    run.UnmarkLeavers([&](Battler& leaver) {
      if (!AttributeUtil::IsDoubleZero(factor)) leaver.BuffScale /= factor;
      Resize(leaver, leaver.BuffScale, seconds);
    });
  }
};

/// Hides the bar, and the outline that shows through walls.
struct HideBlood {
  static void Show(Battler& battler, bool isShown) {
    battler.SetBloodActive(isShown);
    battler.SetXRayEnable(isShown);
  }

  static void Apply(const BuffRun& run) {
    run.MarkMembers([](Battler& member) { Show(member, false); });
  }

  static void Remove(const BuffRun& run) {
    run.UnmarkLeavers([](Battler& leaver) { Show(leaver, true); });
  }
};

/// [`Shake` row, delay, duration]
struct ShakeScreen {
  static void Apply(const BuffRun& run) {
    const int shakeId = run.data.Whole(0);
    const float delay = run.data[1];
    const float duration = run.data[2];
    const Handle<CameraShakeMgr> camera = CameraShakeMgr::Instance();
    if (camera && ConfigDataMgr::GetConfigData<Shake>(shakeId)) camera->PlayRow(shakeId, delay, duration);
  }
};

/// [not read, widget variant, bind point, what a stack counts as if not 1]: shows the stacks over its caster.
struct UIEffect {
  static void Apply(const BuffRun& run) {
    run.data.Need(3);
    const Handle<FightViewCtrl> view = FightViewCtrl::Instance();
    if (!view || !run.buff.Attacker) return;
    // A bind point without its row costs only the popup.
    if (const int bindPoint = run.data.Whole(2); !ConfigDataMgr::GetConfigData<BindPointConfig>(bindPoint)) {
      return Log::Error("BuffConfig row {}: EffectData[2]: BindPointConfig has no row {}", run.buff.Config().ID,
                        bindPoint);
    }
    view->ShowUIEffect(run.buff.Count, run.buff.Config().EffectData, *run.buff.Attacker);
  }
};

/// [effect id, the effect to show in its place]
struct ReplaceEffect {
  static void Apply(const BuffRun& run) { run.UnitOrDefender().SetEffectReplace(run.data.Whole(0), run.data.Whole(1)); }

  static void Remove(const BuffRun& run) {
    if (run.buff.Defender) run.buff.Defender->SetEffectReplace(run.data.Whole(0), 0);
  }
};

constexpr BuffKind kKinds[] = {
    {BuffEffectType::Hiding, Hiding::Apply, Hiding::Remove},
    {BuffEffectType::Scale, Scale::Apply, Scale::Remove},
    {BuffEffectType::HideBlood, HideBlood::Apply, HideBlood::Remove},
    {BuffEffectType::ShakeScreen, ShakeScreen::Apply},
    {BuffEffectType::UIEffect, UIEffect::Apply},
    {BuffEffectType::ReplaceEffect, ReplaceEffect::Apply, ReplaceEffect::Remove},
};

}  // namespace

std::span<const BuffKind> LookKinds() { return kKinds; }

}  // namespace darbi
