#include "engine/script/module.h"
#include "projectiles/effects/effect.h"
#include "projectiles/effects/hit_effect.h"
#include "projectiles/register.h"

namespace darbi {
namespace {

void BindEffects(script::Module& module) {
  // What a script needs in order to end an effect that a unit has handed it.
  module.Class<Effect>("Effect")
      .ReadOnly("gameObject", &Effect::gameObject)
      .ReadOnly("transform", &Effect::gameObject)
      .Property("MyId", &Effect::MyId)
      .Property("UseId", &Effect::UseId)
      .Property("isDestroy", &Effect::isDestroy)
      .Method("Destroy", &Effect::Destroy);
  module.Class<HitEffect, Component>("HitEffect").Method("Destroy", &HitEffect::Destroy);
}

}  // namespace

void RegisterEffects() { script::AddBinder(BindEffects); }

}  // namespace darbi
