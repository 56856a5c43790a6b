/*
 * Lets scripts take an emitter from the manager, start it, step it, and read or set its end state.
 * The functions run on the same controller objects that the game steps itself.
 */
#include "engine/script/module.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "projectiles/register.h"
#include "units/battler.h"

namespace darbi {
namespace {

void BindEmitters(script::Module& module) {
  // `gameObject` and `transform` both give the same object. `CreateConnectBullet` accepts the
  // emitter that scripts pass and ignores it, working on the one it is called on.
  module.Class<EmitterCtrl>("EmitterCtrl")
      .Static("New", &EmitterMgr::CreateEnemyCtrl)
      .Method("SetData", &EmitterCtrl::SetData)
      .Method("GetBindPos", &EmitterCtrl::GetBindPos)
      // Scripts call it, but the owner's death is tested in every step.
      .Method("OnDie", [](EmitterCtrl&) {})
      .Method("Update", &EmitterCtrl::Update)
      .Method("CreateConnectBullet", [](EmitterCtrl& self, Handle<EmitterCtrl>) { self.CreateConnectBullet(); })
      .Method("Reset", &EmitterCtrl::Reset)
      .Method("StopAllCoroutines", &EmitterCtrl::StopAllCoroutines)
      .Property("gameObject", &EmitterCtrl::gameObject)
      .Property("transform", &EmitterCtrl::gameObject)
      .Property("EndCondition", &EmitterCtrl::EndCondition)
      .Property("EndConditionList", &EmitterCtrl::EndConditionList)
      .Property("Battler", &EmitterCtrl::Battler)
      .Property("destroyFunc", &EmitterCtrl::destroyFunc);
}

}  // namespace

void RegisterEmitters() { script::AddBinder(BindEmitters); }

}  // namespace darbi
