/*
 * Registers the effect test's three component classes under their names and queues a binder that
 * gives scripts access to the panel's buttons, a row's selection and a mover's path.
 */
#include "devtools/effect_test/effect_test_panel.h"
#include "devtools/register.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

void BindEffectTest(script::Module& module) {
  module.Class<EffectTestPanel, Component>("EffectTestPanel")
      .Method("OnBtnOK", &EffectTestPanel::OnBtnOK)
      .Method("OnClear", &EffectTestPanel::OnClear)
      .Static("ClearAllEffect", &EffectTestPanel::ClearAllEffect);
  module.Class<EffectRender, Component>("EffectRender")
      .Property("HasSelect", &EffectRender::HasSelect, &EffectRender::SetHasSelect);
  // These two point straight at fields. A new distance counts only at the next Init, while a new
  // endPos redirects a flight at once.
  module.Class<MoveStraight, Component>("MoveStraight")
      .Property("distance", &MoveStraight::distance)
      .Property("endPos", &MoveStraight::endPos);
}

}  // namespace

void RegisterEffectTest() {
  RegisterComponent<EffectTestPanel>("EffectTestPanel");
  RegisterComponent<EffectRender>("EffectRender");
  RegisterComponent<MoveStraight>("MoveStraight");
  script::AddBinder(BindEffectTest);
}

}  // namespace darbi
