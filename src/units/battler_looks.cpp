#include "engine/media/animation/animator.h"
#include "engine/media/render/renderer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scenes.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/world/blood.h"
#include "ui/world/buff_clock.h"
#include "ui/world/fight_ui_view_mgr.h"
#include "units/battler.h"
#include "units/control/anim_map_ctrl.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

constexpr std::string_view kNoModel = "Empty";
constexpr const char* kAtkSpeedParameter = "AtkSpeed";
constexpr const char* kMoveSpeedParameter = "USpeed";

/// A baked animation that plays once stays clear of its ends, where the texture would wrap.
constexpr float kFirstBakedTime = 0.01f;
constexpr float kLastBakedTime = 0.98f;

/// A bar's local scale at size 1.
constexpr float kBarScale = 0.005f;

template <class Change>
void ChangeMaterials(Handle<SkinnedRenderer> renderer, const Change& change) {
  if (!renderer) return;
  for (const auto& material : renderer->OwnMaterials()) change(*material.Get());
}

}  // namespace

// Animation

void Battler::Play(std::string_view aniName, int layer, float normalizedTime) {
  if (ResPath == kNoModel) return;
  if (!MyAnimator) return AnimMapCtrl::Inst().Play(*this, aniName);
  if (MyAnimator->IsActiveAndEnabled()) MyAnimator->Play(aniName, layer, normalizedTime);
}

void Battler::CrossFade(std::string_view aniName, int layer, float normalLizedTime) {
  if (ResPath == kNoModel) return;
  if (!MyAnimator) return AnimMapCtrl::Inst().Play(*this, aniName);
  if (MyAnimator->IsActiveAndEnabled()) MyAnimator->CrossFade(aniName, normalLizedTime, layer);
}

void Battler::StepAnimationMap() {
  AnimTime += Time::Delta() * AnimatorSpeed;
  if (!AnimLoop) {
    AnimTime = Math::Clamp(AnimTime, kFirstBakedTime, kLastBakedTime);
  } else if (AnimTime > 1) {
    AnimTime = 0;
  }
  AnimMapCtrl::Inst().UpdateAnim(*this);
}

void Battler::ResetData() {
  if (!MyAnimator) return;
  MyAnimator->SetFloat(kAtkSpeedParameter, 1);
  MyAnimator->SetFloat(kMoveSpeedParameter, 1);
}

void Battler::SyncAnimatorMoveSpeed() {
  if (MyAnimator && InitMoveSpeed > 0) MyAnimator->SetFloat(kMoveSpeedParameter, MoveSpd() / InitMoveSpeed);
}

void Battler::SyncAnimatorAtkSpeed() {
  if (MyAnimator && InitAtkSpeed > 0) MyAnimator->SetFloat(kAtkSpeedParameter, AtkSpeed() / InitAtkSpeed);
}

// Materials

void Battler::FlashWhite(float time) {
  if (MySkinnedRenderer) MySkinnedRenderer->Properties.SetFloat("_FlashTime", Scenes::SecondsSinceLoad() + time);
}

void Battler::SetAlpha(float alpha) {
  ChangeMaterials(MySkinnedRenderer, [&](Material& material) { material.SetFloat("_Alpha", alpha); });
}

void Battler::SetXRayEnable(bool b) {
  ChangeMaterials(MySkinnedRenderer, [&](Material& material) { material.SetFloat("_RayAlpha", b ? 1 : 0); });
}

void Battler::SetRimColor(Color color) {
  ChangeMaterials(MySkinnedRenderer, [&](Material& material) { material.SetColor("_RimColor", color); });
}

void Battler::Invisibility(float alpha, float time) {
  _fade.Kill();
  _fade = Tweens::Value(*this, 1, alpha, time, [this](float value) { SetAlpha(value); })
              .SetEase(Ease::Linear)
              .OnComplete([this, alpha] {
                if (alpha == 0) SetBatterActive(false);
                if (alpha != 1) return;
                SetBatterActive(true);
                SetAlpha(1);
              });
}

// Visibility

void Battler::SetActive(bool state) { Object().SetActive(state); }

void Battler::ShowModel(bool state) {
  SetActive(state);
  MyCtrl->MyNavAgent->SetEnabled(state);
}

void Battler::SetBatterActive(bool b) {
  for (const Handle<SceneObject> child : Snapshot(Object().Children())) {
    if (child && child->Name != "hurtPoint" && child->Name != "BloodPoint") child->SetActive(b);
  }
}

// Bar, clock and speech

void Battler::InitBlood() { AttachBlood(FightUIViewMgr::Instance().CreateBlood(), "HeroBlood"); }

void Battler::AttachBlood(std::unique_ptr<Blood> bar, std::string_view componentName) {
  bar->Init(*BloodPoint, componentName);
  _blood = std::move(bar);
  MyBlood = _blood.get();
}

void Battler::PlaceBlood(float scale, float height) {
  MyBlood->Go->SetLocalPosition({0, height, 0});
  MyBlood->Go->SetLocalScale(Vec3(kBarScale * scale));
  MyBlood->SetPercent(BloodPercent, Hp());
  MyBlood->SetFixedUpdate(true);
}

void Battler::SetBloodActive(bool b) {
  if (MyBlood) MyBlood->SetActive(b, 1);
}

void Battler::SetBuffIcon(int buffId) {
  if (MyBlood) MyBlood->SetBuffIcon(*this, buffId);
  if (!IsBoss()) return;
  if (const auto view = FightViewCtrl::Instance()) view->SetBossBuffIcon(*this);
}

void Battler::ShowBuffClock(float time, int clockType) {
  if (!MyBuffClock) {
    MyBuffClock = Object().GetOrAddComponent<BuffClock>();
    MyBuffClock->Init(GetHangPoint("buffClockPoint"));
  }
  MyBuffClock->SetTime(time, clockType);
}

void Battler::RaiseBuffClock(float height) { MyBuffClock->Go->SetLocalPosition({0, height, 0}); }

void Battler::ShowChat(int showType, float yPos, int showId, float time, float xPos, float /*zPos*/,
                       std::string_view faceRes) {
  const auto view = FightViewCtrl::Instance();
  if (!view || !Object().IsActiveInHierarchy()) return;
  view->ShowChaBar(Object(), showId, showType, {xPos, yPos}, time, faceRes);
}

}  // namespace darbi
