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
  if (!bullet.destroyBulletFunc) return nullptr;
  return [actions = bullet.destroyBulletFunc, of = Handle(bullet)] {
    Require(of->Config, "the bullet's row");
    actions(of->DescribeEnd());
  };
}

void SetEndActions(BaseBullet& bullet, EndActions actions) {
  bullet.destroyBulletFunc = nullptr;
  if (actions) bullet.destroyBulletFunc = [actions](const BulletEnd&) { actions(); };
}

void BindBullets(script::Module& module) {
  module.Class<BaseBullet>("BaseBullet")
      .Static("New", [] { return Handle(BulletMgr::Instance().CreateBullet()); })
      .Method("InitStraightData",
              [](BaseBullet& bullet, std::vector<float> param, int bulletId, Battler& sender, Handle<Battler> target,
                 EmitterCtrl& emitter, Vec3 starPos, Vec3 targetPos, Quat forward) {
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

void RegisterBullets() { script::AddBinder(BindBullets); }

}  // namespace darbi
