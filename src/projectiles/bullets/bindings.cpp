/*
 * Makes `BaseBullet` usable from scripts as a class of the same name. `RegisterBullets` hands over
 * `BindBullets` as a binder; given a module, it creates the class, lets `BulletStateBinding` add
 * the flight's inner state, and then adds creation, the set-ups, the ways to end and the public
 * fields. A script takes a bullet from `New` and then runs one set-up on it. Many properties refer
 * straight to the bullet's fields, so C++ and scripts share one state. The end actions go through
 * two adapters instead, because a script's function takes no argument while the bullet's takes a
 * `BulletEnd`.
 */
#include "engine/script/module.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/projectiles.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/effects/effect.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/register.h"
#include "units/battler.h"

namespace darbi {
namespace {

using EndActions = std::function<void()>;

/// Calling it runs the actions where the bullet is at that moment.
EndActions GetEndActions(BaseBullet& bullet) {
  // A bullet without end actions gives an empty function. Wrapped, it would look callable and
  // throw `std::bad_function_call` when run.
  if (!bullet.destroyBulletFunc) return nullptr;
  // The actions are copied, so a script that keeps this function still has the old ones after
  // `destroyBulletFunc` is replaced. The bullet is held by handle instead, since its state is to
  // be read at the call and not now.
  return [actions = bullet.destroyBulletFunc, of = Handle(bullet)] {
    // The end actions read the row through `end.config` without a check, so a bullet that has no
    // row must raise here.
    Require(of->Config, "the bullet's row");
    actions(of->DescribeEnd());
  };
}

void SetEndActions(BaseBullet& bullet, EndActions actions) {
  // Clearing comes first, so that an empty `actions` leaves the bullet with none. Wrapping the
  // empty function would make `destroyBulletFunc` test as set, and `BulletMgr::IsCallingMonsters`
  // relies on that test.
  bullet.destroyBulletFunc = nullptr;
  if (actions) bullet.destroyBulletFunc = [actions](const BulletEnd&) { actions(); };
}

}  // namespace

/// The flight's state under its underscore names. Those that mirror the bullet's row or its emitter are read-only.
struct BulletStateBinding {
  // The binding sits in this struct because `BaseBullet` names it as a friend. The free functions
  // here have no access to members such as `_arc` or `_growth`.
  static void Bind(script::ClassBinder<BaseBullet> bullet) {
    // Fields inside a nested struct, such as `_arc.height`, are bound by a getter that returns a
    // reference, as one member pointer cannot reach them. A getter that returns a value, with no
    // setter beside it, is what makes a property read-only.
    bullet.Property("_num", &BaseBullet::_num)
        .Property("_gapH", &BaseBullet::_gapH)
        .Property("_gapAngle", &BaseBullet::_gapAngle)
        .Property("_flyType", &BaseBullet::_flyType)
        .Property("_backType", &BaseBullet::_backType)
        .Property("_speed", &BaseBullet::_speed)
        .Property("_followTime", &BaseBullet::_followTime)
        .Property("_cachePos", &BaseBullet::_cachePos)
        .Property("_trEmitter",
                  [](BaseBullet& b) { return b.emitterCtrl ? b.emitterCtrl->gameObject : Handle<SceneObject>(); })
        .Property("_endCreateEmitterList", [](BaseBullet& b) { return RowList(b, &BulletConfig::associatedBullet_1); })
        .Property("_dynaAssociatedBullet",
                  [](BaseBullet& b) { return RowList(b, &BulletConfig::dynaAssociatedBullet); })
        .Property(
            "_delayCreateEmitIndex", [](BaseBullet& b) { return static_cast<int>(b._delayCreateEmitIndex); },
            [](BaseBullet& b, int index) {
              // The field is a `size_t`, so -1 would be cast to the largest value there is. It is
              // refused before the field changes. There is no upper limit here.
              if (index < 0) Fail("_delayCreateEmitIndex cannot be {}", index);
              b._delayCreateEmitIndex = static_cast<size_t>(index);
            })
        .Property("_parabolaH", [](BaseBullet& b) -> float& { return b._arc.span; })
        .Property("_parabolaV", [](BaseBullet& b) -> float& { return b._arc.height; })
        .Property("_parabolStep", [](BaseBullet& b) -> float& { return b._arc.duration; })
        .Property("_parabolIndex", [](BaseBullet& b) -> float& { return b._arc.time; })
        .Property("_tempParabolPos", [](BaseBullet& b) -> Vec3& { return b._arc.groundPoint; })
        .Property("_bezierCtrlP1", [](BaseBullet& b) -> Vec3& { return b._curve.control; })
        .Property("_flyTime", [](BaseBullet& b) -> float& { return b._curve.time; })
        .Property("_totalFlyTime", [](BaseBullet& b) -> float& { return b._curve.duration; })
        .Property("_zSpeed", [](BaseBullet& b) -> float& { return b._swing.forwardSpeed; })
        .Property("_xDistance", [](BaseBullet& b) -> float& { return b._swing.halfWidth; })
        .Property("_xzScale", [](BaseBullet& b) -> float& { return b._swing.widening; })
        .Property("_origPos", [](BaseBullet& b) -> Vec3& { return b._swing.point; })
        .Property("_initForward", [](BaseBullet& b) -> Quat& { return b._swing.frameRotation; })
        .Property("_initPos", [](BaseBullet& b) -> Vec3& { return b._swing.frameOrigin; })
        .Property("_scaleRate", [](BaseBullet& b) -> float& { return b._growth.rate; })
        .Property("_maxScale", [](BaseBullet& b) -> float& { return b._growth.limit; })
        .Property("_scaleTime", [](BaseBullet& b) -> float& { return b._growth.secondsLeft; })
        .Property("_scaleValue", [](BaseBullet& b) -> float& { return b._growth.value; })
        .Property("_initScale", [](BaseBullet& b) -> Vec3& { return b._growth.initScale; })
        .Property("_isScale", [](BaseBullet& b) -> bool& { return b._growth.isOn; });
  }

 private:
  // The member pointer picks the list, so one function serves both properties. It returns a copy,
  // which a script can change without touching the row; a bullet that has no row gives an empty
  // list.
  static std::vector<int> RowList(const BaseBullet& bullet, std::vector<int> BulletConfig::*list) {
    return bullet.Config ? (*bullet.Config).*list : std::vector<int>();
  }
};

namespace {

// Some names differ from the C++ ones: `Config` becomes `BulletConfig`, `VisualConfig` becomes
// `EffectConfig`, and `gameObject` is also offered as `transform`. `IsDestroy`, `Scale` and the
// three `IsAtk` properties are methods in C++, so their values are worked out and not stored.
void BindBullets(script::Module& module) {
  script::ClassBinder<BaseBullet> bullet = module.Class<BaseBullet>("BaseBullet");
  BulletStateBinding::Bind(bullet);
  // This draws on the manager's base pool, so scripts get plain bullets here and not rings or
  // tethers. The bullet is already on the live list when it is returned, and the manager keeps
  // owning it.
  bullet.Static("New", [] { return Handle(BulletMgr::Instance().CreateBullet()); })
      .Method("InitStraightData",
              [](BaseBullet& bullet, std::vector<float> param, int bulletId, Battler& sender, Handle<Battler> target,
                 EmitterCtrl& emitter, Vec3 starPos, Vec3 targetPos, Quat forward) {
                // The set-up takes a `std::span`, which owns nothing. The lambda's own vector
                // keeps the numbers alive for the length of the call.
                bullet.InitStraightData(param, bulletId, sender, target, emitter, starPos, targetPos, forward);
              })
      .Method("InitFixedPosData", &BaseBullet::InitFixedPosData)
      .Method("Update", &BaseBullet::Update)
      .Method("Destroy", &BaseBullet::Destroy)
      .Method("DestroyBullet", &BaseBullet::DestroyBullet)
      .Method("DoDestroy", &BaseBullet::DoDestroy)
      .Method("OnHit", &BaseBullet::OnHit)
      .ReadOnly("gameObject", &BaseBullet::gameObject)
      .ReadOnly("transform", &BaseBullet::gameObject)
      .ReadOnly("BulletConfig", &BaseBullet::Config)
      .Property("EffectConfig", &BaseBullet::VisualConfig)
      .Property("Battler", &BaseBullet::battler)
      .Property("Target", &BaseBullet::Target)
      .Property("emitterCtrl", [](BaseBullet& bullet) { return bullet.emitterCtrl.Get(); })
      .Property(
          "effMarker", [](BaseBullet& bullet) { return bullet.effMarker.Get(); },
          [](BaseBullet& bullet, Handle<Effect> marker) { bullet.effMarker = marker; })
      .Property("destroyBulletFunc", &GetEndActions, &SetEndActions)
      .Property("LockType", &BaseBullet::LockType)
      .Property("StartPos", &BaseBullet::StartPos)
      .Property("TargetPos", &BaseBullet::TargetPos)
      .Property("Distance", &BaseBullet::Distance)
      .Property("TimeLen", &BaseBullet::TimeLen)
      .Property("MaxNum", &BaseBullet::MaxNum)
      .Property("IsTouchTarget", &BaseBullet::IsTouchTarget)
      .Property("IsBlock", &BaseBullet::IsBlock)
      .Property("PreFrameDis", &BaseBullet::PreFrameDis)
      .Property("HitBattlers", &BaseBullet::HitBattlers)
      .Property("LastAtkTime", &BaseBullet::LastAtkTime)
      .Property("MaxHurtEffectNum", &BaseBullet::MaxHurtEffectNum)
      .Property("IsDestroy", &BaseBullet::IsDestroy)
      .Property("IsAtkEmney", &BaseBullet::IsAtkEmney)
      .Property("IsAtkGroup", &BaseBullet::IsAtkGroup)
      .Property("IsAtkAll", &BaseBullet::IsAtkAll)
      .Property("Scale", &BaseBullet::Scale);
}

}  // namespace

// `BindBullets` is passed on and not called, since it needs a module to work on.
void RegisterBullets() { script::AddBinder(BindBullets); }

}  // namespace darbi
