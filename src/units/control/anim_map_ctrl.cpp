/*
 * Switches a unit's renderer to the material of the wanted animation, and feeds that material the
 * unit's time. Play picks the material, loading it on first use, and restarts the unit's time at
 * 0; UpdateAnim then passes on the time that the unit holds, which is not advanced here. Units
 * with the same model path share the cached entries.
 */
#include "units/control/anim_map_ctrl.h"

#include "engine/media/render/renderer.h"
#include "engine/scene/scenes.h"
#include "startup/assets/res_mgr.h"
#include "units/battler.h"

namespace darbi {
namespace {

constexpr std::string_view kLoopingAnimations[] = {"Run", "Walk", "Stun", "Fast"};
constexpr float kFlashSeconds = 0.2f;

}  // namespace

struct AnimMapCtrl::Animation {
  /// The model's path and the animation's name, joined.
  std::string fullName;
  // Null if the load gave nothing.
  std::shared_ptr<Material> material;
  PropertyBlock properties;
};

AnimMapCtrl& AnimMapCtrl::Inst() { return Global<AnimMapCtrl>(); }

void AnimMapCtrl::Play(Battler& battler, std::string_view animName) {
  if (animName == "None") return;
  battler.AnimName = animName;
  battler.AnimTime = 0;
  battler.AnimLoop = Contains(kLoopingAnimations, animName);

  std::shared_ptr<Animation>& animation = _animations.GetOrAdd(battler.ResPath).GetOrAdd(battler.AnimName);
  // The entry is kept even if its material is null, so a failed load is not tried again until
  // ClearAllResult.
  if (!animation) {
    animation = std::make_shared<Animation>();
    animation->fullName = battler.ResPath + "_" + battler.AnimName;
    animation->material = ResMgr::Load<Material>(animation->fullName + ".animMap");
  }
  if (battler.MyMeshRenderer) battler.MyMeshRenderer->SetSharedMaterial(animation->material);
  battler.Object().Name = animation->fullName;
}

void AnimMapCtrl::UpdateAnim(Battler& battler) {
  const auto* model = _animations.Find(battler.ResPath);
  const auto* animation = model ? model->Find(battler.AnimName) : nullptr;
  // Nothing is found before the first Play, or after ClearAllResult until the next Play.
  if (!animation || !battler.MyMeshRenderer) return;

  // The block belongs to the shared entry, so what one unit writes stays in it for the next unit
  // that shows the same animation.
  PropertyBlock& properties = (*animation)->properties;
  properties.SetFloat("_AnimTime", battler.AnimTime);
  // This is a point in time, not a length: 10 seconds after the load it is 10.2, and each further
  // update moves it on.
  if (battler.AnimName == "Damage") properties.SetFloat("_FlashTime", Scenes::SecondsSinceLoad() + kFlashSeconds);
  if (battler.AnimName == "Born") properties.SetFloat("_RayAlpha", 0);
  battler.MyMeshRenderer->Properties = properties;
}

void AnimMapCtrl::ClearAllResult() { _animations.Clear(); }

}  // namespace darbi
